// The idle bonus: "welcome back" on a paper panel, the money earned while away in a gold frame,
// the doubled amount on a blue band above the video button, the next unlock's silhouette in a
// speech bubble with its cost, and the button that takes the money.
#include <functional>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/figures/Chara.h"
#include "game/popups/HouchiBonusPop.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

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
using Align = TextFormat::Align;
using P = Palette;
using Art = EffectClipShapesArt;

constexpr double kPanelW = 540;
constexpr double kPanelH = 800;
// The panel is centred on its origin, from -400 to 400, and the row centres below use the same
// coordinates.
constexpr double kPanelTop = -400;
// Rows of the panel, top to bottom (centres).
constexpr double kWakuY = -205;
constexpr double kJouhouY = -78;
constexpr double kDougaButtonY = 14;
constexpr double kOshiraseY = 92;
// The bubble's tail reaches 80 above this centre, to 116, which is just where the notice's ribbon
// (92 plus half its height of 48) ends. Moving either row towards the other makes them overlap.
constexpr double kKaihouY = 196;
constexpr double kCloseY = 332;

// The four texts of an amount: the whole part right-aligned before the point, then the
// three-digit fraction and the unit letters.
void moneyTexts(SymbolBuilder& frame, const std::string& prefix, double x, double y, double size, uint32_t colour) {
  // `x` is the left edge of the decimal point and `y` the middle of the line; the box widths are
  // multiples of `size`, so the four fields abut at any size. With size 48 and x 30, the whole
  // part fills -75.6 to 30, the point ends at 49.2, the fraction at 140.4 and the unit at 217.2,
  // still inside the frame's edge at 222. The fields are named from `prefix`, so two amounts in
  // one symbol need different prefixes.
  const double h = size + 16;
  const double wholeW = size * 2.2;
  frame.text(prefix + "1Text", wholeW, h, ArtKit::type(size, colour, Align::Right), "0").at(x - wholeW, y - h / 2);
  frame.text(prefix + "PointText", size * 0.4, h, ArtKit::type(size, colour, Align::Left), ".").at(x, y - h / 2);
  frame.text(prefix + "2Text", size * 1.9, h, ArtKit::type(size, colour, Align::Left), "000")
      .at(x + size * 0.4, y - h / 2);
  // The unit letters stay dark gold whatever `colour` is, which sets them apart from the digits.
  frame.text(prefix + "3Text", size * 1.6, h, ArtKit::type(size, P::GOLD_DARK, Align::Left), "")
      .at(x + size * 2.3, y - h / 2);
}

// A gold coin with a shine, centred on the origin.
void coin(Shape& s, double r) {
  // The dark disc sits 3 lower and is drawn first, so a sliver of it shows under the face as the
  // coin's thickness.
  s.circle(0, 3, r, Fill::solid(P::GOLD_DARK));
  s.circle(0, 0, r, Fill::linear(0, -r, 0, r, {{0, 0xFFE27A, 1}, {1, P::MONEY_GOLD, 1}}), Stroke{3, P::GOLD_DARK});
  // The fill has alpha 0: this circle adds just the inner ring and leaves the gradient visible.
  s.circle(0, 0, r * 0.62, Fill::solid(P::WHITE, 0), Stroke{2.5, P::GOLD_DARK});
  s.roundRect(-r * 0.45, -r * 0.7, r * 0.3, r * 0.5, r * 0.15, Fill::solid(P::WHITE, 0.55));
}

void defineWaku() {
  SymbolBuilder waku("HouchiBonusWaku", 1);
  waku.shape("frame", [](Shape& s) {
    s.roundRect(-222, -62 + P::SHADOW_OFFSET_Y, 444, 124, 26, Fill::solid(P::BLACK, 0.12));
    s.roundRect(-222, -62, 444, 124, 26, Fill::linear(0, -62, 0, 62, {{0, 0xFFFBEF, 1}, {1, 0xFFEFC2, 1}}),
                Stroke{5, P::MONEY_GOLD});
    s.roundRect(-206, -52, 412, 18, 9, Fill::solid(P::WHITE, 0.6));
  });
  waku.shape("coin", [](Shape& s) { coin(s, 30); }).at(-170, 2);
  moneyTexts(waku, "houchiBonus", 30, 2, 48, P::TEXT_ON_PAPER);
  waku.define();
}

void defineJouhouWaku() {
  SymbolBuilder band("HouchiBonusJouhouWaku", 1);
  band.shape("band", [](Shape& s) {
    s.roundRect(-222, -36, 444, 72, 36, Fill::solid(0xE3F1FC), Stroke{3, P::BUTTON_VIDEO});
  });
  band.text("label", 170, 34, ArtKit::type(P::TYPE_SMALL, P::BUTTON_VIDEO_BORDER, Align::Left), "どうがで 2ばい")
      .at(-204, -16);
  // The arrow fills the gap between the label, whose box ends at -34, and the amount, whose whole
  // part starts at -4.4: at -22 it spans -32 to -14.
  band.shape("arrow", [](Shape& s) {
    s.polygon({{-10, -12}, {-10, 12}, {8, 0}}, Fill::solid(P::BUTTON_VIDEO));
  }).at(-22, 0);
  moneyTexts(band, "houchiBonusDouga", 66, 0, 32, P::BUTTON_VIDEO_BORDER);
  band.define();
}

void defineOshirase() {
  // A little notice that pulses: the doubled bonus would unlock the next kind.
  SymbolBuilder notice("HouchiBonusOshirase", 24);
  // The stars are drawn into the same shape as the ribbon, so one pair of keys pulses them
  // together. The last key returns to the starting scale, so the loop has no jump.
  notice.shape("ribbon", [](Shape& s) {
          s.roundRect(-210, -24, 420, 48, 24, Fill::solid(P::BADGE_RED), Stroke{3, P::WHITE});
          s.polygon(ArtKit::star(14, 6, 5, 0, -186, 0), Fill::solid(P::MONEY_GOLD));
          s.polygon(ArtKit::star(14, 6, 5, 0, 186, 0), Fill::solid(P::MONEY_GOLD));
        })
      .key(12, ArtKit::scaledTo(1.05, 1.05))
      .key(24, ArtKit::scaledTo(1, 1));
  notice.text("message", 340, 34, ArtKit::type(P::TYPE_SMALL, P::WHITE, Align::Center, 0xA32A2A, 2),
              "2ばいで つぎの キノコが かえる！")
      .at(-170, -17)
      .key(12, ArtKit::scaledTo(1.05, 1.05))
      .key(24, ArtKit::scaledTo(1, 1));
  notice.define();
}

void defineKaihouWaku(Library& library) {
  SymbolBuilder bubble("HouchiBonusFukidashi", 1);
  bubble.shape("bubble", [](Shape& s) {
    s.roundRect(-222, -58 + P::SHADOW_OFFSET_Y, 444, 116, 28, Fill::solid(P::BLACK, 0.12));
    // The tail is outlined first, and the bubble drawn next puts its own border across the tail's
    // base at y -58.
    s.polygon({{-20, -58}, {20, -58}, {0, -80}}, Fill::solid(0xF1F8E6), Stroke{3, P::MOSS_LIGHT});
    s.roundRect(-222, -58, 444, 116, 28, Fill::solid(0xF1F8E6), Stroke{3, P::MOSS_LIGHT});
    // Paints over that border between -18 and 18, so that the tail opens into the bubble. It is 2
    // narrower than the tail on each side, which spares the corners where the outlines meet. It
    // must come after both shapes.
    s.rect(-18, -60, 36, 6, Fill::solid(0xF1F8E6));
    s.circle(-160, 6, 46, Fill::solid(P::MOSS_LIGHT, 0.35));
  });
  bubble.child("newChara", Chara::kSymbol).at(-160, 40).scale(0.78);
  // The box runs from -100 to 200, so the centred label has its middle at x 50, where the price
  // below has its decimal point.
  bubble.text("label", 300, 32, ArtKit::type(P::TYPE_SMALL, P::MOSS_DARK, Align::Center), "つぎの キノコの かいほうまで")
      .at(-100, -48);
  moneyTexts(bubble, "newKinokoPrice", 50, 16, 36, P::TEXT_ON_PAPER);
  bubble.define();

  // Rests empty at 2; played from 3 the bubble pops in and stands at its frame before last.
  SymbolBuilder hint("HouchiBonusKaihouWaku", 15);
  // The clip is one frame longer than the pop-in, whose last frame, 14, is also where the script
  // below stops; change the two together.
  ArtKit::popIn(hint.child("fukidashi", "HouchiBonusFukidashi").hold(2), 3, 10, 14);
  hint.define();
  // On frame 1 the clip jumps to its rest frame and waits there, so the bubble stays hidden until
  // it is played from 3. Without the stop at 14 the playhead would run past 15 back to frame 1,
  // and the bubble would vanish again.
  ArtKit::registerScripted(library, "HouchiBonusKaihouWaku", [](Clip& c) {
    ArtKit::goToAndStopAt(c, 1, HouchiBonusPop::KAIHOU_REST_FRAME);
    ArtKit::stopAt(c, 14);
  });
}

void defineDougaMC() {
  SymbolBuilder mark("HouchiBonusDougaMC", 1);
  mark.shape("ribbon", [](Shape& s) {
    s.roundRect(-170, -28, 340, 56, 28, Fill::linear(0, -28, 0, 28, {{0, 0x7CC0F2, 1}, {1, P::BUTTON_VIDEO, 1}}),
                Stroke{3, P::BUTTON_VIDEO_BORDER});
  });
  for (int side : {-1, 1}) {
    mark.shape(side < 0 ? "starL" : "starR", [](Shape& s) { Art::smallStar(s, 12); }).at(side * 170, -22);
  }
  mark.text("label", 300, 40, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::BUTTON_VIDEO_BORDER),
            "2ばいに なったよ！")
      .at(-150, -20);
  mark.define();
}

void definePanel() {
  defineWaku();
  defineJouhouWaku();
  defineOshirase();
  defineDougaMC();
  PopupArt::defineButton("HouchiBonusPopCloseButton", 280, P::BUTTON_HEIGHT_LARGE, P::Button::Positive,
                         "うけとる", P::TYPE_HEADING);

  SymbolBuilder panel("HouchiBonusPopPanel", 1);
  // The greeting ribbon reaches from 30 above the panel's top edge to 46 below it, so it is drawn
  // after the paper. The title's box starts 22 above that edge to sit within the ribbon.
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -kPanelW / 2, kPanelTop, kPanelW, kPanelH);
    // A moss ribbon across the top for the greeting.
    s.roundRect(-210, kPanelTop - 30, 420, 76, 22,
                Fill::linear(0, kPanelTop - 30, 0, kPanelTop + 46, {{0, P::MOSS_LIGHT, 1}, {1, P::MOSS_DARK, 1}}),
                Stroke{3, 0x35562A});
    s.roundRect(-194, kPanelTop - 24, 388, 16, 8, Fill::solid(P::WHITE, 0.35));
  });
  for (int side : {-1, 1}) {
    panel.shape(side < 0 ? "starL" : "starR", [](Shape& s) { Art::smallStar(s, 16); }).at(side * 236, kPanelTop - 10);
  }
  panel.text("title", 400, 56, ArtKit::labelFormat(P::TYPE_HEADING, P::WHITE, 0x35562A), "おかえりなさい！")
      .at(-200, kPanelTop - 22);
  panel.text("message", 460, 40, ArtKit::type(P::TYPE_BODY, P::TEXT_MUTED, Align::Center),
             "るすの あいだに キノコが かせいだよ")
      .at(-230, kPanelTop + 66);
  panel.child("waku", "HouchiBonusWaku").at(0, kWakuY);
  // Placed from WAKU_PAID_Y, not from kWakuY: with the money frame standing at WAKU_PAID_Y, its
  // top is 62 above that and this ribbon's lower edge 84 above, which leaves 22 between them.
  panel.child("dougaMC", "HouchiBonusDougaMC").at(0, HouchiBonusPop::WAKU_PAID_Y - 112);
  panel.child("jouhouWaku", "HouchiBonusJouhouWaku").at(0, kJouhouY);
  panel.child("dougaButton", "RewardVideoButtonClip").at(0, kDougaButtonY);
  panel.child("oshiraseMC", "HouchiBonusOshirase").at(0, kOshiraseY);
  panel.child("kaihouWaku", "HouchiBonusKaihouWaku").at(0, kKaihouY);
  // Where the close button stands when no hint is given: in the hint's place.
  panel.child("closeButtonPlace", "HouchiBonusPlace").at(0, kKaihouY);
  panel.child("closeButton", "HouchiBonusPopCloseButton").at(0, kCloseY);
  panel.define();
}

void defineArt(Library& library) {
  // An empty symbol: it draws nothing and serves as a named position in the panel, so the close
  // button's second place can be moved here in the art.
  SymbolBuilder place("HouchiBonusPlace", 1);
  place.define();
  defineKaihouWaku(library);
  definePanel();
  // The popup finds its panel by symbol name, so this string must match the one definePanel
  // builds.
  PopupArt::definePopup<HouchiBonusPop>(library, "HouchiBonusPopPanel");
}

// Static initialisation passes defineArt to the library through this object; nothing else here
// refers to it, yet the popup's symbols depend on it.
const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
