// The main screen's footer: goals, orders, the sprayer with its water gauge and balloon, the
// rank-label switch, and the spawn window button with its top-rank shortcut.
#include "art/MainSceneArt.h"

#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "game/clips/DummyMC.h"
#include "game/clips/StageClip.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// ---- Footer ----------------------------------------------------------------------------------

void MainSceneArt::defineSprayerButton(Library& library) {
  SymbolBuilder mask("MainSprayerWater", 1);
  // The water is drawn upward from y = 0, so the origin is at its base: a vertical scale lowers
  // the surface and leaves the bottom where it is.
  mask.shape("water", [](Shape& s) {
    s.roundRect(-30, -96, 60, 96, 12, Fill::linear(0, -96, 0, 0, {{0, 0x8FD3F5, 1}, {1, 0x3D8FD1, 1}}));
    s.ellipse(-12, -70, 6, 16, Fill::solid(P::WHITE, 0.35));
  });
  mask.define();

  // Frame 1 ready, 2 held down after a spray, 3 empty and refilling.
  SymbolBuilder b("SprayerButtonClip", 3);
  // Only the plate sinks, by 4 units on frame 2; the tank and the bottle stay in place.
  b.shape("plate", [](Shape& s) { roundButton(s, 72, P::BUTTON_VIDEO, P::BUTTON_VIDEO_BORDER); })
      .key(2, ArtKit::movedToY(4), false)
      .key(3, ArtKit::movedToY(0), false);
  // A disc of the plate's radius that greys it out on frame 3. It is added before the tank, so the
  // water and the bottle still show over it.
  b.shape("empty", [](Shape& s) { s.circle(0, 0, 72, Fill::solid(P::DISABLED, 0.85), Stroke{4, P::DISABLED_BORDER}); })
      .hidden()
      .key(3, [](ChildState& st) { st.visible = true; }, false);
  b.shape("tank", [](Shape& s) {
    s.roundRect(-34, -44, 68, 104, 16, Fill::solid(0x1E4F7A, 0.55), Stroke{3, P::WHITE});
  });
  // At full height the water reaches from y = -38.3 to 57.7, inside the tank's -44 to 60.
  b.child("kirifukiMask", "MainSprayerWater").at(0, 57.7);
  b.shape("bottle", [](Shape& s) {
    // The nozzle and the trigger of the sprayer over its glass tank.
    s.roundRect(-14, -70, 28, 26, 6, Fill::solid(P::PANEL_PAPER), Stroke{3, P::BUTTON_VIDEO_BORDER});
    s.roundRect(10, -66, 30, 12, 5, Fill::solid(P::PANEL_PAPER), Stroke{3, P::BUTTON_VIDEO_BORDER});
    // The tank's outline again, without a fill: drawn after the water, it keeps the glass edge
    // visible over it.
    s.roundRect(-34, -44, 68, 104, 16, Fill::none(), Stroke{4, P::BUTTON_VIDEO_BORDER});
    s.ellipse(-18, -20, 5, 14, Fill::solid(P::WHITE, 0.5));
  });
  // The time is not limited to the refilling frame, so hiding it on the other two is left to the
  // code that drives the button.
  b.text("kirifukiKaifukuTimeText", 120, 34, onDark(24), "15:00").at(-60, -16);
  // The scale is the plate's size divided by 100: a circle of radius 72 is 144 wide, hence 1.44. A
  // plate of another size needs a new scale here, and the same goes for the other buttons'
  // dummies.
  b.child("dummy", DummyMC::kSymbol).scale(1.44);
  b.define();
  // The three frames are states and not an animation, so the clip has to stop on frame 1 and wait
  // for the owner to choose.
  ArtKit::registerScripted(library, "SprayerButtonClip", buttonScripts(true));
}

void MainSceneArt::defineFooterButtons(Library& library) {
  // Orders: frame 1 an order waits, 2 waiting for the next, 3 not yet open.
  SymbolBuilder order("FooterOrderButtonClip", 3);
  order.shape("plate", [](Shape& s) { roundButton(s, 44, P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER); })
      .key(3, [](ChildState& st) { st.visible = false; }, false);
  // Takes the plate's place on frame 3: the plate turns invisible on the same frame that this one
  // appears.
  order.shape("locked", [](Shape& s) {
         roundButton(s, 44, P::DISABLED, P::DISABLED_BORDER);
         s.roundRect(-12, -6, 24, 20, 4, Fill::solid(P::TEXT_MUTED));
         // The path is left open and has no fill, so only the bow of the padlock is stroked.
         s.moveTo(-8, -6).curveTo(-8, -20, 8, -20, 8, -6).endPath(Fill::none(), Stroke{4, P::TEXT_MUTED});
       })
      .hidden()
      .key(3, [](ChildState& st) { st.visible = true; }, false);
  // The scroll dims while the next order is awaited and disappears when the padlock is shown.
  order.shape("scroll", [](Shape& s) {
         s.roundRect(-16, -22, 32, 36, 4, Fill::solid(P::PANEL_PAPER), Stroke{2.5, P::PANEL_BORDER});
         for (int i = 0; i < 3; ++i) s.line(-9, -13 + i * 9, 9, -13 + i * 9, Stroke{2, P::TEXT_MUTED});
       })
      .key(2, ArtKit::fadedTo(0.55), false)
      .key(3, [](ChildState& st) { st.visible = false; }, false);
  order.text("caption", 120, 26, onDark(17), "ちゅうもん").at(-60, 16);
  // The running order's mark sits on the button's upper left, clear of its caption.
  order.shape("mark", [](Shape& s) {
    // The mark and the badge below are on all three frames as far as the timeline goes; showing
    // them at the right time is left to code.
    s.circle(-30, -28, 12, Fill::solid(P::BUTTON_POSITIVE), Stroke{2.5, P::WHITE});
    s.moveTo(-36, -28).lineTo(-31, -23).lineTo(-23, -34).endPath(Fill::none(), Stroke{3, P::WHITE});
  });
  order.child("bikkuri", "MainBikkuri").at(32, -32);
  order.child("dummy", DummyMC::kSymbol).scale(0.9);
  order.define();
  ArtKit::registerScripted(library, "FooterOrderButtonClip", buttonScripts(true));

  // Goals: a trophy that sways while it waits.
  SymbolBuilder goals("GoalsButtonClip", 48);
  goals.shape("plate", [](Shape& s) { roundButton(s, 44, P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER); });
  // The trophy leans to 6 degrees by frame 12, to -6 by 36, and is upright again at 48. It ends as
  // it began, so the loop has no jump.
  goals.shape("trophy", [](Shape& s) {
         s.moveTo(-16, -24).lineTo(16, -24).curveTo(16, -2, 8, 2, 0, 4).curveTo(-8, 2, -16, -2, -16, -24).closePath();
         s.endPath(Fill::solid(P::MONEY_GOLD), Stroke{2.5, P::GOLD_DARK});
         s.rect(-4, 4, 8, 8, Fill::solid(P::MONEY_GOLD), Stroke{2, P::GOLD_DARK});
         s.roundRect(-12, 11, 24, 6, 3, Fill::solid(P::GOLD_DARK));
       })
      .key(12, ArtKit::turnedTo(6))
      .key(36, ArtKit::turnedTo(-6))
      .key(48, ArtKit::turnedTo(0));
  goals.text("caption", 120, 26, onDark(17), "もくひょう").at(-60, 16);
  goals.child("bikkuri", "MainBikkuri").at(32, -32);
  goals.child("dummy", DummyMC::kSymbol).scale(0.9);
  goals.define();
  // The clip must not stop on frame 1, or the trophy would stand still.
  ArtKit::registerScripted(library, "GoalsButtonClip", buttonScripts(false));

  // The rank-label switch: frame 1 labels on, 2 off.
  SymbolBuilder rank("MainRankHyoujiButton", 2);
  rank.shape("plate", [](Shape& s) { roundButton(s, 30, P::PANEL_PAPER, P::PANEL_BORDER); });
  rank.text("label", 60, 30, ArtKit::onPaper(20), "Lv").at(-30, -15);
  // The stroke through the label is the only difference between the two frames.
  rank.shape("off", [](Shape& s) { s.line(-18, 18, 18, -18, Stroke{4, P::BUTTON_CLOSE}); })
      .hidden()
      .key(2, [](ChildState& st) { st.visible = true; }, false);
  rank.define();
  // Both frames need a stop, or the two-frame clip would run on and flicker between on and off.
  ArtKit::registerStops(library, "MainRankHyoujiButton", {1, 2});

  // The sprayer's balloon: the inner picture 1 the board is full, 2 refilling, 3 tickets.
  SymbolBuilder inner("MainSprayerBalloonInner", 3);
  inner.shape("art", [](Shape& s) {
    s.roundRect(-74, -40, 148, 64, 20, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.polygon({{-10, 22}, {10, 22}, {0, 38}}, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    // Painted last, it covers the tail's top border at y = 22, so that the tail opens into the
    // body.
    s.rect(-9, 19, 18, 5, Fill::solid(P::PANEL_PAPER));
  });
  // This text and the next share one place; their frame ranges do not overlap, so only one of them
  // shows at a time.
  inner.text("full", 140, 28, ArtKit::onPaper(19), "いっぱい！").at(-70, -22).frames(1, 1);
  inner.text("refill", 140, 28, ArtKit::onPaper(19), "みずをあつめる").at(-70, -22).frames(2, 2);
  inner.shape("ticket", [](Shape& s) {
         s.roundRect(-60, -26, 46, 30, 5, Fill::solid(P::MONEY_GOLD), Stroke{2.5, P::GOLD_DARK});
         s.circle(-37, -11, 6, Fill::solid(P::BUTTON_VIDEO));
       })
      .frames(3, 3);
  inner.text("kirifukiTicketXText", 24, 30, ArtKit::onPaper(22), "×").at(-8, -26).frames(3, 3);
  // Left-aligned and apart from the sign, so the count can grow to the right while the × stays
  // put.
  inner.text("kirifukiTicketText", 50, 30, ArtKit::onPaper(24, TextFormat::Align::Left), "0").at(16, -26).frames(3, 3);
  inner.define();
  // Only frame 1 stops by itself. For the other two pictures the owner has to go to the frame and
  // stop there, or the clip plays on.
  ArtKit::registerStops(library, "MainSprayerBalloonInner", {1});

  SymbolBuilder balloon("SprayerBalloonClip", 14);
  auto balloonBody = balloon.child("fukidashi", "MainSprayerBalloonInner");
  // The entry ends on the symbol's last frame, where the scripts below hold it open. There are no
  // frames for leaving, so the balloon closes by going back to its hidden rest at 2.
  ArtKit::popIn(balloonBody, 3, 9, 14);
  balloon.define();
  ArtKit::registerScripted(library, "SprayerBalloonClip", popInScripts(14));
}

void MainSceneArt::defineFooter(Library& library) {
  defineSprayerButton(library);
  defineFooterButtons(library);

  SymbolBuilder bar("MainFooterBar", 1);
  bar.shape("wood", [](Shape& s) {
    s.roundRect(-10, 968, 660, 300, 34, Fill::solid(P::BLACK, 0.25));
    // The wood reaches down to y = 1262, so tall screens show no gap under the bar.
    s.roundRect(-10, 962, 660, 300, 34, Fill::linear(0, 962, 0, 1200, {{0, P::WOOD_LIGHT, 1}, {1, P::WOOD_DARK, 1}}),
                Stroke{4, P::darken(P::WOOD_DARK, 0.2)});
    for (int i = 0; i < 10; ++i) s.ellipse(i * 72, 964, 34, 10, Fill::solid(i % 2 ? P::MOSS_LIGHT : P::MOSS_DARK));
  });
  bar.define();

  // The scene places the footer at its origin, so the positions here are also screen coordinates.
  SymbolBuilder footer("MainFooter", 1);
  footer.child("bar", "MainFooterBar");
  footer.child("mokuhyouButton", "GoalsButtonClip").at(62, 1040);
  footer.child("orderButton", "FooterOrderButtonClip").at(166, 1040);
  footer.child("kirifukiButton", "SprayerButtonClip").at(320, 1030);
  footer.shape("chargePlate", [](Shape& s) { s.roundRect(262, 1090, 116, 28, 14, Fill::solid(P::WOOD_DARK, 0.8)); });
  // The count is right-aligned before the slash and the maximum left-aligned after it, so both
  // stay close to the slash whether they have one digit or two. The three fields together span 262
  // to 378, the width of the plate, centred under the sprayer at x = 320.
  footer.text("kirifukiText", 52, 30, onDark(22, TextFormat::Align::Right), "40").at(262, 1088);
  footer.text("kirifukiSlash", 16, 30, onDark(22), "/").at(312, 1088);
  footer.text("kirifukiMaxText", 52, 30, onDark(22, TextFormat::Align::Left), "40").at(326, 1088);
  footer.child("rankHyoujiButton", "MainRankHyoujiButton").at(598, 1050);
  // The tail's tip is 38 below the balloon's origin, at y = 956, just over the sprayer's top edge
  // at 958. Added last, the balloon covers the bar and the buttons.
  footer.child("kirifukiFukidashi", "SprayerBalloonClip").at(320, 918);
  footer.define();
}

// ---- The spawn window button ----------------------------------------------------------------

void MainSceneArt::defineSpawnButton(Library& library) {
  SymbolBuilder spawn("SpawnButtonClip", 48);
  spawn.shape("plate", [](Shape& s) {
    s.roundRect(-84, -52 + P::SHADOW_OFFSET_Y, 168, 104, 26, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.roundRect(-84, -52, 168, 104, 26, Fill::linear(0, -52, 0, 52, {{0, P::lighten(P::BUTTON_NEUTRAL, 0.25), 1}, {1, P::BUTTON_NEUTRAL, 1}}),
                Stroke{4, P::BUTTON_NEUTRAL_BORDER});
    // The paper strip for the rank digits, from y = 18 to 46. The arrow drawn next points from the
    // first group to the second.
    s.roundRect(-74, 18, 148, 28, 14, Fill::solid(P::PANEL_PAPER), Stroke{2, P::BUTTON_NEUTRAL_BORDER});
    s.polygon({{-4, 26}, {6, 32}, {-4, 38}}, Fill::solid(P::TEXT_MUTED));
  });
  spawn.custom("chara1", [] { return StageClip::create<Chara>(); }).at(-36, 6).scale(0.42);
  // Only the second character moves: it rises by 4 until frame 24 and is back at 6 on frame 48,
  // where the loop starts again.
  spawn.custom("chara2", [] { return StageClip::create<Chara>(); })
      .at(36, 6)
      .scale(0.42)
      .key(24, ArtKit::movedToY(2))
      .key(48, ArtKit::movedToY(6));
  for (int g = 1; g <= 2; ++g) {
    for (int d = 1; d <= 3; ++d) {
      const std::string name = "rank" + std::to_string(g) + "_" + std::to_string(d);
      // Digits are 14 apart. Group 1 stands at x = -43, -29 and -15, group 2 at 29, 43 and 57, one
      // on each side of the arrow. The names run from rank1_1 to rank2_3, the group first and the
      // digit second.
      const double x = g == 1 ? -43 + (d - 1) * 14 : 29 + (d - 1) * 14;
      spawn.custom(name, [] { return StageClip::create<BookRankMC>(); }).at(x, 32).scale(0.7);
    }
  }
  spawn.text("caption", 130, 24, onDark(16), "でるきのこ").at(-65, -50);
  spawn.child("bikkuri", "MainBikkuri").at(74, -44);
  spawn.child("dummy", DummyMC::kSymbol).scale(1.68, 1.04);
  spawn.define();
  // Plays on from frame 1 to keep the second character moving.
  ArtKit::registerScripted(library, "SpawnButtonClip", buttonScripts(false));

  // The top-rank shortcut over it: hidden at 2, in from 3 (stops at 14), out from 15 to 18.
  SymbolBuilder inner("MainTopRankInner", 1);
  inner.shape("art", [](Shape& s) { pill(s, 132, 44, P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER); });
  inner.text("label", 124, 28, onDark(18), "さいこうLvへ").at(-62, -14);
  inner.define();
  SymbolBuilder top("TopRankButtonClip", 18);
  auto topBody = top.child("mc", "MainTopRankInner");
  // The way out starts on the frame after the stop at 14, so playing on from there closes the
  // button.
  ArtKit::popOut(ArtKit::popIn(topBody, 3, 9, 14), 15, 18);
  top.child("dummy", DummyMC::kSymbol).scale(1.32, 0.44);
  top.define();
  // None of the shared script sets fits: this clip needs a hit box, a hidden rest, a stop while
  // open and a return to rest after closing.
  ArtKit::registerScripted(library, "TopRankButtonClip", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      // The hit box is set up on frame 1, in the same script that then leaves for the rest at 2.
      ArtKit::useHitBox(c);
      c.gotoAndStop(2);
    });
    ArtKit::hiddenRestAt(c, 2);
    ArtKit::stopAt(c, 14);
    // Back to the hidden rest after closing, so the button can be opened again from frame 3.
    ArtKit::goToAndStopAt(c, 18, 2);
  });
}

}  // namespace mellowcap
