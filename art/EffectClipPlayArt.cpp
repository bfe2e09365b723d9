// Clips of the play around the board: the cleansing of a moss patch, the order coins and the
// order-start banner, the refill water and its splash, and drifting petals.
#include <cmath>
#include <numbers>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "game/clips/BookJoukaEnsyutsu.h"
#include "game/clips/OrderEne.h"
#include "game/clips/OrderStart.h"
#include "game/clips/SakuraMC.h"
#include "game/clips/WaterMC1.h"
#include "game/clips/WaterMC2.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using Art = EffectClipShapesArt;
using platform::ChildState;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::art::Library;
using platform::art::SymbolBuilder;

// The pale blue shared by the rings of the rising drop and the splash.
constexpr uint32_t kWaterLight = 0xBFE6FF;

// The gradient's centre lies up and to the left, so the coin looks lit from there. The far rim is
// about 25 units from that centre, beyond the radius of 22, so the lower right takes the darkest
// gold.
void drawCoin(Shape& s) {
  s.circle(0, 2, 17, Fill::solid(0x000000, 0.2));
  s.circle(0, 0, 17, Fill::radial(-5, -6, 22, {{0, 0xFFF6C8, 1}, {0.6, Palette::MONEY_GOLD, 1}, {1, 0xE0A21E, 1}}),
           Stroke{3, Palette::GOLD_DARK});
  s.circle(0, 0, 11, Fill::none(), Stroke{2, 0xFFF6C8, 0.8});
  s.polygon(ArtKit::star(7, 3, 5), Fill::solid(Palette::GOLD_DARK));
}

void defineCleansing(Library& library) {
  SymbolBuilder clean(BookJoukaEnsyutsu::kSymbol, 32);
  clean.shape("glow", [](Shape& s) {
        s.circle(0, 0, 70, Fill::radial(0, 0, 70, {{0, 0xFFFFFF, 0.9}, {0.5, 0xE8F7C8, 0.6}, {1, Palette::MOSS_LIGHT, 0}}));
      })
      .frames(3, 32)
      .scale(0.3)
      .alpha(0)
      .key(10, ArtKit::look(1.1, 1))
      .key(32, ArtKit::look(1.3, 0));
  // Six sparkles rise from a row 17 units apart. The starts come out as 3, 8, 13, 6, 11 and 4: all
  // different, and not in order from left to right, so the row doesn't light up as a sweep.
  // Sparkle 2 starts on 13 at x -8, is at y -26 on 21 and has faded at y -60 by 31.
  for (int i = 0; i < 6; ++i) {
    const double x = -42 + i * 17;
    // The latest start is 13, whose last key falls on 31, just inside the clip's 32 frames. A
    // wider spread would be cut by the min below, which shortens the fade; start + 8 must still
    // come before that last key.
    const int start = 3 + (i * 5) % 12;
    clean.shape("sparkle" + std::to_string(i), [i](Shape& s) {
          if (i % 2) {
            Art::glint(s, 10);
          } else {
            Art::smallStar(s, 7, 0xFFFFFF);
          }
        })
        .frames(start, 32)
        .at(x, 20)
        .scale(0.4)
        .key(start + 8, [x](ChildState& st) {
          // Multiplying x by 1.2 and then 1.3 fans the row out from the middle as it rises; the
          // outer sparkles drift furthest.
          st.y = -26;
          st.x = x * 1.2;
          st.scaleX = st.scaleY = 1;
        })
        .key(std::min(32, start + 18), [x](ChildState& st) {
          st.y = -60;
          st.x = x * 1.3;
          st.alpha = 0;
        });
  }
  clean.define();
  library.registerClass<BookJoukaEnsyutsu>(BookJoukaEnsyutsu::kSymbol);
}

void defineOrderClips(Library& library) {
  // The coin flies on frame 1; played from 2 it jumps into the money icon with a twinkle.
  SymbolBuilder coin(OrderEne::kSymbol, 28);
  // The hold keeps the coin unchanged through frame 2, so frame 1 can serve as the still picture
  // in flight. The coin is gone by 14, and the twinkle outlasts it until 24.
  coin.shape("coin", drawCoin)
      .frames(1, 28)
      .hold(2)
      .key(6, ArtKit::scaledTo(1.35, 1.35))
      .key(14, ArtKit::look(0.4, 0))
      .hold(28);
  coin.shape("twinkle", [](Shape& s) {
        Art::glow(s, 30);
        Art::glint(s, 22);
      })
      .frames(4, 28)
      .scale(0.2)
      .key(12, [](ChildState& st) {
        st.scaleX = st.scaleY = 1;
        st.rotation = 45;
      })
      .key(24, [](ChildState& st) {
        st.scaleX = st.scaleY = 0.2;
        st.alpha = 0;
        st.rotation = 90;
      })
      .hold(28);
  coin.define();
  library.registerClass<OrderEne>(OrderEne::kSymbol);

  // A ribbon banner across the board: pops in, holds, and shrinks away.
  SymbolBuilder banner(OrderStart::kSymbol, 68);
  auto ribbon = banner.shape("ribbon", [](Shape& s) {
    // One outline, mirrored by side, gives both tails. The point at 240 cuts the notch between the
    // corners at 262. The factor is written 190.0 to make a double, since braces don't allow a
    // computed int to narrow to one. The tails start at 190, under the plate that is drawn later
    // and reaches to 220, so no gap shows.
    for (int side : {-1, 1}) {
      s.polygon({{side * 190.0, -22}, {side * 262.0, -22}, {side * 240.0, 4}, {side * 262.0, 30}, {side * 190.0, 30}},
                Fill::solid(0xC0392B), Stroke{3, 0x7A1F16});
    }
    s.roundRect(-220, -42 + 6, 440, 84, 20, Fill::solid(0x000000, 0.25));
    s.roundRect(-220, -42, 440, 84, 20, Fill::linear(0, -42, 0, 42, {{0, 0xFF8A7A, 1}, {1, 0xE35D5B, 1}}),
                Stroke{4, 0x9E2F2D});
    s.roundRect(-200, -36, 400, 16, 8, Fill::solid(0xFFFFFF, 0.35));
  });
  ribbon.frames(3, 68);
  ArtKit::popOut(ArtKit::popIn(ribbon, 3).hold(56), 58, 68);
  // The words are a separate child and must keep the ribbon's frames, hold and closing times, or
  // they would come loose from it. The 420 by 56 box placed at (-210, -28) is centred on the
  // plate.
  auto words = banner.text("words", 420, 56, ArtKit::labelFormat(40, 0xFFFFFF, 0x7A1F16), "ちゅうもん スタート!");
  words.frames(3, 68).at(-210, -28);
  ArtKit::popOut(ArtKit::popIn(words, 3).hold(56), 58, 68);
  // Four stars stand 133 apart above the ribbon, from x -200 to 199. They appear together on 10
  // but peak on 18, 21, 24 and 27, so the sparkle runs from left to right before all of them fade
  // by 40.
  for (int i = 0; i < 4; ++i) {
    const double x = -200 + i * 133;
    banner.shape("star" + std::to_string(i), [](Shape& s) { Art::smallStar(s, 12); })
        .frames(10, 40)
        .at(x, -60)
        .scale(0.2)
        .key(18 + i * 3, [](ChildState& st) {
          st.scaleX = st.scaleY = 1;
          st.rotation = 72;
        })
        .key(40, ArtKit::movedToY(-90, 0));
  }
  banner.define();
  library.registerClass<OrderStart>(OrderStart::kSymbol);
}

void defineWater(Library& library) {
  SymbolBuilder drop("WaterMC1Drop", 1);
  drop.shape("drop", [](Shape& s) {
    Art::glow(s, 44, 0.6);
    Art::waterDrop(s, 30);
  });
  drop.define();

  // The drop wells up out of the meter with a little ring, and floats ready to fly at 50.
  SymbolBuilder rise(WaterMC1::kSymbol, 50);
  rise.shape("ring", [](Shape& s) { s.ellipse(0, 0, 44, 14, Fill::none(), Stroke{4, kWaterLight, 0.9}); })
      .frames(3, 20)
      .scale(0.3)
      .key(20, ArtKit::look(1.6, 0));
  // The drop stretches while it shoots up (0.9 by 1.15) and flattens at the top (1.1 by 0.92).
  // Each pair multiplies to about 1, so it seems to keep its volume. It then settles at -58 and
  // bobs, ending at y -60.
  rise.child("water", "WaterMC1Drop")
      .scale(0.2)
      .alpha(0)
      .hold(3)
      .key(12, [](ChildState& st) {
        st.y = -40;
        st.scaleX = 0.9;
        st.scaleY = 1.15;
        st.alpha = 1;
      })
      .key(18, [](ChildState& st) {
        st.y = -62;
        st.scaleX = 1.1;
        st.scaleY = 0.92;
      })
      .key(24, [](ChildState& st) {
        st.y = -58;
        st.scaleX = st.scaleY = 1;
      })
      .key(40, ArtKit::movedToY(-66))
      .key(50, ArtKit::movedToY(-60));
  rise.define();
  library.registerClass<WaterMC1>(WaterMC1::kSymbol);

  // The splash on the sprayer button: a ring, a flash and droplets thrown out.
  SymbolBuilder splash(WaterMC2::kSymbol, 26);
  splash.shape("flash", [](Shape& s) { Art::glow(s, 60, 0.9); })
      .frames(2, 26)
      .scale(0.3)
      .key(6, ArtKit::scaledTo(1.1, 1.1))
      .key(22, ArtKit::look(1.4, 0))
      .hold(26);
  splash.shape("ring", [](Shape& s) { s.circle(0, 0, 40, Fill::none(), Stroke{5, kWaterLight, 1}); })
      .frames(2, 20)
      .scale(0.3)
      .key(20, ArtKit::look(1.8, 0));
  // The droplets fan out round straight up, 0.42 radians (about 24°) apart, so the outer two lean
  // about 72° to either side. The 24 added on the last key pulls them down: droplet 3 goes up to
  // -56 and ends at -50, while droplet 0 ends near (-71, 1).
  for (int i = 0; i < 7; ++i) {
    const double a = -std::numbers::pi / 2 + (i - 3) * 0.42;
    splash.shape("droplet" + std::to_string(i), [](Shape& s) { Art::waterDrop(s, 9); })
        .frames(2, 24)
        .rotation(a * 180 / std::numbers::pi + 90)
        .scale(0.5)
        .key(12, [a](ChildState& st) {
          st.x = std::cos(a) * 56;
          st.y = std::sin(a) * 56;
          st.scaleX = st.scaleY = 1;
        })
        .key(24, [a](ChildState& st) {
          st.x = std::cos(a) * 74;
          st.y = std::sin(a) * 74 + 24;
          st.alpha = 0;
        });
  }
  splash.define();
  library.registerClass<WaterMC2>(WaterMC2::kSymbol);
}

void definePetals(Library& library) {
  // One petal's fall: it drifts down in a lazy zig-zag, turning, and fades near the ground.
  SymbolBuilder petal("SakuraPetal", 90);
  petal.shape("petal", [](Shape& s) {
        // The outline goes down the right side, comes back up the left to (-3, -10) and dips to
        // (0, -6), which leaves the small notch at the petal's tip.
        s.moveTo(0, -10).curveTo(9, -8, 11, 4, 0, 10).curveTo(-11, 4, -9, -8, -3, -10).lineTo(0, -6).closePath();
        s.endPath(Fill::linear(0, -10, 0, 10, {{0, 0xFFE3EC, 1}, {1, 0xF7A8C4, 1}}), Stroke{1.5, 0xE27FA3, 0.9});
      })
      .alpha(0)
      .hold(2)
      .key(10, [](ChildState& st) {
        st.alpha = 1;
        st.x = 30;
        st.y = 80;
        st.rotation = 60;
      })
      .key(30, [](ChildState& st) {
        st.x = -20;
        st.y = 300;
        st.rotation = 180;
      })
      .key(55, [](ChildState& st) {
        st.x = 40;
        st.y = 560;
        st.rotation = 290;
      })
      .key(80, [](ChildState& st) {
        st.x = -10;
        st.y = 820;
        st.rotation = 400;
      })
      .key(90, ArtKit::movedToY(900, 0));
  petal.define();

  SymbolBuilder sakura(SakuraMC::kSymbol, 129);
  const double xs[] = {60, 200, 330, 470, 590};
  // Names count from 1, positions from 0. Every second petal starts 30 higher, at -70 instead of
  // -40, so the row is uneven and those petals also end 30 higher. The bound 5 must match the
  // length of xs.
  for (int i = 0; i < 5; ++i) sakura.child("sakura" + std::to_string(i + 1), "SakuraPetal").at(xs[i], -40 - 30 * (i % 2));
  sakura.define();
  library.registerClass<SakuraMC>(SakuraMC::kSymbol);
}

void definePlayArt(Library& library) {
  defineCleansing(library);
  defineOrderClips(library);
  defineWater(library);
  definePetals(library);
}

// This object has to stay at namespace scope: its construction at start-up is what passes
// definePlayArt on.
const Library::Registration registration(definePlayArt);

}  // namespace

}  // namespace mellowcap
