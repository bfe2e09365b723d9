// The order screens: the offer, the cancel question, the customer list, the wait with its video,
// the reward with its doubling video and the new-friend notice. Paper panels on the standard
// popup timeline; the customers' portraits, friendship meters and wanted-kind slots are drawn
// once here and shared by the screens.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/clips/DummyMC.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/figures/OrderCharaPicture.h"
#include "game/popups/OrderBox.h"
#include "game/popups/OrderCancelPop.h"
#include "game/popups/OrderDougaPop.h"
#include "game/popups/OrderFriendPop.h"
#include "game/popups/OrderHousyuuDougaPop.h"
#include "game/popups/OrderHousyuuPop.h"
#include "game/popups/OrderIrainushiPop.h"
#include "game/popups/OrderPop.h"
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
using platform::art::TrackBuilder;
using P = Palette;
using Align = TextFormat::Align;

constexpr double kPortrait = 120;  // the portrait pictures' square, centred on their holder


// A portrait holder centred on (x, y) at `scale`, on a round wooden frame.
void portrait(SymbolBuilder& s, const std::string& name, double x, double y, double scale) {
  // The disc's radius is half the scaled picture plus a 6-unit rim: 66 at scale 1, and 54 + 6 = 60
  // at the 0.9 the customer list uses.
  const double r = kPortrait * scale / 2 + 6;
  s.shape(name + "Back", [r](Shape& sh) {
     // A shadow of the same size as the disc but 3 units lower, so that only a thin edge of it
     // shows beneath the frame.
     sh.circle(0, 3, r, Fill::solid(P::BLACK, 0.18));
     sh.circle(0, 0, r, Fill::solid(0xF4E3C4), Stroke{4, P::PANEL_BORDER});
   })
      .at(x, y);
  // The holder keeps the bare name and the frame takes it with "Back" added, so a panel must not
  // use that longer name for anything else. Both stand at the same point, but only the holder is
  // scaled; the frame already has the scale in its radius.
  s.child(name, OrderCharaPicture::kSymbol).at(x, y).scale(scale);
}

// A mushroom piece whose big picture (centred on the piece) stands at (x, y) at `scale`.
TrackBuilder kinoko(SymbolBuilder& s, const std::string& name, double x, double y, double scale) {
  // The track is returned so that a caller can go on chaining keys or frames to the piece.
  return s.child(name, Kinoko::kSymbol).at(x, y).scale(scale);
}

// The friendship meter: a wooden track, the gain `meter2` under the points `meter1`, and a
// heart at its end. The bars grow to the right from the track's left end.
void defineMeter() {
  // One symbol serves the offer, the customer list and the reward, so a change of its size or
  // child names reaches all three.
  SymbolBuilder meter("OrderMeter", 1);
  meter.shape("track", [](Shape& s) {
    // The track reaches 4 units past the 200 by 14 bars on each side, from -4 to 204 across and
    // -11 to 11 down. Both radii are half their shape's height, which makes the ends fully round.
    s.roundRect(-4, -11, 208, 22, 11, Fill::solid(0xE8D3B0), Stroke{3, P::PANEL_BORDER});
  });
  // The bar starts at x 0, its own origin, so a horizontal scale leaves the left end in place: at
  // a scale of 0.5 it covers 0 to 100. Drawn from any other x, it would slide along the track as
  // it was scaled.
  meter.shape("meter2", [](Shape& s) { s.roundRect(0, -7, 200, 14, 7, Fill::solid(0xFFC2D6)); });
  meter.shape("meter1", [](Shape& s) {
    s.roundRect(0, -7, 200, 14, 7, Fill::linear(0, -7, 0, 7, {{0, 0xFF8FB1, 1}, {1, 0xE85C8A, 1}}));
  });
  meter.shape("heart", [](Shape& s) {
    // Two mirrored curves, from the lower tip at (0, 8) up to the notch at (0, -8) and back down,
    // make the heart's halves. Its placing at x 214 puts the centre ten units past the track's
    // right edge.
    s.moveTo(0, 8).curveTo(-16, -2, -10, -16, 0, -8).curveTo(10, -16, 16, -2, 0, 8).closePath();
    s.endPath(Fill::solid(0xE85C8A), Stroke{2.5, P::WHITE});
  }).at(214, 0);
  meter.define();
}

// A wanted-kind slot: a little plate with the mushroom, its rank and "delivered / wanted".
void defineSlot(const std::string& name) {
  // Everything in the slot is laid out round the plate's centre, so a panel places a slot by its
  // middle.
  SymbolBuilder slot(name, 1);
  slot.shape("plate", [](Shape& s) {
    s.roundRect(-74, -86, 148, 172, 18, Fill::solid(0xFBEBCF), Stroke{3, 0xD4B07A});
  });
  kinoko(slot, "orderKinoko", 0, -18, 0.8);
  slot.text("orderKinokoRankText", 90, 30, ArtKit::onPaper(20, Align::Left), "1").at(-40, -84);
  slot.text("lvText", 40, 30, ArtKit::mutedOnPaper(18, Align::Left), "Lv").at(-70, -82);
  // The delivered count is right-aligned in a box ending at x -6 and the wanted count left-aligned
  // from x 8. Longer numbers therefore grow away from the slash, which stays in the middle.
  slot.text("orderKinokoNumText", 60, 36, ArtKit::onPaper(P::TYPE_BODY, Align::Right), "0").at(-66, 42);
  slot.text("slashText", 24, 36, ArtKit::onPaper(P::TYPE_BODY), "/").at(-12, 42);
  slot.text("orderKinokoMaxText", 60, 36, ArtKit::onPaper(P::TYPE_BODY, Align::Left), "1").at(8, 42);
  slot.define();
}

// The offer's order button: frame 1 the accept look, frame 2 the cancel look.
void defineOrderButton(Library& library) {
  // Both looks are built from this one size, so the pill, the text boxes and the hit box change
  // together.
  const double w = 240, h = P::BUTTON_HEIGHT_LARGE;
  SymbolBuilder button("OrderButtonClip", 2);
  // Each look is a pill and its text limited to the same single frame. A part without its frame
  // range would show through in the other look as well.
  button.shape("accept", [w, h](Shape& s) { PopupArt::pill(s, w, h, P::Button::Positive); })
      .frames(1, 1);
  // The text box is 24 narrower than the pill, 216 of 240, and placed at minus half its own width,
  // which centres it with 12 units free at either end.
  button.text("acceptText", w - 24, 44, ArtKit::labelFormat(P::TYPE_BODY + 2, P::WHITE, P::BUTTON_POSITIVE_BORDER),
              "うけます！")
      .frames(1, 1)
      .at(-(w - 24) / 2, -20);
  button.shape("cancel", [w, h](Shape& s) { PopupArt::pill(s, w, h, P::Button::Close); })
      .frames(2, 2);
  button.text("cancelText", w - 24, 44, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::BUTTON_CLOSE_BORDER),
              "ちゅうもんを やめる")
      .frames(2, 2)
      .at(-(w - 24) / 2, -20);
  // The hit box has the pill's full size and is added once for both looks, so that switching
  // between them does not change the area that can be pressed.
  PopupArt::hitBox(button, w, h);
  button.define();
  ArtKit::registerScripted(library, "OrderButtonClip", [](Clip& c) {
    ArtKit::useHitBox(c);
    // Without this stop the clip would run on from the accept look into the cancel look. Frame 2
    // gets no stop here, so it has to be reached with a jump that also stops. The capture refers
    // to the clip itself, not to the parameter, and so stays valid as long as the clip does.
    c.addFrameScript(1, [&c] { c.stop(); });
  });
}

// The reward in the money format: the whole part right-aligned to its place (x 58 alone or 27
// before the fraction, as the screens place it), the point, three digits and the unit.
void rewardTexts(SymbolBuilder& panel, double y, double size) {
  // The places fit together at the point. The whole part's box is 120 wide, so at x 27 it ends at
  // 147, just where the point's box begins; at x 58 it ends at 178, over the space the point and
  // fraction leave when they are not shown.
  const TextFormat gold = ArtKit::type(size, P::MONEY_GOLD, Align::Right, P::TEXT_OUTLINE, 3);
  panel.text("housyuu1Text", 120, size * 1.5, gold, "0").at(58, y);
  panel.text("housyuuPointText", 16, size * 1.5, ArtKit::type(size, P::MONEY_GOLD, Align::Center, P::TEXT_OUTLINE, 3), ".")
      .at(147, y);
  // The fraction is set at 0.8 of the size and lowered by the other 0.2, so the small digits end
  // level with the large ones: at size 40 they are 32 high and start 8 lower.
  panel.text("housyuu2Text", 62, size * 1.5, ArtKit::type(size * 0.8, P::MONEY_GOLD, Align::Left, P::TEXT_OUTLINE, 3), "000")
      .at(162, y + size * 0.2);
  // The unit's start follows the type size, to clear the three digits before it: x 219.6 at size
  // 36 and 226 at size 40. It is empty until a screen fills it in.
  panel.text("housyuu3Text", 60, size * 1.5, ArtKit::type(size * 0.8, P::MONEY_GOLD, Align::Left, P::TEXT_OUTLINE, 3), "")
      .at(162 + size * 1.6, y + size * 0.2);
}

// Draws round the shape's own origin, so the caller positions the coin with the shape's place. The
// bar's radius is half its width, giving it round ends; for a radius of 20 it is 7.2 wide and 22
// high.
void coin(Shape& s, double r) {
  s.circle(0, 2, r, Fill::solid(P::GOLD_DARK));
  s.circle(0, 0, r, Fill::linear(0, -r, 0, r, {{0, 0xFFE58A, 1}, {1, P::MONEY_GOLD, 1}}), Stroke{3, P::GOLD_DARK});
  s.roundRect(-r * 0.18, -r * 0.55, r * 0.36, r * 1.1, r * 0.18, Fill::solid(P::GOLD_DARK, 0.6));
}

// ---- The offer --------------------------------------------------------------------------------

void defineOrderPop(Library& library) {
  PopupArt::defineCloseButton("OrderPopCloseButton");
  PopupArt::defineButton("OrderPopIrainushiButton", 200, P::BUTTON_HEIGHT_SMALL, P::Button::Neutral,
                         "おきゃくさん", P::TYPE_SMALL + 2);
  SymbolBuilder panel("OrderPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    // The panel is centred on the origin. The first tinted box, from y -130 to 66, lies behind the
    // wanted kinds and the second, from 84 to 260, behind the reward; texts and pieces moved out
    // of these ranges lose their backing.
    PopupArt::paperPanel(s, -290, -400, 580, 800);
    s.roundRect(-262, -130, 524, 196, 18, Fill::solid(0xF6E6C8));
    s.roundRect(-262, 84, 524, 176, 18, Fill::linear(0, 84, 0, 260, {{0, 0xFFF3C9, 1}, {1, 0xF8E2A2, 1}}));
  });
  PopupArt::title(panel, 300, 48, "ちゅうもん", -390);
  portrait(panel, "orderCharaPicture", -190, -262, 1);
  panel.text("orderCharaNameText", 360, 40, ArtKit::onPaper(28, Align::Left), "").at(-110, -330);
  panel.text("orderCharaMessageText", 370, 96, ArtKit::mutedOnPaper(21, Align::Left), "", true, true).at(-110, -290);
  panel.child("meter", "OrderMeter").at(-100, -160);
  panel.text("wantText", 300, 32, ArtKit::mutedOnPaper(P::TYPE_SMALL), "ほしい キノコ").at(-150, -126);
  // The slots are named picture1 to picture3 and centred at x -170, 0 and 170. At 0.92 a plate is
  // about 136 wide, which leaves some 34 units between neighbours.
  for (int n = 1; n <= 3; ++n) panel.child("picture" + std::to_string(n), "OrderPopSlot").at(-170 + (n - 1) * 170, -8).scale(0.92);
  panel.text("rewardText", 200, 32, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Left), "おれい").at(-244, 96);
  panel.shape("coin", [](Shape& s) { coin(s, 20); }).at(20, 132);
  // The reward's y is the top of its text boxes, while the coin's is its centre, which is why 108
  // and 132 belong to the same line.
  rewardTexts(panel, 108, 36);
  panel.text("plusText", 60, 40, ArtKit::onPaper(30), "＋").at(-250, 182);
  kinoko(panel, "housyuuKinoko", -150, 202, 0.55);
  panel.text("lvText", 40, 30, ArtKit::mutedOnPaper(18, Align::Left), "Lv").at(-100, 178);
  panel.text("housyuuKinokoRankText", 80, 30, ArtKit::onPaper(20, Align::Left), "1").at(-72, 176);
  panel.text("housyuuKinokoNameText", 300, 34, ArtKit::onPaper(P::TYPE_BODY - 2, Align::Left), "").at(-100, 204);
  panel.child("irainushiButton", "OrderPopIrainushiButton").at(-150, 320);
  panel.child("orderButton", "OrderButtonClip").at(110, 320);
  panel.child("closeButton", "OrderPopCloseButton").at(262, -372);
  panel.define();

  // The panel is found by its symbol name, so this string has to match the one given to the
  // builder above.
  PopupArt::definePopup<OrderPop>(library, "OrderPopPanel");
}

// ---- The cancel question ------------------------------------------------------------------------

void defineOrderCancelPop(Library& library) {
  // The colours follow the outcome, not the words yes and no: yes gives up the order and wears the
  // closing look, no carries on with it and wears the positive look.
  PopupArt::defineSmallButton("OrderCancelPopYesButton", 200, P::Button::Close, "やめる");
  PopupArt::defineSmallButton("OrderCancelPopNoButton", 200, P::Button::Positive, "つづける");
  SymbolBuilder panel("OrderCancelPopPanel", 1);
  // This panel is not centred on the origin: it runs from y -290 to 140, and its title, message,
  // card and buttons are placed to suit.
  panel.shape("panel", [](Shape& s) { PopupArt::paperPanel(s, -270, -290, 540, 430); });
  PopupArt::title(panel, 500, 48, "ちゅうもんを やめますか？", -270);
  // The \r breaks the line. The five-minute wait and the loss of delivered mushrooms are written
  // out as fixed text, so a change to either rule needs a change here too.
  panel.text("message", 480, 70, ArtKit::mutedOnPaper(P::TYPE_SMALL), "とどけた キノコは もどりません。\rつぎの ちゅうもんまで 5ふん まちます。",
             true, true)
      .at(-240, -214);
  // The running order's card, centred (the basket's card reaches further right than left).
  panel.child("orderBox", OrderBox::kSymbol).at(-40, 0);
  panel.child("noButton", "OrderCancelPopNoButton").at(-120, 60);
  panel.child("yesButton", "OrderCancelPopYesButton").at(120, 60);
  panel.define();

  PopupArt::definePopup<OrderCancelPop>(library, "OrderCancelPopPanel");
}

// ---- The customer list --------------------------------------------------------------------------

void defineOrderIrainushiPop(Library& library) {
  PopupArt::defineCloseButton("OrderIrainushiPopCloseButton");
  SymbolBuilder panel("OrderIrainushiPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -290, -460, 580, 920);
    // Rows are 152 high and 164 apart, leaving gaps of 12; the fifth runs from 284 to 436, inside
    // the panel's lower edge at 460. A sixth would not fit. The tint alternates, with the lighter
    // one on the first, third and fifth rows.
    for (int n = 0; n < 5; ++n) s.roundRect(-266, -372 + n * 164, 532, 152, 18, Fill::solid(n % 2 ? 0xF6E6C8 : 0xFBEFD8));
  });
  PopupArt::title(panel, 400, 48, "おきゃくさん", -444);
  for (int n = 1; n <= 5; ++n) {
    const std::string i = std::to_string(n);
    // The middle of the row's box: -372 + 152 / 2 = -296, with the same step of 164. This has to
    // change together with the boxes drawn above, as the row's contents are placed from it.
    const double y = -296 + (n - 1) * 164;
    portrait(panel, "orderCharaPicture" + i, -200, y, 0.9);
    // The row number stands inside the name, before "Text", as in orderCharaName3Text, whereas the
    // portrait and the meter carry it at the end.
    panel.text("orderCharaName" + i + "Text", 330, 38, ArtKit::onPaper(P::TYPE_BODY, Align::Left), "").at(-120, y - 66);
    panel.child("meter" + i, "OrderMeter").at(-118, y - 14).scale(0.8, 0.8);
    panel.text("orderCharaMessage" + i + "Text", 370, 62, ArtKit::mutedOnPaper(18, Align::Left), "", true, true).at(-120, y + 6);
    // This hint lies almost exactly over the customer's message, so only one of the two can be
    // readable in a row at a time.
    panel.text("noClear" + i + "Text", 370, 62, ArtKit::mutedOnPaper(20, Align::Left), "ちゅうもんを とどけると\rなかよく なれるよ", true, true)
        .at(-120, y + 4);
  }
  panel.child("closeButton", "OrderIrainushiPopCloseButton").at(262, -432);
  panel.define();

  PopupArt::definePopup<OrderIrainushiPop>(library, "OrderIrainushiPopPanel");
}

// ---- The wait and its video ---------------------------------------------------------------------

// A video offer's panel: a heading, two mushroom characters, a line, and the video button.
void videoOfferPanel(SymbolBuilder& panel, const std::string& heading, const std::string& line) {
  // Shared by the wait and the doubling offer. The caller adds the video and close buttons at
  // heights of its own, and must still call define on the panel.
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -270, -300, 540, 600);
    s.roundRect(-230, -190, 460, 190, 18, Fill::linear(0, -190, 0, 0, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
  });
  PopupArt::title(panel, 480, 48, heading, -280);
  // The two characters stand 140 apart, 20 units above the lower edge of the green box.
  panel.child("chara1", Chara::kSymbol).at(-70, -20);
  panel.child("chara2", Chara::kSymbol).at(70, -20);
  panel.text("message", 460, 70, ArtKit::mutedOnPaper(P::TYPE_SMALL + 2), line, true, true).at(-230, 20);
}

void defineOrderDougaPop(Library& library) {
  PopupArt::defineCloseButton("OrderDougaPopCloseButton");
  PopupArt::defineButton("OrderDougaPopIrainushiButton", 200, P::BUTTON_HEIGHT_SMALL, P::Button::Neutral,
                         "おきゃくさん", P::TYPE_SMALL + 2);
  PopupArt::defineButton("OrderDougaPopDougaButton", 300, P::BUTTON_HEIGHT_LARGE, P::Button::Video,
                         "どうがで すぐ よぶ", P::TYPE_BODY);
  SymbolBuilder panel("OrderDougaPopPanel", 1);
  videoOfferPanel(panel, "つぎの おきゃくさん", "どうがを みると すぐに\rおきゃくさんが きてくれるよ");
  // The caption is right-aligned in a box ending at x -30 and the time left-aligned from -20, so
  // the gap between them stays the same whatever time is shown.
  panel.text("waitText", 200, 32, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Right), "あと").at(-230, 98);
  panel.text("nextOrderTimeText", 200, 52, ArtKit::onPaper(40, Align::Left), "00:00").at(-20, 88);
  panel.child("dougaButton", "OrderDougaPopDougaButton").at(0, 190);
  // The video button's lower edge is at 190 + 42 = 232. At full size this button would begin at
  // 230 and touch it; at 0.8 it spans about 236 to 288 and also stays inside the panel.
  panel.child("irainushiButton", "OrderDougaPopIrainushiButton").at(-150, 262).scale(0.8);
  panel.child("closeButton", "OrderDougaPopCloseButton").at(242, -272);
  panel.define();

  PopupArt::definePopup<OrderDougaPop>(library, "OrderDougaPopPanel");
}

// ---- The reward, its doubling and the new friend ------------------------------------------------

void defineOrderHousyuuPop(Library& library) {
  PopupArt::defineButton("OrderHousyuuPopOkButton", 240, P::BUTTON_HEIGHT_LARGE, P::Button::Positive,
                         "うけとる", P::TYPE_BODY + 2);
  // The portrait's frame: 1 plain wood, 2 a friend's golden ring with hearts.
  SymbolBuilder frame("OrderHousyuuCharaWaku", 2);
  // The ring's radius of 72 puts it just outside the portrait's own disc, which has a radius of 66
  // at scale 1.
  frame.shape("plain", [](Shape& s) { s.circle(0, 0, 72, Fill::none(), Stroke{6, P::PANEL_BORDER}); }).frames(1, 1);
  frame.shape("friend", [](Shape& s) {
         s.circle(0, 0, 72, Fill::none(), Stroke{8, P::MONEY_GOLD});
         // Three hearts at x -40, 0 and 40 sit on the ring's top. The middle one is raised by 6,
         // to y -80, to follow the curve.
         for (int i = 0; i < 3; ++i) {
           const double x = -40 + i * 40, y = -74 - (i == 1 ? 6 : 0);
           s.moveTo(x, y + 8).curveTo(x - 12, y, x - 8, y - 10, x, y - 4).curveTo(x + 8, y - 10, x + 12, y, x, y + 8).closePath();
           s.endPath(Fill::solid(0xE85C8A), Stroke{2, P::WHITE});
         }
       })
      .frames(2, 2);
  frame.define();
  // The stop on frame 1 keeps the plain ring until the clip is sent to frame 2; the caption below
  // works the same way.
  ArtKit::registerStops(library, "OrderHousyuuCharaWaku", {1});
  // The caption over the meter: 1 "なかよし ポイント", 2 "なかよしに なった！".
  SymbolBuilder caption("OrderHousyuuMoji", 2);
  caption.text("plain", 300, 32, ArtKit::mutedOnPaper(P::TYPE_SMALL), "なかよし ポイント").frames(1, 1).at(-150, -16);
  caption.text("friend", 300, 34, ArtKit::type(P::TYPE_SMALL + 2, 0xE85C8A), "なかよし！").frames(2, 2).at(-150, -17);
  caption.define();
  ArtKit::registerStops(library, "OrderHousyuuMoji", {1});
  // The speech bubble: rests hidden at 2, pops up from 3.
  SymbolBuilder bubbleText("OrderHousyuuFukidashiMC", 1);
  bubbleText.shape("bubble", [](Shape& s) {
    s.roundRect(-150, -44, 300, 88, 30, Fill::solid(P::WHITE), Stroke{3, P::PANEL_BORDER});
    s.polygon({{-60, 40}, {-86, 64}, {-34, 42}}, Fill::solid(P::WHITE), Stroke{3, P::PANEL_BORDER});
    // A borderless white patch over the seam, hiding the outlines where the tail joins the bubble
    // so that the two read as one shape.
    s.rect(-62, 38, 28, 6, Fill::solid(P::WHITE));
  });
  bubbleText.text("fukidashiText", 280, 76, ArtKit::onPaper(P::TYPE_SMALL), "", true, true).at(-140, -34);
  bubbleText.define();
  SymbolBuilder bubble("OrderHousyuuFukidashi", 12);
  // Bubble and text sit together in one child, so a single track animates both, and the text is
  // reached through mc.
  auto bubbleBody = bubble.child("mc", "OrderHousyuuFukidashiMC");
  ArtKit::popIn(bubbleBody, 3, 8, 12);
  bubble.define();
  ArtKit::registerScripted(library, "OrderHousyuuFukidashi", [](Clip& c) {
    // Frame 1 jumps straight to the resting frame. Playing on from there opens the bubble, and the
    // stop at 12 keeps it open instead of letting the timeline start over.
    ArtKit::goToAndStopAt(c, 1, 2);
    ArtKit::stopAt(c, 2);
    ArtKit::stopAt(c, 12);
  });
  // The light behind the portrait: rests clear at 2, shines from 3.
  SymbolBuilder light("OrderHousyuuHikari", 30);
  // The rays stay clear up to frame 3, fade in while turning to 20 degrees at frame 12, then turn
  // on to 60 degrees at frame 30.
  light.shape("rays", [](Shape& s) {
         ArtKit::rays(s, 12, 130, 0.1, Fill::solid(P::MONEY_GOLD, 0.35));
       })
      .alpha(0)
      .hold(3)
      .key(12, [](ChildState& st) {
        st.alpha = 1;
        st.rotation = 20;
      })
      .key(30, ArtKit::turnedTo(60));
  light.define();
  ArtKit::registerScripted(library, "OrderHousyuuHikari", [](Clip& c) {
    ArtKit::goToAndStopAt(c, 1, 2);
    ArtKit::stopAt(c, 2);
    // The loop goes back to 12, where the light is already full, and not to 3, which would make it
    // fade in again on each round.
    c.addFrameScript(30, [&c] { c.gotoAndPlay(12); });
  });
  // The doubled mark.
  SymbolBuilder doubled("OrderHousyuuDougaMC", 1);
  doubled.shape("badge", [](Shape& s) {
    s.polygon(ArtKit::star(46, 34, 12), Fill::solid(0xFF6B5B), Stroke{3, P::WHITE});
  });
  doubled.text("x2", 80, 40, ArtKit::labelFormat(30, P::WHITE, 0xB8302A), "×2").at(-40, -20);
  doubled.define();

  SymbolBuilder panel("OrderHousyuuPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -280, -380, 560, 760);
    s.roundRect(-250, 40, 500, 166, 18, Fill::linear(0, 40, 0, 206, {{0, 0xFFF3C9, 1}, {1, 0xF8E2A2, 1}}));
  });
  PopupArt::title(panel, 400, 48, "ありがとう！", -366);
  // The light, the portrait and the ring share the centre (-150, -200) and have to be moved
  // together. The name's box, 300 wide from x -300, is centred on the same line.
  panel.child("hikari", "OrderHousyuuHikari").at(-150, -200);
  portrait(panel, "orderCharaPicture", -150, -200, 1);
  panel.child("charaWaku", "OrderHousyuuCharaWaku").at(-150, -200);
  panel.text("orderCharaNameText", 300, 36, ArtKit::onPaper(P::TYPE_BODY), "").at(-300, -118);
  panel.child("fukidashi", "OrderHousyuuFukidashi").at(120, -250).scale(0.8);
  panel.child("mojiMC", "OrderHousyuuMoji").at(0, -52);
  panel.child("meter", "OrderMeter").at(-110, -16);
  panel.text("rewardText", 200, 32, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Left), "おれい").at(-230, 52);
  panel.shape("coin", [](Shape& s) { coin(s, 22); }).at(20, 104);
  rewardTexts(panel, 78, 40);
  panel.child("dougaMC", "OrderHousyuuDougaMC").at(220, 60);
  // The mushroom's level, rank and name keep the offer's distances from the piece: 24 and 26 above
  // its y and 2 below it.
  kinoko(panel, "housyuuKinoko", -150, 166, 0.55);
  panel.text("lvText", 40, 30, ArtKit::mutedOnPaper(18, Align::Left), "Lv").at(-100, 142);
  panel.text("housyuuKinokoRankText", 80, 30, ArtKit::onPaper(20, Align::Left), "1").at(-72, 140);
  panel.text("housyuuKinokoNameText", 300, 34, ArtKit::onPaper(P::TYPE_BODY - 2, Align::Left), "").at(-100, 168);
  panel.child("dougaButton", "RewardVideoButtonClip").at(0, 258).scale(0.9);
  // Scaled down to fit: at its full height of 84 the button would reach y 382, past the panel's
  // edge at 380, while at 0.8 it ends near 374.
  panel.child("okButton", "OrderHousyuuPopOkButton").at(0, 340).scale(0.8);
  panel.define();

  PopupArt::definePopup<OrderHousyuuPop>(library, "OrderHousyuuPopPanel");
}

void defineOrderHousyuuDougaPop(Library& library) {
  PopupArt::defineCloseButton("OrderHousyuuDougaPopCloseButton");
  PopupArt::defineButton("OrderHousyuuDougaPopDougaButton", 300, P::BUTTON_HEIGHT_LARGE, P::Button::Video,
                         "どうがを みる", P::TYPE_BODY);
  SymbolBuilder panel("OrderHousyuuDougaPopPanel", 1);
  // The doubling is promised in fixed text, for the money alone.
  videoOfferPanel(panel, "おれいが 2ばい！", "どうがを みると\rおれいの おかねが 2ばいに なるよ");
  panel.child("dougaButton", "OrderHousyuuDougaPopDougaButton").at(0, 170);
  panel.child("closeButton", "OrderHousyuuDougaPopCloseButton").at(242, -272);
  panel.define();

  PopupArt::definePopup<OrderHousyuuDougaPop>(library, "OrderHousyuuDougaPopPanel");
}

void defineOrderFriendPop(Library& library) {
  PopupArt::defineSmallButton("OrderFriendPopOkButton", 240, P::Button::Positive, "OK");
  SymbolBuilder panel("OrderFriendPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -250, -260, 500, 520);
    // Six pale hearts, 76 apart from x -190 to 190, alternate between y -150 and -126. They belong
    // to the panel's own shape and so cannot be moved or hidden separately.
    for (int i = 0; i < 6; ++i) {
      const double x = -190 + i * 76, y = -150 + (i % 2) * 24;
      s.moveTo(x, y + 10).curveTo(x - 14, y, x - 10, y - 12, x, y - 5).curveTo(x + 10, y - 12, x + 14, y, x, y + 10).closePath();
      s.endPath(Fill::solid(0xFFB3C9));
    }
  });
  PopupArt::title(panel, 460, 48, "なかよしに なったよ！", -240);
  portrait(panel, "orderCharaPicture", 0, -60, 1);
  panel.text("orderCharaNameText", 440, 40, ArtKit::onPaper(P::TYPE_BODY + 2), "").at(-220, 16);
  panel.text("message", 440, 70, ArtKit::mutedOnPaper(P::TYPE_SMALL), "ときどき あそびに きてくれるよ", true, true).at(-220, 70);
  panel.child("okButton", "OrderFriendPopOkButton").at(0, 186);
  panel.define();

  PopupArt::definePopup<OrderFriendPop>(library, "OrderFriendPopPanel");
}

// The shared meter, slot and order button come first, then the screens that place them by name. A
// new order screen needs its call added here to be defined at all.
void defineOrderPopArt(Library& library) {
  defineMeter();
  defineSlot("OrderPopSlot");
  defineOrderButton(library);
  defineOrderPop(library);
  defineOrderCancelPop(library);
  defineOrderIrainushiPop(library);
  defineOrderDougaPop(library);
  defineOrderHousyuuPop(library);
  defineOrderHousyuuDougaPop(library);
  defineOrderFriendPop(library);
}

// Constructed during static initialisation, this object hands the function to the library; nothing
// else here refers to defineOrderPopArt, so without it none of these symbols would exist.
const Library::Registration registration(defineOrderPopArt);

}  // namespace

}  // namespace mellowcap
