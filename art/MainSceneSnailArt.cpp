// The snail that eats what the player gives it, its ticket balloon and the give-back button.
#include "art/MainSceneArt.h"

#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "game/clips/DummyMC.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// ---- The snail -------------------------------------------------------------------------------

void MainSceneArt::drawSnail(Shape& s, bool mouthOpen, bool asleep) {
  // Body.
  s.moveTo(-70, 34).curveTo(-66, 10, -40, 14, -30, 20).lineTo(50, 24).curveTo(70, 26, 72, 44, 54, 46);
  s.lineTo(-60, 46).curveTo(-74, 46, -76, 38, -70, 34).closePath();
  // The gradient spans y 10 to 46, from the top of the body's back to its flat sole.
  s.endPath(Fill::linear(0, 10, 0, 46, {{0, 0xF6D7A7, 1}, {1, 0xE0B27A, 1}}), Stroke{3, P::PANEL_BORDER});
  // Head and feelers.
  s.ellipse(-56, 6, 22, 24, Fill::solid(0xF6D7A7), Stroke{3, P::PANEL_BORDER});
  s.line(-64, -14, -72, -40, Stroke{3, P::PANEL_BORDER});
  s.line(-50, -14, -46, -42, Stroke{3, P::PANEL_BORDER});
  s.circle(-72, -42, 5, Fill::solid(P::TEXT_ON_PAPER));
  s.circle(-46, -44, 5, Fill::solid(P::TEXT_ON_PAPER));
  // The closed eyes are dashes 8 long, centred on the same points as the open ones, (-62, 2) and
  // (-48, 2), so the face does not shift between the poses.
  if (asleep) {
    s.line(-66, 2, -58, 2, Stroke{2.5, P::TEXT_ON_PAPER});
    s.line(-52, 2, -44, 2, Stroke{2.5, P::TEXT_ON_PAPER});
  } else {
    s.circle(-62, 2, 3.5, Fill::solid(P::TEXT_ON_PAPER));
    s.circle(-48, 2, 3.5, Fill::solid(P::TEXT_ON_PAPER));
  }
  // The mouth is chosen apart from the eyes, and both forms are centred on x -55.
  if (mouthOpen) {
    s.ellipse(-55, 16, 8, 7, Fill::solid(0x7A2E2B));
  } else {
    s.moveTo(-60, 14).curveTo(-57, 18, -53, 18, -50, 14).endPath(Fill::none(), Stroke{2.5, P::TEXT_ON_PAPER});
  }
  s.circle(-68, 12, 4, Fill::solid(0xF29C9C, 0.7));
  // Shell: a spiral of soft browns.
  s.circle(10, -8, 44, Fill::radial(0, -18, 50, {{0, 0xE8A25A, 1}, {1, 0xB5681A, 1}}), Stroke{3.5, P::PANEL_BORDER});
  // The spiral starts at the shell's centre (10, -8) and winds outwards, ending about 39 away,
  // inside the radius of 44. It has to follow the shell's disc, which would otherwise cover it.
  s.moveTo(10, -8).curveTo(30, -8, 30, -34, 8, -34).curveTo(-18, -34, -20, 4, 6, 12).curveTo(40, 20, 52, -24, 26, -44);
  s.endPath(Fill::none(), Stroke{4, P::darken(0xB5681A, 0.25)});
  s.ellipse(-6, -36, 10, 5, Fill::solid(P::WHITE, 0.35));
}

void MainSceneArt::defineSnail(Library& library) {
  // "stay" 1, "eat" 2, "eat2" 3 to 34 (chewing, back to "stay"), "sleep" 35.
  SymbolBuilder snail("SnailBin", 35);
  // The return from chewing looks up "stay" by name, so the labels and the frame ranges below must
  // be changed together.
  snail.label("stay", 1).label("eat", 2).label("eat2", 3).label("sleep", 35);
  // The four drawings take frames 1, 2, 3 to 34 and 35. They neither overlap nor leave a gap, so
  // exactly one snail shows on each frame.
  snail.shape("stay", [](Shape& s) { drawSnail(s, false, false); }).frames(1, 1);
  snail.shape("eat", [](Shape& s) { drawSnail(s, true, false); }).frames(2, 2);
  // Chewing reuses the closed-mouth drawing and moves only by squash and stretch: 0.94 high and
  // 1.04 wide at frame 8, the reverse at 14, then smaller swings. It is back at 1 by frame 34, so
  // the change to "stay" makes no jump.
  snail.shape("chew", [](Shape& s) { drawSnail(s, false, false); })
      .frames(3, 34)
      .key(8, [](ChildState& st) { st.scaleY = 0.94; st.scaleX = 1.04; })
      .key(14, [](ChildState& st) { st.scaleY = 1.04; st.scaleX = 0.97; })
      .key(20, [](ChildState& st) { st.scaleY = 0.95; st.scaleX = 1.03; })
      .key(26, [](ChildState& st) { st.scaleY = 1.02; st.scaleX = 0.99; })
      .key(34, [](ChildState& st) { st.scaleY = 1; st.scaleX = 1; });
  snail.shape("sleep", [](Shape& s) {
         drawSnail(s, false, true);
         s.moveTo(-92, -58).lineTo(-80, -58).lineTo(-92, -46).lineTo(-80, -46).endPath(Fill::none(), Stroke{2.5, P::TEXT_MUTED});
       })
      .frames(35, 35);
  // Two boxes of different size and place: this one is wider and shifted 6 to the left. The script
  // on frame 1 hides "dummy2" itself.
  snail.child("dummy", DummyMC::kSymbol).at(-6, 0).scale(1.5, 1.0);
  snail.child("dummy2", DummyMC::kSymbol).at(0, 0).scale(1.2, 0.9);
  snail.define();
  ArtKit::registerScripted(library, "SnailBin", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      ArtKit::useHitBox(c);
      if (auto box = c.getChildByName("dummy2")) box->visible = false;
      c.stop();
    });
    // The clip halts here with its mouth open, so play does not run on into the chewing; the owner
    // has to send it to "eat2".
    ArtKit::stopAt(c, 2);
    // No script stops frames 3 to 33, so chewing started at "eat2" plays through to here and then
    // ends at rest by itself.
    c.addFrameScript(34, [&c] { c.gotoAndStop("stay"); });
    // Nothing here leads out of sleep; the snail stays on this frame until it is sent elsewhere.
    ArtKit::stopAt(c, 35);
  });

  // Its balloon: the inner picture 1 the feeding count, 2 a ticket is ready, 3 the board is
  // stuck.
  SymbolBuilder inner("SnailTicketBubbleClip", 3);
  inner.shape("art", [](Shape& s) {
    s.roundRect(-70, -34, 140, 60, 20, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.polygon({{10, 24}, {26, 24}, {20, 40}}, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    // The tail's outline crosses the panel's lower edge at y 26. This borderless patch, from y 21
    // to 26, paints over the lines between them so that panel and tail read as one.
    s.rect(11, 21, 14, 5, Fill::solid(P::PANEL_PAPER));
  });
  // The count is right-aligned up to x -6 and the maximum starts at -4, so the pair meets in the
  // same place however many digits the count has.
  inner.text("ticketGomiNumText", 60, 30, ArtKit::onPaper(24, TextFormat::Align::Right), "0").at(-66, -20).frames(1, 1);
  inner.text("ticketGomiMaxText", 70, 30, ArtKit::onPaper(20, TextFormat::Align::Left), " / 40").at(-4, -18).frames(1, 1);
  inner.shape("ticket", [](Shape& s) {
         s.roundRect(-40, -20, 48, 30, 5, Fill::solid(P::MONEY_GOLD), Stroke{2.5, P::GOLD_DARK});
         s.circle(-16, -5, 6, Fill::solid(P::BUTTON_VIDEO));
       })
      .frames(2, 2);
  inner.text("get", 70, 28, ArtKit::onPaper(20, TextFormat::Align::Left), "ゲット").at(12, -18).frames(2, 2);
  inner.text("stuck", 132, 28, ArtKit::onPaper(18), "たべさせてね").at(-66, -18).frames(3, 3);
  inner.child("dummy", DummyMC::kSymbol).scale(1.4, 0.6);
  inner.define();
  ArtKit::registerScripted(library, "SnailTicketBubbleClip", buttonScripts(true));

  SymbolBuilder balloon("MainGomiFukidashi", 12);
  auto snailBalloonBody = balloon.child("fukidashi", "SnailTicketBubbleClip");
  // The last key, 12, is also the balloon's length and the number given to openScripts below; a
  // longer opening means changing all three.
  ArtKit::popIn(snailBalloonBody, 3, 8, 12);
  balloon.define();
  ArtKit::registerScripted(library, "MainGomiFukidashi", openScripts(12));

  // The give-back button: frame 1 ready, 2 no tile free.
  SymbolBuilder cancel("MainGomiCancelButton", 2);
  cancel.shape("art", [](Shape& s) {
        roundButton(s, 30, P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER);
        // The shaft arches over from the right and ends at (-12, -2), just inside the arrowhead,
        // whose flat top is at y -4. The head thus hides the line's end.
        s.moveTo(10, -6).curveTo(10, -18, -12, -18, -12, -2).endPath(Fill::none(), Stroke{4, P::WHITE});
        s.polygon({{-20, -4}, {-4, -4}, {-12, 8}}, Fill::solid(P::WHITE));
      })
      .key(2, ArtKit::fadedTo(0.45), false);
  cancel.define();
  // Both frames stop, so the button keeps the look its owner picked and does not flip between
  // ready and faded.
  ArtKit::registerStops(library, "MainGomiCancelButton", {1, 2});
}

}  // namespace mellowcap
