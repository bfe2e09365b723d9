// The dropper's clips: the item icons (three droppers, the sprayer ticket, an empty place), the
// drop that a dropper lets fall on a tile, and the sprayer ticket that pops out of the button.
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "game/clips/DummyMC.h"
#include "game/clips/Spo.h"
#include "game/clips/Spo0.h"
#include "game/clips/SpoTicket.h"
#include "game/clips/SpoTicketMC.h"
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

constexpr int kDropperKinds = 3;
constexpr int kTicketFrame = 4;
constexpr int kEmptyFrame = 5;

// The colour of a dropper kind's bulb and liquid: moss green, sky blue, fever pink.
uint32_t kindColour(int kind) {
  static constexpr uint32_t kColours[kDropperKinds] = {0x6DBB4A, Palette::BUTTON_VIDEO, Palette::FEVER_MAGENTA};
  return kColours[(kind - 1) % kDropperKinds];
}

// A dropper standing upright, its tip at (0, 34): a round rubber bulb over a glass tube.
void drawDropper(Shape& s, int kind) {
  const uint32_t colour = kindColour(kind);
  s.roundRect(-9, -8, 18, 40, 8, Fill::solid(0xEAF6FF, 0.85), Stroke{2.5, 0x6A8FA8});
  s.roundRect(-6, 10, 12, 20, 5, Fill::solid(colour, 0.85));
  s.moveTo(-4, 30).lineTo(4, 30).lineTo(1.5, 38).lineTo(-1.5, 38).closePath();
  s.endPath(Fill::solid(0xEAF6FF, 0.9), Stroke{2, 0x6A8FA8});
  s.roundRect(-14, -14, 28, 10, 4, Fill::solid(Palette::darken(colour, 0.25)), Stroke{2.5, Palette::darken(colour, 0.5)});
  s.ellipse(0, -28, 15, 17, Fill::radial(-5, -34, 20, {{0, Palette::lighten(colour, 0.5), 1}, {1, colour, 1}}),
            Stroke{2.5, Palette::darken(colour, 0.5)});
  s.ellipse(-6, -33, 4, 6, Fill::solid(0xFFFFFF, 0.7));
  s.line(-3, 0, -3, 26, Stroke{2, 0xFFFFFF, 0.8});
}

void drawKindDrop(Shape& s, int kind) {
  const uint32_t colour = kindColour(kind);
  s.moveTo(0, -10).curveTo(7, -2, 8, 4, 0, 8).curveTo(-8, 4, -7, -2, 0, -10).closePath();
  s.endPath(Fill::linear(0, -10, 0, 8, {{0, Palette::lighten(colour, 0.6), 1}, {1, colour, 1}}),
            Stroke{2, Palette::darken(colour, 0.4)});
  s.circle(-2.5, -1, 2, Fill::solid(0xFFFFFF, 0.85));
}

void defineIcons(Library& library) {
  // Drawn round the centre of the drop box that the carried item is given (80 × 80 at (20, 30)
  // of its own space), so that the item lands on the tile it is seen over. The dropper's tip
  // hangs a little below the centre, where the drop leaves it.
  constexpr double kBoxX = 20, kBoxY = 30;
  SymbolBuilder icon(Spo0::kSymbol, kEmptyFrame);
  for (int kind = 1; kind <= kDropperKinds; ++kind) {
    icon.shape("dropper" + std::to_string(kind), [kind](Shape& s) { drawDropper(s, kind); })
        .frames(kind, kind)
        .at(kBoxX, kBoxY - 4)
        .scale(1.15);
  }
  icon.shape("ticket", Art::sprayerTicket).frames(kTicketFrame, kTicketFrame).at(kBoxX, kBoxY).scale(1.2);
  icon.shape("empty", [](Shape& s) {
        s.circle(0, 0, 26, Fill::solid(0x000000, 0.12), Stroke{3, 0xFFFFFF, 0.45});
      })
      .frames(kEmptyFrame, kEmptyFrame)
      .at(kBoxX, kBoxY);
  icon.child("dummyMC", DummyMC::kSymbol).at(kBoxX, kBoxY).scale(0.8);
  icon.define();
  library.registerClass<Spo0>(Spo0::kSymbol);

  SymbolBuilder flying(SpoTicketMC::kSymbol, 1);
  flying.shape("glow", [](Shape& s) { Art::glow(s, 40, 0.6); });
  flying.shape("ticket", Art::sprayerTicket);
  flying.define();
  library.registerClass<SpoTicketMC>(SpoTicketMC::kSymbol);
}

void defineDrop(Library& library) {
  SymbolBuilder dropper("SpoDropper", kDropperKinds);
  SymbolBuilder drop("SpoDrop", kDropperKinds);
  for (int kind = 1; kind <= kDropperKinds; ++kind) {
    dropper.shape("dropper" + std::to_string(kind), [kind](Shape& s) { drawDropper(s, kind); }).frames(kind, kind);
    drop.shape("drop" + std::to_string(kind), [kind](Shape& s) { drawKindDrop(s, kind); }).frames(kind, kind);
  }
  dropper.define();
  drop.define();

  // The dropper floats down over the tile, tilts, gives a squeeze, and the drop falls 145 units
  // to land on the tile at 18; then the dropper floats away.
  SymbolBuilder spo(Spo::kSymbol, 34);
  spo.child("spo", "SpoDropper")
      .at(0, -30)
      .alpha(0)
      .hold(2)
      .key(8, [](ChildState& st) {
        st.y = 0;
        st.alpha = 1;
        st.rotation = 12;
      })
      .key(11, ArtKit::scaledTo(1.08, 0.9))
      .key(14, ArtKit::scaledTo(1, 1))
      .hold(24)
      .key(34, [](ChildState& st) {
        st.y = -40;
        st.alpha = 0;
        st.rotation = 0;
      });
  spo.child("suiteki", "SpoDrop")
      .at(7, 38)
      .alpha(0)
      .scale(0.4)
      .hold(11)
      .key(13, ArtKit::look(1, 1))
      .key(18, ArtKit::movedToY(145))
      .key(22, [](ChildState& st) {
        st.scaleX = 1.8;
        st.scaleY = 0.4;
        st.alpha = 0;
      })
      .hold(34);
  spo.shape("splash", [](Shape& s) {
        Art::glow(s, 50, 0.9);
        for (int i = 0; i < 4; ++i) s.circle(-27 + i * 18, -10 - (i % 2) * 8, 4, Fill::solid(0xFFFFFF, 0.9));
      })
      .frames(18, 34)
      .at(7, 145)
      .scale(0.3)
      .key(24, ArtKit::scaledTo(1.2, 1.2))
      .key(34, ArtKit::look(1.5, 0));
  spo.define();
  library.registerClass<Spo>(Spo::kSymbol);
}

void defineTicketPop(Library& library) {
  SymbolBuilder inner("SpoTicketInner", 1);
  inner.shape("glow", [](Shape& s) { Art::glow(s, 56, 0.8); });
  inner.shape("ticket", Art::sprayerTicket);
  inner.define();

  // The ticket jumps up out of the button, spins once, and shines until it flies off at 44.
  SymbolBuilder pop(SpoTicket::kSymbol, 51);
  pop.child("mc", "SpoTicketInner")
      .scale(0.3)
      .alpha(0)
      .hold(3)
      .key(10, [](ChildState& st) {
        st.y = -50;
        st.scaleX = st.scaleY = 1.15;
        st.alpha = 1;
        st.rotation = 360;
      })
      .key(16, [](ChildState& st) {
        st.y = -40;
        st.scaleX = st.scaleY = 1;
      })
      .hold(51);
  for (int i = 0; i < 4; ++i) {
    const double x = i % 2 ? 44 : -44;
    const double y = i < 2 ? -70 : -14;
    pop.shape("glint" + std::to_string(i), [](Shape& s) { Art::glint(s, 12); })
        .frames(12 + i * 4, 44)
        .at(x, y)
        .scale(0.2)
        .key(20 + i * 4, ArtKit::scaledTo(1, 1))
        .key(44, ArtKit::look(0.2, 0));
  }
  pop.define();
  library.registerClass<SpoTicket>(SpoTicket::kSymbol);
}

void defineDropperArt(Library& library) {
  defineIcons(library);
  defineDrop(library);
  defineTicketPop(library);
}

const Library::Registration registration(defineDropperArt);

}  // namespace

}  // namespace mellowcap
