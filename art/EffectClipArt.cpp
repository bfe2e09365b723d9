// The board's effects: merge bursts of small stars, the slow halo of a new kind, the best-rank
// marker, experience orbs, combo and bonus labels, the fever border's twinkles and the
// achievement toast. Glows run white to gold and are never opaque.
#include <cmath>
#include <numbers>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "game/clips/BookJouka.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/JissekiOshirase.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/NewKinokoMC.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/JissekiPicture.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

using platform::ChildState;
using platform::Fill;
using platform::Point;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;

using Art = EffectClipShapesArt;
// Short names for the shared tints: gold colours the stars, halo rays, marker ring and toast disc,
// cream only the pop of the experience orb.
constexpr uint32_t kGlowGold = Art::GLOW_GOLD;
constexpr uint32_t kGlowCream = Art::GLOW_CREAM;

void defineMergeBurst(Library& library) {
  // The clip runs 25 frames, but its parts live on 3 to 24 at most, so frames 1, 2 and 25 are
  // empty. That leaves nothing on the board before the burst starts or after it ends.
  SymbolBuilder burst(KinokoMergeMC::kSymbol, 25);
  burst.shape("flash", [](Shape& s) { Art::glow(s, 70); })
      .frames(3, 24)
      .scale(0.3)
      .alpha(0.2)
      .key(7, ArtKit::look(1.1, 1))
      .key(24, ArtKit::look(1.4, 0));
  burst.shape("ring", [](Shape& s) { s.circle(0, 0, 50, Fill::none(), Stroke{5, 0xFFFFFF, 0.9}); })
      .frames(3, 16)
      .scale(0.4)
      .key(16, ArtKit::look(1.5, 0));
  // Eight stars fly out 45° apart, turned by 22.5° so that none goes straight up, down or
  // sideways. Odd stars are smaller and reach 78, even ones 62. The y offset goes from -10 to +4
  // on the way, so the stars sag as if they had weight. Star 0 (22.5°, reach 62) starts near (13,
  // -5), passes (46, 9) on frame 10 and fades out at (57, 28).
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4 + std::numbers::pi / 8;
    const double reach = i % 2 ? 78 : 62;
    // The size follows i % 2 and the colour i % 3, so the two patterns don't line up: stars 0, 3
    // and 6 are white, the others gold. The lambdas capture by value, so they don't depend on the
    // loop's variables still being there when they run.
    burst.shape("star" + std::to_string(i), [i](Shape& s) { Art::smallStar(s, i % 2 ? 8 : 11, i % 3 ? kGlowGold : 0xFFFFFF); })
        .frames(3, 24)
        .at(std::cos(a) * 14, std::sin(a) * 14 - 10)
        .scale(0.4)
        .key(10, [a, reach](ChildState& st) {
          st.x = std::cos(a) * reach * 0.8;
          st.y = std::sin(a) * reach * 0.8 - 10;
          st.scaleX = st.scaleY = 1;
          st.rotation = 90;
        })
        .key(24, [a, reach](ChildState& st) {
          st.x = std::cos(a) * reach;
          st.y = std::sin(a) * reach + 4;
          st.scaleX = st.scaleY = 0.3;
          st.rotation = 200;
          st.alpha = 0;
        });
  }
  burst.define();
  library.registerClass<KinokoMergeMC>(KinokoMergeMC::kSymbol);
}

void defineHalo(Library& library) {
  // A halo of soft rays behind a glow that opens (3 to 8) and then turns slowly; eight rays, so
  // that a turn of 45° over the loop 8 to 76 joins up seamlessly.
  SymbolBuilder halo(NewKinokoHikari::kSymbol, 76);
  halo.shape("rays", [](Shape& s) {
        ArtKit::rays(s, 8, 120, 0.17, Fill::radial(0, 0, 120, {{0, 0xFFFFFF, 0.8}, {0.5, kGlowGold, 0.45}, {1, kGlowGold, 0}}));
      })
      .frames(3, 76)
      .scale(0.1)
      .alpha(0)
      .key(8, ArtKit::look(1, 1))
      .key(76, ArtKit::turnedTo(45));
  // Scale 1.1 on both 8 and 76 closes the loop; change one and the glow jumps each time round.
  halo.shape("glow", [](Shape& s) { Art::glow(s, 80, 0.9); })
      .frames(3, 76)
      .scale(0.2)
      .key(8, ArtKit::scaledTo(1.1, 1.1))
      .key(42, ArtKit::scaledTo(0.95, 0.95))
      .key(76, ArtKit::scaledTo(1.1, 1.1));
  // The twinkles sit 120° apart at radius 70 and peak on frames 30, 38 and 46, so they sparkle in
  // turn. They appear on 8 at scale 0.3 and are back at 0.3 by 60, 65 and 70, before the loop's
  // end on 76, which keeps the seam hidden.
  for (int i = 0; i < 3; ++i) {
    const double a = i * 2 * std::numbers::pi / 3;
    halo.shape("twinkle" + std::to_string(i), [](Shape& s) { Art::smallStar(s, 9, 0xFFFFFF); })
        .frames(8, 76)
        .at(std::cos(a) * 70, std::sin(a) * 70)
        .scale(0.3)
        .key(30 + i * 8, ArtKit::scaledTo(1, 1))
        .key(60 + i * 5, ArtKit::scaledTo(0.3, 0.3));
  }
  halo.define();
  library.registerClass<NewKinokoHikari>(NewKinokoHikari::kSymbol);
}

void defineBestRankMarker(Library& library) {
  // A golden ring at the feet that breathes out, and a little crown-star bobbing overhead.
  SymbolBuilder marker(NewKinokoMC::kSymbol, 24);
  // The last key gives back the starting scale 0.85 and full alpha, so the clip can repeat without
  // a jump. The gradient is round while the ellipse is flat, so the gold gathers towards its left
  // and right ends.
  marker.shape("ring", [](Shape& s) {
        s.ellipse(0, 12, 46, 16, Fill::radial(0, 12, 46, {{0, kGlowGold, 0}, {0.7, kGlowGold, 0.25}, {1, kGlowGold, 0}}),
                  Stroke{3, kGlowGold, 0.9});
      })
      .frames(2, 24)
      .scale(0.85)
      .key(13, ArtKit::look(1.12, 0.45))
      .key(24, ArtKit::look(0.85, 1));
  marker.shape("star", [](Shape& s) {
        Art::glow(s, 20, 0.7);
        Art::smallStar(s, 12);
      })
      .frames(2, 24)
      .at(0, -104)
      .key(13, ArtKit::movedToY(-114))
      .key(24, ArtKit::movedToY(-104));
  marker.define();
  library.registerClass<NewKinokoMC>(NewKinokoMC::kSymbol);
}

void defineExperienceOrb(Library& library) {
  // Frame 1: the orb in flight. From 2: it pops in a ring of light at the book meter.
  SymbolBuilder orb(BookJouka::kSymbol, 28);
  orb.shape("orb", [](Shape& s) {
        s.circle(0, 0, 16, Fill::radial(0, 0, 16, {{0, 0xFFFFFF, 1}, {0.4, 0xDFF5B0, 0.9}, {1, Palette::MOSS_LIGHT, 0}}));
        s.circle(0, 0, 5, Fill::solid(0xFFFFFF));
      })
      .frames(1, 8)
      .hold(2)
      .key(8, ArtKit::look(1.8, 0));
  // This ring starts on frame 2, the frame from which the orb swells and fades, so the two read as
  // one pop. It is invisible from 14 on, and frame 28 holds nothing at all.
  orb.shape("pop", [](Shape& s) { s.circle(0, 0, 20, Fill::none(), Stroke{3, kGlowCream, 1}); })
      .frames(2, 27)
      .scale(0.3)
      .key(14, ArtKit::look(1.6, 0))
      .hold(27);
  orb.define();
  library.registerClass<BookJouka>(BookJouka::kSymbol);
}

void defineComboLabels(Library& library) {
  // Burst, digits and word form a one-frame symbol of their own, and the outer clip moves that
  // symbol as a whole. The parts therefore keep their places through the pop and the rise.
  SymbolBuilder inner("ComboMCInner", 1);
  inner.shape("burst", [](Shape& s) {
    s.polygon(ArtKit::star(46, 34, 12), Fill::radial(0, 0, 46, {{0, 0xFFF6C8, 0.95}, {1, Palette::FEVER_ORANGE, 0.85}}),
              Stroke{3, 0x7A2A0C, 0.8});
  });
  // Both digits sit on the same row, 10 units apart in x. The children are found by symbol name,
  // so a renamed symbol has to be renamed here too.
  inner.child("combo1", ComboNumMC::kSymbol).at(0, -6);
  inner.child("combo2", ComboNumMC::kSymbol).at(10, -6);
  inner.text("comboText", 120, 30, ArtKit::labelFormat(20, 0xFFFFFF, 0x7A2A0C), "コンボ!").at(-60, 18);
  inner.define();

  SymbolBuilder combo(ComboMC::kSymbol, 36);
  auto mc = combo.child("mc", "ComboMCInner");
  ArtKit::popIn(mc, 3).hold(26).key(36, ArtKit::movedToY(-40, 0));
  combo.define();
  library.registerClass<ComboMC>(ComboMC::kSymbol);

  SymbolBuilder bonus(ComboBonus::kSymbol, 27);
  // Unlike the combo label, plate and word are separate children here, so their frames and key
  // times must be kept equal by hand.
  auto plate = bonus.shape("plate", [](Shape& s) {
    s.roundRect(-62, -20, 124, 40, 20,
                Fill::linear(0, -20, 0, 20, {{0, 0xFFE27A, 1}, {1, Palette::MONEY_GOLD, 1}}), Stroke{3, Palette::GOLD_DARK});
    s.roundRect(-52, -16, 104, 10, 5, Fill::solid(0xFFFFFF, 0.45));
  });
  plate.frames(3, 27);
  ArtKit::popIn(plate, 3).hold(18).key(27, ArtKit::movedToY(-44, 0));
  auto word = bonus.text("bonusText", 124, 30, ArtKit::labelFormat(22, 0xFFFFFF, 0x8A5A2B), "ボーナス!");
  word.frames(3, 27);
  // The word must rise as far as the plate. Keys hold absolute positions, so the plate goes from 0
  // to -44 and the word from -15 to -59, 44 units each.
  ArtKit::popIn(word.at(-62, -15), 3).hold(18).key(27, ArtKit::movedToY(-59, 0));
  bonus.define();
  library.registerClass<ComboBonus>(ComboBonus::kSymbol);
}

void defineFeverTwinkle(Library& library) {
  SymbolBuilder twinkle(FeverEf::kSymbol, 32);
  twinkle.shape("glow", [](Shape& s) {
        s.circle(0, 0, 34, Fill::radial(0, 0, 34, {{0, 0xFFFFFF, 0.8}, {0.5, Palette::FEVER_MAGENTA, 0.45}, {1, Palette::FEVER_ORANGE, 0}}));
      })
      .frames(3, 31)
      .scale(0.2)
      .alpha(0)
      .key(12, ArtKit::look(1, 1))
      .key(31, ArtKit::look(0.4, 0));
  // A thin four-pointed star looks the same after a quarter turn. It is half turned (45°) at its
  // largest on frame 12, together with the glow's peak, and shrinks to nothing at 90°.
  twinkle.shape("sparkle", [](Shape& s) {
        s.polygon({{0, -22}, {4, -4}, {22, 0}, {4, 4}, {0, 22}, {-4, 4}, {-22, 0}, {-4, -4}}, Fill::solid(0xFFFFFF, 0.95));
      })
      .frames(3, 31)
      .scale(0)
      .key(12, [](ChildState& st) {
        st.scaleX = st.scaleY = 1;
        st.rotation = 45;
      })
      .key(31, [](ChildState& st) {
        st.scaleX = st.scaleY = 0;
        st.rotation = 90;
      });
  twinkle.define();
  library.registerClass<FeverEf>(FeverEf::kSymbol);
}

void defineAchievementToast(Library& library) {
  SymbolBuilder icon("JissekiOshiraseIcon", 1);
  icon.child("jissekiPicture", JissekiPicture::kSymbol);
  // The game's one blinking "!" badge, so that it blinks in step with the others.
  icon.child("bikkuri", "MainBikkuri").at(20, -20).scale(0.7);
  icon.text("jissekiNoText", 48, 22, ArtKit::labelFormat(16, 0xFFFFFF, Palette::TEXT_OUTLINE), "").at(-24, 12);
  icon.define();

  SymbolBuilder panel("JissekiOshirasePanel", 1);
  panel.shape("panel", [](Shape& s) {
    // The shadow is the same rounded box 6 units lower, and it has to be drawn first to lie under
    // the panel. The disc's centre (40, 0) is also where the icon child is placed, so move both
    // together.
    s.roundRect(0, -36 + 6, 416, 72, 24, Fill::solid(0x000000, 0.25));
    s.roundRect(0, -36, 416, 72, 24, Fill::solid(Palette::PANEL_PAPER), Stroke{4, Palette::PANEL_BORDER});
    s.circle(40, 0, 29, Fill::radial(40, 0, 29, {{0, 0xFFFFFF, 1}, {1, kGlowGold, 0.7}}));
  });
  panel.child("jissekiMC", "JissekiOshiraseIcon").at(40, 0);
  TextFormat caption = ArtKit::labelFormat(18, Palette::TEXT_MUTED, 0);
  caption.outlineWidth = 0;
  caption.align = TextFormat::Align::Left;
  panel.text("caption", 320, 24, caption, "目標たっせい!").at(80, -30);
  // This copies the caption's format after its outline and alignment are set, so the name gets
  // both and differs only in size and colour. Both texts start at x 80 and are 320 wide, ending 16
  // short of the panel's right edge at 416.
  TextFormat name = caption;
  name.size = 24;
  name.color = Palette::TEXT_ON_PAPER;
  panel.text("jissekiNameText", 320, 34, name, "").at(80, -6);
  panel.define();

  SymbolBuilder toast(JissekiOshirase::kSymbol, 127);
  // The toast slides in from the left, overshoots to x 6 on frame 9 and settles at 0 on 12. It
  // then rests for 100 frames, the time there is to read it, and sinks 16 units while fading.
  toast.child("mc", "JissekiOshirasePanel")
      .at(-40, 0)
      .alpha(0)
      .hold(3)
      .key(9, [](ChildState& st) {
        st.x = 6;
        st.alpha = 1;
      })
      .key(12, [](ChildState& st) { st.x = 0; })
      .hold(112)
      .key(127, ArtKit::movedToY(16, 0));
  toast.define();
  library.registerClass<JissekiOshirase>(JissekiOshirase::kSymbol);
}

void defineEffectClipArt(Library& library) {
  defineMergeBurst(library);
  defineHalo(library);
  defineBestRankMarker(library);
  defineExperienceOrb(library);
  defineComboLabels(library);
  defineFeverTwinkle(library);
  defineAchievementToast(library);
}

// Nothing else here calls defineEffectClipArt; this object hands it to the library during static
// initialisation. The order of that between source files is not fixed, so the definitions must not
// count on another art file having come first.
const Library::Registration registration(defineEffectClipArt);

}  // namespace

}  // namespace mellowcap
