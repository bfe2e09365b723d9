// The buttons beside the board: the fever button and its video offer, the book button and the
// dropper.
#include "art/MainSceneArt.h"

#include <cmath>
#include <memory>
#include <numbers>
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

// ---- Buttons beside the board ----------------------------------------------------------------

void MainSceneArt::defineSideButtons(Library& library) {
  // The fever button: rests at 2, pops in from 3 (stopping at 14).
  SymbolBuilder ring("MainFeverWaku", 2);
  ring.shape("ready", [](Shape& s) {
         s.circle(0, 0, 50, Fill::none(), Stroke{6, P::FEVER_MAGENTA});
       })
      .frames(1, 1);
  ring.shape("waiting", [](Shape& s) { s.circle(0, 0, 50, Fill::none(), Stroke{6, P::DISABLED}); }).frames(2, 2);
  ring.define();
  ArtKit::registerStops(library, "MainFeverWaku", {1});

  SymbolBuilder mc("MainFeverButtonInner", 24);
  mc.shape("plate", [](Shape& s) {
    s.circle(0, P::SHADOW_OFFSET_Y, 48, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.circle(0, 0, 48, Fill::linear(-48, -48, 48, 48, {{0, P::FEVER_MAGENTA, 1}, {1, P::FEVER_ORANGE, 1}}), Stroke{4, 0x9C2A6E});
  });
  mc.shape("hikari", [](Shape& s) {
       for (int i = 0; i < 4; ++i) sparkle(s, 30 * std::cos(i * std::numbers::pi / 2 + 0.6), 30 * std::sin(i * std::numbers::pi / 2 + 0.6), 8);
     })
      .key(12, [](ChildState& st) { st.rotation = 45; st.alpha = 0.5; })
      .key(24, [](ChildState& st) { st.rotation = 90; st.alpha = 1; });
  mc.child("waku", "MainFeverWaku");
  mc.text("fever", 110, 30, onDark(20), "フィーバー").at(-55, -15);
  // The wait's caption and countdown show while a fever is waited for.
  mc.text("nokoriText", 90, 24, onDark(15), "あと").at(-45, -30).hidden();
  mc.text("feverIntervalText", 100, 30, onDark(20), "").at(-50, 4).hidden();
  mc.define();
  ArtKit::registerStops(library, "MainFeverButtonInner", {1});

  SymbolBuilder fever("FeverButtonClip", 14);
  // At rest (frame 2) the button stands as it is; the opening run pops it in again.
  fever.child("mc", "MainFeverButtonInner")
      .hold(2)
      .key(3, ArtKit::look(0.6, 0), false)
      .key(9, ArtKit::look(1.06, 1))
      .key(14, ArtKit::scaledTo(1, 1));
  fever.child("dummy", DummyMC::kSymbol);
  fever.define();
  ArtKit::registerScripted(library, "FeverButtonClip", [](Clip& c) {
    c.addFrameScript(1, [&c] {
      ArtKit::useHitBox(c);
      c.gotoAndStop(2);
    });
    ArtKit::stopAt(c, 2);
    ArtKit::stopAt(c, 14);
  });

  // The video offer under the fever button: hidden at 2, in from 3 (light from 18, stops at 24),
  // out from 25, back to the hidden rest at 46. The clip stands on the fever button's centre;
  // its pill hangs from the button's lower rim so that the button's name and countdown stay
  // in sight.
  constexpr double pillY = 62;
  SymbolBuilder video("FeverVideoButtonClip", 46);
  auto videoArt = video.shape("art", [](Shape& s) {
         pill(s, 112, 44, P::BUTTON_VIDEO, P::BUTTON_VIDEO_BORDER);
         s.polygon({{-42, -9}, {-42, 9}, {-28, 0}}, Fill::solid(P::WHITE));
       }).at(0, pillY);
  ArtKit::popOut(ArtKit::popIn(videoArt, 3, 10, 14), 25, 34);
  video.text("caption", 80, 26, onDark(17), "すぐに！").at(-26, pillY - 13).alpha(0)
      .key(3, ArtKit::fadedTo(0), true)
      .key(10, ArtKit::fadedTo(1))
      .hold(25)
      .key(34, ArtKit::fadedTo(0));
  video.shape("h1", [](Shape& s) { s.roundRect(-56, -22, 112, 44, 22, Fill::solid(P::WHITE, 0.35)); }).at(0, pillY);
  video.define();
  ArtKit::registerScripted(library, "FeverVideoButtonClip", [](Clip& c) {
    auto h1Visible = [&c](bool on) {
      if (auto h1 = c.getChildByName("h1")) h1->visible = on;
    };
    ArtKit::goToAndStopAt(c, 1, 2);
    c.addFrameScript(2, [&c, h1Visible] {
      c.stop();
      c.visible = false;
      h1Visible(false);
    });
    c.addFrameScript(18, [h1Visible] { h1Visible(true); });
    ArtKit::stopAt(c, 24);
    c.addFrameScript(25, [h1Visible] { h1Visible(false); });
    ArtKit::goToAndStopAt(c, 46, 2);
  });

  // The book (encyclopedia) button.
  SymbolBuilder zukan("MainZukanButton", 1);
  zukan.shape("art", [](Shape& s) {
    roundButton(s, 44, P::PANEL_PAPER, P::PANEL_BORDER);
    s.roundRect(-20, -24, 40, 40, 5, Fill::solid(0xC0504D), Stroke{2.5, 0x7A2E2B});
    s.rect(-14, -19, 28, 30, Fill::solid(P::PANEL_PAPER));
    s.line(0, -19, 0, 11, Stroke{2, 0x7A2E2B});
  });
  zukan.text("caption", 96, 26, ArtKit::onPaper(17), "ずかん").at(-48, 16);
  zukan.child("bikkuri", "MainBikkuri").at(32, -32);
  zukan.define();

  // The dropper: frame 1 ready, 2 cooling down, 3 not yet open.
  SymbolBuilder icon("MainSpoQueueIcon", 5);
  icon.shape("drop", [](Shape& s) {
        s.moveTo(0, -16).curveTo(12, 0, 12, 14, 0, 14).curveTo(-12, 14, -12, 0, 0, -16).closePath();
        s.endPath(Fill::solid(0x8FD3F5), Stroke{2.5, P::BUTTON_VIDEO_BORDER});
      })
      .key(2, ArtKit::scaledTo(1.15, 1.15), false)
      .key(3, ArtKit::scaledTo(1.3, 1.3), false)
      .key(4, [](ChildState& st) { st.visible = false; }, false);
  icon.shape("ticket", [](Shape& s) {
        s.roundRect(-15, -10, 30, 20, 4, Fill::solid(P::MONEY_GOLD), Stroke{2.5, P::GOLD_DARK});
      })
      .frames(4, 4);
  icon.shape("empty", [](Shape& s) { s.circle(0, 0, 10, Fill::none(), Stroke{2.5, P::DISABLED}); }).frames(5, 5);
  icon.define();
  ArtKit::registerStops(library, "MainSpoQueueIcon", {1});

  SymbolBuilder spo("DropperButtonClip", 3);
  spo.shape("plate", [](Shape& s) { roundButton(s, 50, P::PANEL_PAPER, P::PANEL_BORDER); })
      .key(2, ArtKit::fadedTo(0.8), false)
      .key(3, [](ChildState& st) { st.visible = false; }, false);
  spo.shape("locked", [](Shape& s) {
       roundButton(s, 50, P::DISABLED, P::DISABLED_BORDER);
       s.roundRect(-13, -6, 26, 22, 4, Fill::solid(P::TEXT_MUTED));
       s.moveTo(-9, -6).curveTo(-9, -22, 9, -22, 9, -6).endPath(Fill::none(), Stroke{4, P::TEXT_MUTED});
     })
      .hidden()
      .key(3, [](ChildState& st) { st.visible = true; }, false);
  spo.custom("spo0", [] {
       // The dropper's own item icon once it is drawn; the queue icon until then.
       auto& library = Library::shared();
       const bool own = library.hasClass("Spo0") || library.hasSymbol("Spo0");
       return std::static_pointer_cast<platform::DisplayObject>(library.createClip(own ? "Spo0" : "MainSpoQueueIcon"));
     })
      // The item is drawn round its drop box's centre, (20, 30) of its own space.
      .at(-18, -29)
      .scale(0.9);
  spo.child("spo1", "MainSpoQueueIcon").at(-22, 30).scale(0.7);
  spo.child("spo2", "MainSpoQueueIcon").at(0, 34).scale(0.7);
  spo.child("spo3", "MainSpoQueueIcon").at(22, 30).scale(0.7);
  spo.text("spoKaifukuAtoText", 80, 22, ArtKit::onPaper(15), "あと").at(-40, -34);
  spo.text("spoKaifukuTimeText", 90, 28, ArtKit::onPaper(20), "5:00").at(-45, -16);
  spo.text("caption", 110, 26, onDark(17), "スポイト").at(-55, 40);
  spo.child("dummy", DummyMC::kSymbol).scale(1);
  spo.define();
  ArtKit::registerScripted(library, "DropperButtonClip", buttonScripts(true));
}

}  // namespace mellowcap
