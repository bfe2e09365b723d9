// The tutorials' clips: the pointing finger, the caption and the dimming layer.
#include <cmath>
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "game/clips/Moji.h"
#include "game/clips/TutorialHaikei1.h"
#include "game/clips/Yubi1.h"
#include "game/clips/Yubi2.h"
#include "game/popups/KinokoSyutsugenPop.h"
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

constexpr uint32_t kSkin = 0xFFF1E0;

// The spawn window's buy row on the stage: the price on the left, the unlock button on the right.
constexpr double kLitRowY = KinokoSyutsugenPop::POP_STAGE_Y + KinokoSyutsugenPop::BUY_ROW_Y;
constexpr double kLitLeft = KinokoSyutsugenPop::POP_STAGE_X - 170, kLitRight = KinokoSyutsugenPop::POP_STAGE_X + 270;
constexpr double kLitTop = kLitRowY - 46, kLitBottom = kLitRowY + 48, kLitRadius = 18;
constexpr uint32_t kSkinLine = 0x8A5A2B;

// A cartoon hand pointing up and to the left, the fingertip at (-34, -24).
void drawHand(Shape& s) {
  // The raised finger.
  s.moveTo(-42, -16).curveTo(-46, -30, -30, -38, -22, -28).lineTo(2, -6).lineTo(-12, 10).closePath();
  s.endPath(Fill::solid(kSkin), Stroke{3, kSkinLine});
  // The palm with the curled fingers.
  s.moveTo(-12, 4).curveTo(-20, 16, -10, 34, 8, 40).curveTo(26, 46, 44, 34, 44, 18)
      .curveTo(44, 4, 34, -6, 22, -8).curveTo(12, -10, 2, -8, -6, -2).closePath();
  s.endPath(Fill::solid(kSkin), Stroke{3, kSkinLine});
  s.moveTo(6, 6).curveTo(12, 10, 14, 16, 12, 22).endPath(Fill::none(), Stroke{2.5, kSkinLine, 0.8});
  s.moveTo(18, 2).curveTo(24, 8, 26, 14, 24, 20).endPath(Fill::none(), Stroke{2.5, kSkinLine, 0.8});
  // The cuff.
  s.moveTo(30, 36).lineTo(46, 22).lineTo(60, 36).lineTo(44, 52).closePath();
  s.endPath(Fill::solid(Palette::BUTTON_VIDEO), Stroke{3, Palette::BUTTON_VIDEO_BORDER});
}

// Where a finger's hand stands in its clip: turned by `rotation` degrees about the hand's
// origin and moved by (x, y), so that the fingertip lies at (tipX, tipY).
struct FingerPose {
  double x, y, rotation;
  double tipX, tipY;
};

// The merge tutorial's finger points up and to the left, as drawn, onto the pieces it glides
// over.
constexpr FingerPose kPointUpLeft{0, 0, 0, -34, -24};
// The sprayer tutorial's finger stands below its caption and points down onto the sprayer, the
// fingertip 126 below and 37 left of the clip's origin.
constexpr FingerPose kPointDown{-28, 85, -113, -37, 126};

void defineFinger(const char* name, const FingerPose& pose) {
  // Frame 1: still. 2 to 24: the finger presses in, a ripple spreads from the fingertip, and the
  // hand lifts back. The press moves the hand 7 along the way the finger points.
  const double length = std::hypot(pose.tipX - pose.x, pose.tipY - pose.y);
  const double pressX = pose.x + 7 * (pose.tipX - pose.x) / length;
  const double pressY = pose.y + 7 * (pose.tipY - pose.y) / length;
  SymbolBuilder finger(name, 24);
  finger.shape("ripple", [](Shape& s) { s.circle(0, 0, 22, Fill::solid(0xFFFFFF, 0.25), Stroke{4, 0xFFFFFF, 0.9}); })
      .frames(8, 20)
      .at(pose.tipX, pose.tipY)
      .scale(0.3)
      .key(20, ArtKit::look(1.8, 0));
  finger.shape("hand", drawHand)
      .at(pose.x, pose.y)
      .rotation(pose.rotation)
      .hold(2)
      .key(8, [&pose, pressX, pressY](ChildState& st) {
        st.x = pressX;
        st.y = pressY;
        st.scaleX = st.scaleY = 0.92;
      })
      .hold(12)
      .key(20, [&pose](ChildState& st) {
        st.x = pose.x;
        st.y = pose.y;
        st.scaleX = st.scaleY = 1;
      })
      .hold(24);
  finger.define();
}

void defineTutorialArt(Library& library) {
  defineFinger(Yubi1::kSymbol, kPointUpLeft);
  library.registerClass<Yubi1>(Yubi1::kSymbol);
  defineFinger(Yubi2::kSymbol, kPointDown);
  library.registerClass<Yubi2>(Yubi2::kSymbol);

  // A speech-bubble caption that bounces gently while it is shown.
  SymbolBuilder caption(Moji::kSymbol, 24);
  caption.shape("bubble", [](Shape& s) {
        s.roundRect(-150, -34 + 5, 300, 68, 34, Fill::solid(0x000000, 0.22));
        s.roundRect(-150, -34, 300, 68, 34, Fill::solid(Palette::PANEL_PAPER), Stroke{4, Palette::PANEL_BORDER});
        s.polygon({{-14, 32}, {14, 32}, {0, 50}}, Fill::solid(Palette::PANEL_PAPER), Stroke{0});
        s.moveTo(-14, 34).lineTo(0, 50).lineTo(14, 34).endPath(Fill::none(), Stroke{4, Palette::PANEL_BORDER});
      })
      .hold(2)
      .key(12, ArtKit::movedToY(-8))
      .key(24, ArtKit::movedToY(0));
  platform::TextFormat words = ArtKit::labelFormat(28, Palette::TEXT_ON_PAPER, 0);
  words.outlineWidth = 0;
  caption.text("words", 280, 40, words, "ここを タップ!")
      .at(-140, -20)
      .hold(2)
      .key(12, ArtKit::movedToY(-28))
      .key(24, ArtKit::movedToY(-20));
  caption.define();
  library.registerClass<Moji>(Moji::kSymbol);

  // The dimming covers the tallest screens too, all but the spawn window's buy row (its price
  // and its unlock button), which stays lit inside a golden ring.
  SymbolBuilder dim(TutorialHaikei1::kSymbol, TutorialHaikei1::LAST_FRAME);
  dim.shape("shade", [](Shape& s) {
       const Fill shade = Fill::solid(0x1E120A, 1);
       constexpr double kLeft = -120, kTop = -240, kRight = 760, kBottom = 1360;
       s.rect(kLeft, kTop, kRight - kLeft, kLitTop - kTop, shade);
       s.rect(kLeft, kLitBottom, kRight - kLeft, kBottom - kLitBottom, shade);
       s.rect(kLeft, kLitTop, kLitLeft - kLeft, kLitBottom - kLitTop, shade);
       s.rect(kLitRight, kLitTop, kRight - kLitRight, kLitBottom - kLitTop, shade);
       // The lit row's rounded corners.
       const double k = kLitRadius * 0.45;
       const double corners[4][4] = {{kLitLeft, kLitTop, 1, 1},
                                     {kLitRight, kLitTop, -1, 1},
                                     {kLitLeft, kLitBottom, 1, -1},
                                     {kLitRight, kLitBottom, -1, -1}};
       for (const auto& [cx, cy, dx, dy] : corners) {
         s.moveTo(cx, cy)
             .lineTo(cx + dx * kLitRadius, cy)
             .curveTo(cx + dx * k, cy, cx, cy + dy * k, cx, cy + dy * kLitRadius)
             .closePath()
             .endPath(shade);
       }
     })
      .alpha(0)
      .hold(TutorialHaikei1::OPEN_FRAME)
      .key(TutorialHaikei1::SHOWN_FRAME, ArtKit::fadedTo(0.55))
      .hold(TutorialHaikei1::CLOSE_FRAME)
      .key(TutorialHaikei1::LAST_FRAME, ArtKit::fadedTo(0));
  dim.shape("ring", [](Shape& s) {
       s.roundRect(kLitLeft, kLitTop, kLitRight - kLitLeft, kLitBottom - kLitTop, kLitRadius, Fill::none(),
                   Stroke{5, Palette::MONEY_GOLD});
     })
      .alpha(0)
      .hold(TutorialHaikei1::OPEN_FRAME)
      .key(TutorialHaikei1::SHOWN_FRAME, ArtKit::fadedTo(1))
      .hold(TutorialHaikei1::CLOSE_FRAME)
      .key(TutorialHaikei1::LAST_FRAME, ArtKit::fadedTo(0));
  dim.define();
  library.registerClass<TutorialHaikei1>(TutorialHaikei1::kSymbol);
}

const Library::Registration registration(defineTutorialArt);

}  // namespace

}  // namespace mellowcap
