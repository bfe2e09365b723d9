// The main screen's layout: the layer markers, the small symbols its parts share (the "!" badge,
// the lineup's speech bubble), the spray mist and the skip button, and the scene symbol that puts
// every part in its place. The screen's shared type, drawing and frame-script shapes are here too.
#include "art/MainSceneArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "game/clips/StageClip.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "game/figures/OrderChara.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// ---- Type ------------------------------------------------------------------------------------

platform::TextFormat MainSceneArt::onDark(double size, Align align, uint32_t color) {
  // Only the colour is the caller's choice; the outline and its width stay those of the
  // dark-background style.
  return ArtKit::type(size, {color, P::TEXT_DARK_BACKGROUND.outline, P::TEXT_DARK_BACKGROUND.outlineWidth}, align);
}

// ---- Drawing ---------------------------------------------------------------------------------

void MainSceneArt::roundButton(Shape& s, double r, uint32_t fill, uint32_t border) {
  // The shadow goes down first, so the face covers all of it but the strip that its offset pushes
  // out below.
  s.circle(0, P::SHADOW_OFFSET_Y, r, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
  s.circle(0, 0, r, Fill::linear(0, -r, 0, r, {{0, P::lighten(fill, 0.25), 1}, {1, fill, 1}}),
           Stroke{P::BUTTON_BORDER_WIDTH, border});
  s.ellipse(0, -r * 0.55, r * 0.6, r * 0.22, Fill::solid(P::WHITE, 0.3));
}

void MainSceneArt::pill(Shape& s, double w, double h, uint32_t fill, uint32_t border) {
  // A corner radius of half the height turns both ends into half circles, which needs w to be at
  // least h: a pill of 150 × 56 gets a radius of 28.
  s.roundRect(-w / 2, -h / 2 + P::SHADOW_OFFSET_Y, w, h, h / 2, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
  s.roundRect(-w / 2, -h / 2, w, h, h / 2, Fill::linear(0, -h / 2, 0, h / 2, {{0, P::lighten(fill, 0.2), 1}, {1, fill, 1}}),
              Stroke{P::BUTTON_BORDER_WIDTH, border});
  // The highlight is inset by 12 at each side, so w has to be greater than 24. For 150 × 56 it is
  // 126 wide and 15.68 high, and its radius of 7.84 rounds its ends fully too.
  s.roundRect(-w / 2 + 12, -h / 2 + 5, w - 24, h * 0.28, h * 0.14, Fill::solid(P::WHITE, 0.3));
}

void MainSceneArt::star(Shape& s, double cx, double cy, double outer, double inner, uint32_t fill, uint32_t border) {
  s.polygon(ArtKit::star(outer, inner, 5, 0, cx, cy), Fill::solid(fill), Stroke{2.5, border});
}

void MainSceneArt::sparkle(Shape& s, double cx, double cy, double size, double alpha) {
  // Four curves run from tip to tip, starting at the top. Both control points of a curve are the
  // same point near the centre, which pulls the sides inward. With size 10 the first goes from
  // (cx, cy - 10) to (cx + 10, cy) by way of (cx + 1.5, cy - 1.5).
  s.moveTo(cx, cy - size).curveTo(cx + size * 0.15, cy - size * 0.15, cx + size * 0.15, cy - size * 0.15, cx + size, cy);
  s.curveTo(cx + size * 0.15, cy + size * 0.15, cx + size * 0.15, cy + size * 0.15, cx, cy + size);
  s.curveTo(cx - size * 0.15, cy + size * 0.15, cx - size * 0.15, cy + size * 0.15, cx - size, cy);
  s.curveTo(cx - size * 0.15, cy - size * 0.15, cx - size * 0.15, cy - size * 0.15, cx, cy - size);
  s.closePath().endPath(Fill::solid(P::WHITE, alpha));
}

// ---- Frame scripts ---------------------------------------------------------------------------

ArtKit::Scripts MainSceneArt::buttonScripts(bool stops) {
  // The flag is captured by value because the returned function runs later, for each instance
  // made, when this call is long over.
  return [stops](Clip& c) {
    c.addFrameScript(1, [&c, stops] {
      ArtKit::useHitBox(c);
      // Without the stop the timeline plays on and loops, which a button with an idle animation
      // needs. With it, the frames are states that the owner chooses.
      if (stops) c.stop();
    });
  };
}

ArtKit::Scripts MainSceneArt::popInScripts(int openStop) {
  return [openStop](Clip& c) {
    // Frame 1 is only passed through: the clip goes straight to its rest at 2. The owner plays it
    // from there, and it halts at `openStop`.
    ArtKit::goToAndStopAt(c, 1, 2);
    ArtKit::hiddenRestAt(c, 2);
    ArtKit::stopAt(c, openStop);
  };
}

ArtKit::Scripts MainSceneArt::effectScripts(int last) {
  return [last](Clip& c) {
    // Nothing hides the clip at frame 2 here, so its artwork must be transparent there itself. The
    // script at `last` sends it back to 2, ready to be played again; `last` therefore has to be
    // the symbol's final frame.
    ArtKit::goToAndStopAt(c, 1, 2);
    ArtKit::stopAt(c, 2);
    ArtKit::goToAndStopAt(c, last, 2);
  };
}

ArtKit::Scripts MainSceneArt::openScripts(int openStop) {
  return [openStop](Clip& c) {
    // Unlike the effect scripts there is no way back to 2 here: once the clip halts at `openStop`,
    // closing it is up to the owner.
    ArtKit::goToAndStopAt(c, 1, 2);
    ArtKit::stopAt(c, 2);
    ArtKit::stopAt(c, openStop);
  };
}


// ---- Small shared symbols --------------------------------------------------------------------

void MainSceneArt::defineBadge() {
  // The "!" badge: a red circle that gently pulses over 65 frames and loops.
  SymbolBuilder badge("MainBikkuri", 65);
  // The swell peaks on frame 12 and is over by 22; the 43 frames held up to 65 are the pause
  // between two beats. No stop is registered, so the beat repeats by itself.
  badge.shape("art", [](Shape& s) {
         s.circle(0, 2, 15, Fill::solid(P::BLACK, 0.25));
         s.circle(0, 0, 15, Fill::solid(P::BADGE_RED), Stroke{3, P::WHITE});
         s.roundRect(-2.5, -9, 5, 11, 2.5, Fill::solid(P::WHITE));
         s.circle(0, 6.5, 2.8, Fill::solid(P::WHITE));
       })
      .key(12, ArtKit::scaledTo(1.18, 1.18))
      .key(22, ArtKit::scaledTo(1, 1))
      .hold(65);
  badge.define();
}

void MainSceneArt::defineMarker(Library& library) {
  // The marker draws nothing. Its use lies in the place it takes among the scene's children.
  SymbolBuilder marker("MainLayerMarker", 1);
  marker.define();
  (void)library;
}

// A speech bubble of the lineup and of the visitor: rests hidden at 2, pops in from 3, holds,
// and goes back to rest at its last frame.
void MainSceneArt::defineCharaBubble(Library& library) {
  SymbolBuilder inner("MainCharaBubbleInner", 1);
  inner.shape("art", [](Shape& s) {
    s.roundRect(-110, -42, 220, 70, 22, Fill::solid(P::BLACK, 0.2));
    s.roundRect(-110, -48, 220, 70, 22, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    // The tail's fill covers the body's border where the two meet, and the strip drawn next covers
    // the tail's own top border at y = 20. In this order the two read as one outline.
    s.polygon({{-10, 20}, {10, 20}, {0, 36}}, Fill::solid(P::PANEL_PAPER), Stroke{3, P::PANEL_BORDER});
    s.rect(-9, 18, 18, 4, Fill::solid(P::PANEL_PAPER));
  });
  inner.text("fukidashiText", 204, 56, ArtKit::onPaper(P::TYPE_SMALL), "", true, true).at(-102, -42);
  inner.define();

  SymbolBuilder bubble("MainCharaBubble", 60);
  // The body stands well above the bubble's origin, so that the bubble placed over a character
  // points down at its cap and leaves its face in sight.
  auto bubbleBody = bubble.child("mc", "MainCharaBubbleInner").at(0, -52);
  // The bubble comes in over frames 3 to 11, stands until 52 and is gone by 60. That last frame
  // must match both the symbol's length and the number given to `effectScripts` below.
  ArtKit::popOut(ArtKit::popIn(bubbleBody, 3, 8, 11), 52, 60);
  bubble.define();
  ArtKit::registerScripted(library, "MainCharaBubble", effectScripts(60));
}

// ---- The spray mist and the skip button ------------------------------------------------------

void MainSceneArt::defineMistAndSkip(Library& library) {
  SymbolBuilder mist("MainKiriMC", 30);
  for (int i = 0; i < 6; ++i) {
    // The six puffs fan out evenly to -150, -90, -30, 30, 90 and 150. The outer ones also rise
    // higher: by frame 12 they are at y = -305, the inner two at -269.
    const double dx = (i - 2.5) * 60;
    mist.shape("puff" + std::to_string(i), [](Shape& s) {
          // The edge fades to nothing, so overlapping puffs blend into one cloud without visible
          // rims.
          s.circle(0, 0, 46, Fill::radial(0, 0, 46, {{0, P::WHITE, 0.85}, {1, 0xCFEFFF, 0}}));
        })
        .at(0, 0)
        .scale(0.3)
        .alpha(0)
        .key(3, ArtKit::fadedTo(0), true)
        .key(12, [dx](ChildState& st) {
          st.x = dx;
          st.y = -260 - std::abs(dx) * 0.3;
          st.scaleX = st.scaleY = 1.6;
          st.alpha = 0.9;
        })
        .key(30, [dx](ChildState& st) {
          st.x = dx * 1.4;
          st.y = -420;
          st.scaleX = st.scaleY = 2.6;
          st.alpha = 0;
        });
  }
  mist.define();
  ArtKit::registerScripted(library, "MainKiriMC", effectScripts(30));

  SymbolBuilder skip("MainOpeningSkipButton", 1);
  skip.shape("art", [](Shape& s) { pill(s, 150, 56, P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER); });
  skip.text("label", 140, 34, onDark(24), "スキップ").at(-70, -17);
  skip.define();
}

// ---- The scene -------------------------------------------------------------------------------

void MainSceneArt::defineScene(Library& library) {
  // The shared badge and marker come first and the scene symbol last, after the parts it places by
  // name.
  defineBadge();
  defineMarker(library);
  defineBackground(library);
  defineMoss();
  defineCharaBubble(library);
  defineHeader(library);
  defineFooter(library);
  defineSideButtons(library);
  defineSpawnButton(library);
  defineSnail(library);
  defineMistAndSkip(library);

  auto marker = [](SymbolBuilder& scene, const char* name) { scene.child(name, "MainLayerMarker"); };

  // Children are stacked in the order they are added, so moving a line below changes what covers
  // what. The hit region comes first and lies under everything else.
  SymbolBuilder scene("MainScene", 1);
  // The scene's own hit region over the whole visible area: a carried piece stays carried
  // wherever the finger goes on the screen.
  scene.shape("hitRegion", [](Shape& s) { s.rect(-640, -560, 1920, 2240, Fill::solid(P::BLACK, 0)); });
  scene.child("haikei", "MainHaikei");
  marker(scene, "layerCellDummy");
  scene.child("koke", "MainKoke");
  marker(scene, "layerMapDummy");
  marker(scene, "layerKinokoMergeMCDummy");
  // Each character stands 76 to the right of and 23 below the one before: the first at (278, 309),
  // the fifth at (582, 401). The speech bubbles further down repeat these steps, so both loops
  // have to change together.
  for (int i = 1; i <= 5; ++i) {
    scene.custom("chara" + std::to_string(i), [] { return StageClip::create<Chara>(); })
        .at(278 + (i - 1) * 76, 309 + (i - 1) * 23)
        .scale(0.8);
  }
  // The visitor starts hidden and left of x = 0, while its bubble below already has its place at x
  // = 164.
  scene.custom("orderChara", [] { return StageClip::create<OrderChara>(); }).at(-58, 307).hidden();
  scene.child("gomi", "SnailBin").at(548, 882);
  scene.custom("kinokoGomi1", [] { return StageClip::create<Kinoko>(); }).at(478, 904).scale(0.4);
  scene.custom("kinokoGomiOchiru", [] { return StageClip::create<KinokoGomiOchiru>(); }).at(556, 870).scale(0.5);
  scene.child("gomiCancelButton", "MainGomiCancelButton").at(452, 900);
  // Added after the cancel button and almost at the same point, so this piece is drawn on top of
  // it.
  scene.custom("kinokoGomi2", [] { return StageClip::create<Kinoko>(); }).at(452, 896).scale(0.45);
  scene.child("spoButton", "DropperButtonClip").at(74, 492);
  scene.child("zukanButton", "MainZukanButton").at(580, 250);
  scene.child("header", "MainHeader").at(320, 0);
  scene.child("feverButton", "FeverButtonClip").at(64, 262);
  // Placed hidden like its rest frame: shown, the empty offer would take the fever button's taps.
  scene.child("feverDougaButton", "FeverVideoButtonClip").at(64, 266).hidden();
  scene.child("footer", "MainFooter");
  scene.child("kinokoSyutsugenButton", "SpawnButtonClip").at(486, 1040);
  // The shortcut sits 82 above the spawn button. Its pill ends at y = 980 and the button's plate
  // begins at 988, which leaves a gap of 8.
  scene.child("kinokoSyutsugenRankMaxButton", "TopRankButtonClip").at(486, 958);
  for (int i = 1; i <= 5; ++i) {
    scene.child("charaFukidashi" + std::to_string(i), "MainCharaBubble").at(278 + (i - 1) * 76, 230 + (i - 1) * 23);
  }
  scene.child("orderCharaFukidashi", "MainCharaBubble").at(164, 300);
  scene.child("gomiFukidashi", "MainGomiFukidashi").at(540, 800);
  marker(scene, "layerKinokoTempDummy");
  marker(scene, "layerOrderBoxDummy");
  marker(scene, "layerWindowKeyDummy");
  scene.child("kiriMC", "MainKiriMC").at(320, 1000);
  marker(scene, "layerKiriDummy");
  marker(scene, "layerFeverDummy");
  marker(scene, "layerComboDummy");
  marker(scene, "layerEnsyutsuDummy");
  marker(scene, "layerPopDummy");
  // Added last, so that it stays above the layer markers and whatever is placed at their depth.
  scene.child("openingSkipButton", "MainOpeningSkipButton").at(540, 190);
  scene.define();
}

namespace {

// This one registration covers the whole screen: the background and footer sources register
// nothing of their own and are reached through `defineScene`.
const platform::art::Library::Registration registration(MainSceneArt::defineScene);

}  // namespace

}  // namespace mellowcap
