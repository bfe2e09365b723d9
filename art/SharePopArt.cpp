// The title's follow popup and the share composer of both scenes: cream panels over the dimmed
// screen; the composer shows two mushroom friends with a speech bubble, the preview picture in
// a gold frame, the message and three send buttons of our own drawing.
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/LinePop.h"
#include "game/popups/SharePop.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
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
using Art = EffectClipShapesArt;

// One pulse of the follow button's glow. The peak is keyed at a fixed 12, half of this, so
// changing the length means moving that key too.
constexpr int kFollowFrames = 24;
// The frame where the speech bubble stands open, used for its last keys and its stop. It must stay
// above 7, where the overshoot is keyed.
constexpr int kBubbleFrames = 10;

// A speech bubble pointing down, centred on the origin.
void bubble(Shape& s, double w, double h) {
  s.roundRect(-w / 2, -h / 2 + 4, w, h, h / 2, Fill::solid(Palette::BLACK, 0.15));
  s.polygon({{-14, h / 2 - 2}, {14, h / 2 - 2}, {0, h / 2 + 20}}, Fill::solid(Palette::WHITE), Stroke{3, Palette::PANEL_BORDER});
  s.roundRect(-w / 2, -h / 2, w, h, h / 2, Fill::solid(Palette::WHITE), Stroke{3, Palette::PANEL_BORDER});
  // Covers the body's outline where the tail joins, so the two read as one shape. It is 26 wide
  // against the tail's 28, which leaves the tail's own sides outlined, and it has to be painted
  // after the body.
  s.rect(-13, h / 2 - 5, 26, 6, Fill::solid(Palette::WHITE));
}

// The follow popup: the button glows softly while it waits.
void defineFollowPopup(Library& library) {
  SymbolBuilder button("FollowPopupButton", kFollowFrames);
  // The glow is clear at both ends of the timeline, so it repeats without a jump. Its fill is half
  // transparent, so even at frame 12 it stays soft.
  button.shape("glow", [](Shape& s) { s.roundRect(-170, -44, 340, 88, 44, Fill::solid(Art::GLOW_GOLD, 0.5)); })
      .alpha(0)
      .key(12, ArtKit::fadedTo(1))
      .key(kFollowFrames, ArtKit::fadedTo(0));
  button.shape("art", [](Shape& s) {
    PopupArt::pill(s, 320, Palette::BUTTON_HEIGHT_LARGE, Palette::Button::Positive);
  });
  button.text("label", 300, 48, ArtKit::labelFormat(Palette::TYPE_HEADING, Palette::WHITE, Palette::BUTTON_POSITIVE_BORDER),
              "フォローする")
      .at(-150, -26);
  PopupArt::hitBox(button, 320, Palette::BUTTON_HEIGHT_LARGE);
  button.define();
  // The script sets up the hit box and adds no stop, so the glow's timeline is left running.
  ArtKit::registerScripted(library, "FollowPopupButton", [](Clip& c) {
    c.addFrameScript(1, [&c] { ArtKit::useHitBox(c); });
  });

  // Defined under a neutral name because the composer's panel places the same symbol.
  PopupArt::defineCloseButton("PopupCloseButton");
  SymbolBuilder panel("LinePopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -250, 520, 500);
    // A little news sheet with a mushroom on it: the game's page.
    s.roundRect(-70, -150, 140, 110, 16, Fill::solid(Palette::WHITE), Stroke{4, Palette::PANEL_BORDER});
    for (int i = 0; i < 3; ++i) s.line(-10, -125 + i * 22, 50, -125 + i * 22, Stroke{5, Palette::DISABLED});
    // The cap is one curve from (-60, -80) to (-20, -80). Its control points lie at -125, but the
    // curve rises only three quarters of the way, to about -114.
    s.moveTo(-60, -80).curveTo(-60, -125, -20, -125, -20, -80).closePath();
    s.endPath(Fill::solid(0xF07A5A), Stroke{3, 0x8A3A22});
    // The stem is centred under the cap at -40 and starts 2 above the cap's lower edge, so no gap
    // shows between them.
    s.roundRect(-48, -82, 16, 26, 6, Fill::solid(Palette::STEM_CREAM), Stroke{2, 0x8A5A2B});
  });
  PopupArt::title(panel, 460, 52, "フォローしてね！", -220);
  panel.text("message", 440, 90, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED),
             "あたらしいキノコや おしらせを\rいちばんに おとどけします", true, true)
      .at(-220, -10);
  panel.child("friendButton", "FollowPopupButton").at(0, 150);
  // Set 24 in from the panel's top right corner, so the disc of radius 34 sticks out by 10 at both
  // edges. The composer's button keeps the same inset.
  panel.child("closeButton", "PopupCloseButton").at(236, -226);
  panel.define();

  PopupArt::definePopup<LinePop>(library, "LinePopPanel");
}

void defineComposer(Library& library) {
  SymbolBuilder fukidashi("SharePopFukidashi", kBubbleFrames);
  auto speech = fukidashi.shape("bubble", [](Shape& s) { bubble(s, 300, 70); }).alpha(0);
  // The bubble is still clear when it is set to 0.6 at frame 3; it then grows and appears together
  // up to 7 and settles at the last frame. The text is held back until 6, so it does not show
  // before the bubble has nearly opened.
  speech.hold(2).key(3, [](ChildState& st) {
    st.scaleX = st.scaleY = 0.6;
  }, false).key(7, ArtKit::look(1.06, 1)).key(kBubbleFrames, ArtKit::scaledTo(1, 1));
  fukidashi.text("text", 280, 40, ArtKit::type(Palette::TYPE_SMALL + 2, Palette::TEXT_ON_PAPER), "みんなに おしえてね！")
      .at(-140, -16)
      .alpha(0)
      .hold(6)
      .key(kBubbleFrames, ArtKit::fadedTo(1));
  fukidashi.define();
  // The stop on 1 keeps the bubble clear until it is played, and the one on the last frame keeps
  // it open.
  ArtKit::registerStops(library, "SharePopFukidashi", {1, kBubbleFrames});

  // The preview: the mushroom and the character; the composer captures its 200 × 200 square.
  SymbolBuilder picture("SharePopPicture", 1);
  picture.child("kinoko", Kinoko::kSymbol).at(-38, -22).scale(1.1);
  picture.child("chara", Chara::kSymbol).at(52, 92).scale(0.8);
  picture.define();

  PopupArt::defineSendButtons("SharePop");

  SymbolBuilder panel("SharePopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -280, -430, 560, 860);
    // The gold frame of the preview and the paper strip of the message.
    s.roundRect(-116, -236, 232, 232, 20, Fill::solid(Palette::WHITE), Stroke{6, Palette::MONEY_GOLD});
    s.roundRect(-250, 30, 500, 130, 16, Fill::solid(0xF4EAD2), Stroke{2, Palette::STEM_SHADE});
  });
  PopupArt::title(panel, 400, 52, "シェアしよう！", -410);
  panel.child("chara1", Chara::kSymbol).at(-200, -250).scale(0.8);
  panel.child("chara2", Chara::kSymbol).at(200, -250).scale(0.8);
  panel.child("fukidashi", "SharePopFukidashi").at(0, -310);
  panel.child("picture", "SharePopPicture").at(0, -120);
  // The text box lies inside the strip with 12 free at each side, 8 above and 4 below, so resize
  // the two together.
  panel.text("shareText", 476, 118, ArtKit::type(Palette::TYPE_SMALL, Palette::TEXT_ON_PAPER, TextFormat::Align::Left), "",
             true, true)
      .at(-238, 38);
  // The symbol names come from defineSendButtons with the prefix "SharePop". At 150 wide and 170
  // apart the buttons leave gaps of 20 and span -245 to 245.
  panel.child("twitterButton", "SharePopTwitterButton").at(-170, 240);
  panel.child("lineButton", "SharePopLineButton").at(0, 240);
  panel.child("shareButton", "SharePopShareButton").at(170, 240);
  panel.text("note", 480, 36, ArtKit::type(Palette::TYPE_SMALL, Palette::TEXT_MUTED), "どれも おなじ ないようを シェアします")
      .at(-240, 300);
  panel.child("closeButton", "PopupCloseButton").at(256, -406);
  panel.define();

  // Centred at the default height 560, the 860-high panel covers 130 to 990 on the stage.
  PopupArt::definePopup<SharePop>(library, "SharePopPanel");
}

// The follow popup comes first because it defines PopupCloseButton, which the composer places
// without defining it.
void defineArt(Library& library) {
  defineFollowPopup(library);
  defineComposer(library);
}

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
