// The fever's clips: the key window that opens it, the pink-and-orange mist, the time-left
// banner and the big last-five-seconds count.
#include <cmath>
#include <numbers>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/Kiri.h"
#include "game/clips/WindowKey.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Bitmap.h"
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

// The gradient runs only sideways, as both ends have y 0. Pass the shape's own left and right
// edges, such as -190 and 190 for the banner's pill, so that the full range of colour shows.
Fill feverGradient(double x0, double x1) {
  return Fill::linear(x0, 0, x1, 0, {{0, Palette::FEVER_MAGENTA, 1}, {1, Palette::FEVER_ORANGE, 1}});
}

void defineKeyWindow(Library& library) {
  // The key: slides into the lock, turns a quarter, and the lock flashes open.
  SymbolBuilder key("WindowKeyKey", 39);
  // The key is drawn round the origin, with its bow above and its bit below, so the quarter turn
  // swings it about a point on its shaft. It is in place by frame 8 and fully turned by 16, and
  // the window's flash and sparks start on that same 16. This symbol and the window are both 39
  // frames long to keep in step; shift the turn and the window's frames must shift too.
  key.shape("key", [](Shape& s) {
        s.circle(0, -34, 15, Fill::solid(Palette::MONEY_GOLD), Stroke{3, Palette::GOLD_DARK});
        s.circle(0, -34, 6, Fill::solid(0xFFF6C8));
        s.roundRect(-4, -22, 8, 40, 3, Fill::solid(Palette::MONEY_GOLD), Stroke{3, Palette::GOLD_DARK});
        s.rect(4, 6, 9, 5, Fill::solid(Palette::MONEY_GOLD), Stroke{2, Palette::GOLD_DARK});
        s.rect(4, 13, 6, 4, Fill::solid(Palette::MONEY_GOLD), Stroke{2, Palette::GOLD_DARK});
      })
      .at(0, -40)
      .alpha(0)
      .hold(3)
      .key(8, ArtKit::movedToY(0, 1))
      .key(16, ArtKit::turnedTo(90))
      .hold(28)
      .key(36, ArtKit::look(1.3, 0))
      .hold(39);
  key.define();

  SymbolBuilder window(WindowKey::kSymbol, 39);
  auto ring = window.shape("window", [](Shape& s) {
    s.circle(0, 6, 78, Fill::solid(0x000000, 0.2));
    s.circle(0, 0, 78, Fill::radial(0, -20, 90, {{0, 0xFFD1EA, 1}, {1, Palette::FEVER_MAGENTA, 1}}), Stroke{6, Palette::MONEY_GOLD});
    s.circle(0, 0, 66, Fill::none(), Stroke{2, 0xFFFFFF, 0.7});
    // Circle and trapezoid overlap to form one keyhole in the same colour.
    s.circle(0, -8, 18, Fill::solid(0x6B2A55, 0.8));
    s.polygon({{-8, 0}, {8, 0}, {12, 30}, {-12, 30}}, Fill::solid(0x6B2A55, 0.8));
  });
  ArtKit::popIn(ring, 3);
  // The window stays whole until the key has begun to fade after 28, and then closes from 30 to
  // 39.
  ArtKit::popOut(ring.hold(28), 30, 39);
  window.shape("flash", [](Shape& s) { Art::glow(s, 120, 1); })
      .frames(16, 39)
      .scale(0.3)
      .key(20, ArtKit::scaledTo(1.3, 1.3))
      .key(32, ArtKit::look(1.8, 0))
      .hold(39);
  window.child("mc", "WindowKeyKey");
  // Six sparks leave the centre 60° apart. They cover 110 units in the first 8 frames, well past
  // the rim at 78, and only 20 more in the next 8, so the burst shoots out and then hangs. Spark 1
  // is at (55, 95) on frame 24 and fades out at (65, 113) on 32.
  for (int i = 0; i < 6; ++i) {
    const double a = i * std::numbers::pi / 3;
    window.shape("spark" + std::to_string(i), [](Shape& s) { Art::smallStar(s, 10); })
        .frames(16, 32)
        .scale(0.3)
        .key(24, [a](ChildState& st) {
          st.x = std::cos(a) * 110;
          st.y = std::sin(a) * 110;
          st.scaleX = st.scaleY = 1;
        })
        .key(32, [a](ChildState& st) {
          st.x = std::cos(a) * 130;
          st.y = std::sin(a) * 130;
          st.alpha = 0;
        });
  }
  window.define();
  library.registerClass<WindowKey>(WindowKey::kSymbol);
}

void defineMist(Library& library) {
  // Soft clouds that roll in round the edges of the screen and tint the forest for the fever.
  SymbolBuilder mist(Kiri::kSymbol, 56);
  // The clouds start at scale 1.15 and shrink to 1 while they appear, so they seem to close in
  // from outside; leaving, they grow to 1.1 and fade.
  mist.shape("clouds", [](Shape& s) {
        // The middle stays clear so the board can be seen. The tint depends on the distance from
        // the centre: the side edges at 420 get an alpha of only about 0.05, the top and bottom at
        // 700 about 0.38. The corners lie beyond the radius of 760 and take the full 0.45.
        s.rect(-420, -700, 840, 1400, Fill::radial(0, 0, 760, {{0, Palette::FEVER_MAGENTA, 0}, {0.55, Palette::FEVER_MAGENTA, 0.05},
                                                           {1, Palette::FEVER_ORANGE, 0.45}}));
        const struct {
          double x, y, r;
        } puffs[] = {{-300, -560, 150}, {-120, -620, 130}, {90, -600, 150}, {290, -540, 140}, {-330, 560, 150},
                     {-110, 620, 140},  {120, 600, 150},   {320, 560, 130}, {-350, 0, 120},   {350, 40, 120}};
        // Each puff's gradient is centred on the puff and reaches alpha 0 at its rim, so no hard
        // circle shows. The last two puffs stand at the left and right, where the tint is weakest.
        for (const auto& p : puffs) {
          s.circle(p.x, p.y, p.r, Fill::radial(p.x, p.y, p.r, {{0, 0xFFE0F0, 0.7}, {1, 0xFFB0D8, 0}}));
        }
      })
      .alpha(0)
      .scale(1.15)
      .hold(3)
      .key(43, ArtKit::look(1, 1))
      .key(44, nullptr, false)
      .key(56, ArtKit::look(1.1, 0));
  mist.define();
  library.registerClass<Kiri>(Kiri::kSymbol);
}

void defineTimeLeftBanner(Library& library) {
  SymbolBuilder panel("FeverNokoriPanel", 1);
  panel.shape("pill", [](Shape& s) {
    // A radius of 34, half the height of 68, makes the ends fully round.
    s.roundRect(-190, -34 + 6, 380, 68, 34, Fill::solid(0x000000, 0.25));
    s.roundRect(-190, -34, 380, 68, 34, feverGradient(-190, 190), Stroke{4, 0xFFFFFF});
    s.roundRect(-170, -28, 340, 14, 7, Fill::solid(0xFFFFFF, 0.35));
  });
  auto caption = ArtKit::labelFormat(24, 0xFFFFFF, 0x8A2A5E);
  caption.align = platform::TextFormat::Align::Left;
  panel.text("caption", 200, 36, caption, "フィーバー のこり").at(-172, -18);
  // The number has its own field between caption and unit, so it can change without moving them.
  // It spans x 20 to 100, and the unit starts right at 100.
  panel.text("nokoriText", 80, 46, ArtKit::labelFormat(36, 0xFFF6C8, 0x8A2A5E), "30").at(20, -25);
  caption.align = platform::TextFormat::Align::Left;
  panel.text("unit", 90, 36, caption, "びょう").at(100, -18);
  panel.define();

  SymbolBuilder banner(FeverNokoriMC::kSymbol, 21);
  // The banner drops in from above, dips 8 too low and settles at 0 on frame 14. The timeline
  // rests only until 15 and then pulls it up again, so it has to be stopped there to stay longer.
  banner.child("mc", "FeverNokoriPanel")
      .at(0, -90)
      .alpha(0)
      .hold(3)
      .key(9, ArtKit::movedToY(8, 1))
      .key(14, ArtKit::movedToY(0))
      .hold(15)
      .key(21, ArtKit::movedToY(-90, 0));
  banner.define();
  library.registerClass<FeverNokoriMC>(FeverNokoriMC::kSymbol);
}

void defineLastSeconds(Library& library) {
  // Frame n of the count shows the big digit n.
  SymbolBuilder count("FeverNokoriFiveCount", 5);
  for (int n = 1; n <= 5; ++n) {
    // Pictures are numbered from 1 for the digit 0, hence n + 1: the count of 5 takes picture 6.
    // The lookup sits inside the factory, so it happens when the factory runs, and each run makes
    // a new holder and bitmap. With no picture the centring is skipped, as there is no size to
    // read.
    count.custom("digit" + std::to_string(n), [n] {
           auto holder = std::make_shared<platform::Container>();
           auto picture = Library::shared().picture("newKinokoRank_" + std::to_string(n + 1));
           auto bitmap = std::make_shared<platform::Bitmap>(picture);
           if (picture) {
             bitmap->x = -picture->width() / 2.0;
             bitmap->y = -picture->height() / 2.0;
           }
           // The holder keeps the bitmap's centring offset apart from the timeline's own position
           // and scale, so the digit grows about its middle. A picture of 56 by 72 sits at (-28,
           // -36).
           holder->addChild(bitmap);
           return holder;
         })
        .frames(n, n)
        .scale(1.5);
  }
  count.define();

  SymbolBuilder five(FeverNokoriFive::kSymbol, 27);
  five.shape("glow", [](Shape& s) {
        s.circle(0, 0, 90, Fill::radial(0, 0, 90, {{0, 0xFFFFFF, 0.8}, {0.5, Palette::FEVER_ORANGE, 0.5}, {1, Palette::FEVER_MAGENTA, 0}}));
      })
      .frames(3, 27)
      .scale(0.4)
      .key(8, ArtKit::scaledTo(1.1, 1.1))
      .key(24, ArtKit::look(1.4, 0));
  // The inner clip's frame picks the digit while this timeline gives the beat, so one animation
  // serves all five counts. The digit slams down from 1.8 to 0.94, settles at 1 and has faded by
  // 25. These scales multiply the inner 1.5, so it starts at 2.7 times the picture's size.
  five.child("mc", "FeverNokoriFiveCount")
      .scale(1.8)
      .alpha(0)
      .hold(3)
      .key(7, ArtKit::look(0.94, 1))
      .key(10, ArtKit::scaledTo(1, 1))
      .hold(18)
      .key(25, ArtKit::look(0.8, 0));
  five.define();
  library.registerClass<FeverNokoriFive>(FeverNokoriFive::kSymbol);
}

void defineFeverArt(Library& library) {
  defineKeyWindow(library);
  defineMist(library);
  defineTimeLeftBanner(library);
  defineLastSeconds(library);
}

// Handing the function over from a namespace-scope object means no start-up code has to name this
// file.
const Library::Registration registration(defineFeverArt);

}  // namespace

}  // namespace mellowcap
