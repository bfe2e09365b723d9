// The running order on the main screen: the delivery basket at the foot of the board (a
// customer's card over a woven basket, with a star that bursts at each delivery) and the order
// banner under the header (the customer and the kinds still wanted).
#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "game/clips/DummyMC.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderCharaPicture.h"
#include "game/popups/OrderBox.h"
#include "game/popups/OrderSyousaiWaku.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using platform::ChildState;
using platform::Clip;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;
using Align = TextFormat::Align;


void goldStar(Shape& s, double outer) {
  s.polygon(ArtKit::star(outer, outer * 0.45, 5), Fill::solid(P::MONEY_GOLD), Stroke{2, P::GOLD_DARK});
}

// A slot of the basket's card: the mushroom and "delivered / wanted" under it.
void defineBoxSlot() {
  SymbolBuilder slot("OrderBoxSlot", 1);
  slot.child("orderKinoko", Kinoko::kSymbol).at(0, -14).scale(0.5);
  slot.text("orderKinokoRankText", 60, 24, ArtKit::onPaper(16, Align::Left), "1").hidden().at(-30, -52);
  slot.text("orderKinokoNumText", 40, 30, ArtKit::onPaper(22, Align::Right), "0").at(-40, 18);
  slot.text("slashText", 16, 30, ArtKit::onPaper(22), "/").at(-4, 18);
  slot.text("orderKinokoMaxText", 40, 30, ArtKit::onPaper(22, Align::Left), "1").at(10, 18);
  slot.define();
}

void defineBasket(Library& library) {
  defineBoxSlot();
  // The star beside the basket: rests at 2; from 3 it bursts and settles back to 2.
  SymbolBuilder star("OrderBoxStar", 16);
  star.shape("star", [](Shape& s) { goldStar(s, 20); })
      .hold(3)
      .key(7, [](ChildState& st) {
        st.scaleX = st.scaleY = 1.8;
        st.rotation = 40;
      })
      .key(16, [](ChildState& st) {
        st.scaleX = st.scaleY = 1;
        st.rotation = 72;
      });
  star.shape("sparkles", [](Shape& s) {
        for (int i = 0; i < 6; ++i) {
          const double a = i * 3.14159265358979 / 3;
          s.polygon(ArtKit::star(7, 3, 4, 0, 30 * std::cos(a), 30 * std::sin(a)), Fill::solid(P::WHITE));
        }
      })
      .alpha(0)
      .hold(3)
      .key(6, ArtKit::fadedTo(1))
      .key(14, ArtKit::look(1.6, 0));
  star.define();
  ArtKit::registerScripted(library, "OrderBoxStar", [](Clip& c) {
    ArtKit::goToAndStopAt(c, 1, 2);
    ArtKit::stopAt(c, 2);
    ArtKit::goToAndStopAt(c, 16, 2);
  });

  SymbolBuilder kago("OrderBoxKago", 1);
  kago.shape("basket", [](Shape& s) {
    // A woven basket: a rim, a bowl and its weave.
    s.moveTo(-110, -8).lineTo(190, -8).curveTo(180, 50, 160, 64, 40, 64).curveTo(-80, 64, -100, 50, -110, -8).closePath();
    s.endPath(Fill::linear(0, -8, 0, 64, {{0, 0xD9A35E, 1}, {1, 0xA8702F, 1}}), Stroke{4, 0x6E4520});
    for (int i = 0; i < 7; ++i) s.line(-86 + i * 42, 2, -76 + i * 40, 58, Stroke{2.5, 0x8A5A2B, 0.6});
    s.line(-100, 26, 180, 26, Stroke{2.5, 0x8A5A2B, 0.6});
    s.roundRect(-118, -16, 316, 16, 8, Fill::solid(0xC58A45), Stroke{4, 0x6E4520});
  });
  kago.child("star", "OrderBoxStar").at(178, -14);
  kago.define();

  // The portrait frame and the card's frame (1 in the basket, 2 inside the cancel question).
  SymbolBuilder portraitFrame("OrderBoxCharaWaku", 1);
  portraitFrame.shape("ring", [](Shape& s) { s.circle(0, 0, 34, Fill::none(), Stroke{4, P::PANEL_BORDER}); });
  portraitFrame.define();
  SymbolBuilder cardFrame("OrderBoxWaku", 2);
  cardFrame.shape("card", [](Shape& s) {
         s.roundRect(-110, -56, 300, 112, 18, Fill::solid(P::PANEL_PAPER), Stroke{4, P::PANEL_BORDER});
       })
      .frames(1, 1);
  cardFrame.shape("inset", [](Shape& s) {
         s.roundRect(-110, -56, 300, 112, 18, Fill::solid(0xFBEBCF), Stroke{3, 0xD4B07A});
       })
      .frames(2, 2);
  cardFrame.define();
  ArtKit::registerStops(library, "OrderBoxWaku", {1});

  SymbolBuilder card("OrderBoxPanel", 1);
  card.child("waku", "OrderBoxWaku");
  card.child("orderCharaPicture", OrderCharaPicture::kSymbol).at(-66, 0).scale(0.5);
  card.child("orderCharaPictureWaku", "OrderBoxCharaWaku").at(-66, 0);
  for (int n = 1; n <= 3; ++n) card.child("picture" + std::to_string(n), "OrderBoxSlot").at(10 + (n - 1) * 62, 0);
  card.child("dummy2", DummyMC::kSymbol).at(-110, -56).scale(3, 1.8).hidden();
  card.define();

  // The card over the basket: still at 1; from 2 it bobs, the lid open, while a wanted mushroom
  // hovers over it.
  SymbolBuilder inner("OrderBoxMC", 13);
  inner.child("kago", "OrderBoxKago").at(0, 52);
  inner.child("mc", "OrderBoxPanel")
      .hold(2)
      .key(6, [](ChildState& st) {
        st.y = -16;
        st.scaleX = st.scaleY = 1.06;
      })
      .key(13, [](ChildState& st) {
        st.y = 0;
        st.scaleX = st.scaleY = 1;
      });
  inner.define();
  ArtKit::registerScripted(library, "OrderBoxMC", [](Clip& c) {
    ArtKit::stopAt(c, 1);
    c.addFrameScript(13, [&c] { c.gotoAndPlay(2); });
  });

  // The basket: rests hidden at 2, rises from 3 to 13, sinks from 14 and rests hidden at 20.
  SymbolBuilder box(OrderBox::kSymbol, OrderBox::LAST_FRAME);
  box.child("mc", "OrderBoxMC")
      .at(0, 90)
      .alpha(0)
      .hold(3)
      .key(10, ArtKit::movedToY(-6, 1))
      .key(13, ArtKit::movedToY(0))
      .hold(14)
      .key(20, ArtKit::movedToY(90, 0));
  box.define();
  library.registerClass<OrderBox>(OrderBox::kSymbol);
}

void defineBanner(Library& library) {
  SymbolBuilder twinkle("OrderSyousaiStar", 48);
  twinkle.shape("star", [](Shape& s) { goldStar(s, 13); })
      .key(24, [](ChildState& st) {
        st.scaleX = st.scaleY = 1.2;
        st.rotation = 20;
      })
      .key(48, [](ChildState& st) {
        st.scaleX = st.scaleY = 1;
        st.rotation = 0;
      });
  twinkle.define();

  SymbolBuilder banner(OrderSyousaiWaku::kSymbol, 1);
  banner.shape("plate", [](Shape& s) {
    s.roundRect(-200, -40 + P::SHADOW_OFFSET_Y, 400, 84, 24, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.roundRect(-200, -40, 400, 84, 24, Fill::solid(P::PANEL_PAPER, 0.95), Stroke{4, P::PANEL_BORDER});
    s.circle(-158, 2, 34, Fill::solid(0xF4E3C4), Stroke{3, P::PANEL_BORDER});
  });
  banner.child("orderCharaPicture", OrderCharaPicture::kSymbol).at(-158, 2).scale(0.5);
  for (int n = 1; n <= 3; ++n) {
    const double x = -70 + (n - 1) * 100;
    banner.child("kinoko" + std::to_string(n), Kinoko::kSymbol).at(x, -6).scale(0.5);
    banner.child("star" + std::to_string(n), "OrderSyousaiStar").at(x + 28, -22);
    banner.text("kinokoRank" + std::to_string(n) + "Text", 64, 26,
                ArtKit::labelFormat(18, P::WHITE, P::TEXT_OUTLINE), "1")
        .at(x - 2, 14);
  }
  banner.define();
  library.registerClass<OrderSyousaiWaku>(OrderSyousaiWaku::kSymbol);
}

void defineOrderBoxArt(Library& library) {
  defineBasket(library);
  defineBanner(library);
}

const Library::Registration registration(defineOrderBoxArt);

}  // namespace

}  // namespace mellowcap
