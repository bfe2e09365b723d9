// The menu: a tall paper panel with the game's name, the first two mushrooms peeking over its
// top, the sound switch, the two ways of judging a touch, and the links and replays below.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/figures/Chara.h"
#include "game/popups/MenuPop.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using platform::Clip;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;

// A pill with two looks, one a frame, each with its caption; the owner picks the frame.
void defineTwoLookButton(const std::string& name, double w, double h, P::Button look1, const std::string& caption1,
                         P::Button look2, const std::string& caption2) {
  SymbolBuilder button(name, 2);
  // The colours are looked up once and copied into the drawing steps together with w and h, so
  // those steps do not depend on this call's variables still being there.
  const auto c1 = P::buttonColours(look1);
  const auto c2 = P::buttonColours(look2);
  button.shape("art1", [=](Shape& s) { PopupArt::pill(s, w, h, c1.fill, c1.border); }).frames(1, 1);
  button.shape("art2", [=](Shape& s) { PopupArt::pill(s, w, h, c2.fill, c2.border); }).frames(2, 2);
  const double size = P::TYPE_BODY;
  // The label's box leaves 12 at each side of the pill: at a width of 190 it is 166 wide and
  // starts at -83. Both labels use the same box, so a change of look does not shift the text.
  button.text("label1", w - 24, size * 1.5, ArtKit::labelFormat(size, P::WHITE, c1.border), caption1)
      .at(-(w - 24) / 2, -size * 0.8)
      .frames(1, 1);
  button.text("label2", w - 24, size * 1.5, ArtKit::labelFormat(size, P::WHITE, c2.border), caption2)
      .at(-(w - 24) / 2, -size * 0.8)
      .frames(2, 2);
  // The hit box has the pill's full size and is not tied to one frame's look, so both looks are
  // touched in the same area.
  PopupArt::hitBox(button, w, h);
  button.define();
  PopupArt::registerTwoLookButton(name);
}

// Builds from the inside out: the buttons, then the panel that holds them, then the popup round
// the panel. Each layer finds the one before by its symbol name, so a renamed symbol has to change
// at both ends.
void defineMenu(Library& library) {
  // The sound switch: a speaker with its waves, or crossed out.
  SymbolBuilder sound("MenuPopSoundButton", 2);
  sound.shape("on", [](Shape& s) {
         PopupArt::pill(s, 400, P::BUTTON_HEIGHT_LARGE, P::Button::Positive);
       })
      .frames(1, 1);
  sound.shape("off", [](Shape& s) { PopupArt::pill(s, 400, P::BUTTON_HEIGHT_LARGE, P::Button::Disabled); })
      .frames(2, 2);
  // The speaker has no frame range because both looks share it; only the pill, the label and the
  // waves or cross beside it change.
  sound.shape("speaker", [](Shape& s) {
    s.polygon({{-150, -10}, {-138, -10}, {-122, -24}, {-122, 24}, {-138, 10}, {-150, 10}}, Fill::solid(P::WHITE));
  });
  sound.shape("waves", [](Shape& s) {
         s.roundRect(-112, -8, 6, 16, 3, Fill::solid(P::WHITE));
         s.roundRect(-100, -16, 6, 32, 3, Fill::solid(P::WHITE));
       })
      .frames(1, 1);
  sound.shape("cross", [](Shape& s) {
         // The cross takes the place of the waves, between the speaker's edge at x -122 and the
         // label's start at -90.
         s.line(-114, -12, -96, 12, Stroke{5, P::WHITE});
         s.line(-114, 12, -96, -12, Stroke{5, P::WHITE});
       })
      .frames(2, 2);
  const double big = P::TYPE_BODY;
  // The label is not centred on the button: it starts at -90, clear of the icon, and its box ends
  // at 170, within the pill's half width of 200. The "off" label has the same box.
  sound.text("labelOn", 260, big * 1.5, ArtKit::labelFormat(big, P::WHITE, P::BUTTON_POSITIVE_BORDER),
             "サウンド オン")
      .at(-90, -big * 0.8)
      .frames(1, 1);
  sound.text("labelOff", 260, big * 1.5, ArtKit::labelFormat(big, P::WHITE, P::DISABLED_BORDER),
             "サウンド オフ")
      .at(-90, -big * 0.8)
      .frames(2, 2);
  PopupArt::hitBox(sound, 400, P::BUTTON_HEIGHT_LARGE);
  sound.define();
  PopupArt::registerTwoLookButton("MenuPopSoundButton");

  // The judgement buttons: frame 1 is the chosen one.
  defineTwoLookButton("MenuPopHanteiCellButton", 190, P::BUTTON_HEIGHT_SMALL, P::Button::Positive, "✓ マスで",
                      P::Button::Disabled, "マスで");
  defineTwoLookButton("MenuPopHanteiKinokoButton", 190, P::BUTTON_HEIGHT_SMALL, P::Button::Positive, "✓ キノコで",
                      P::Button::Disabled, "キノコで");

  PopupArt::defineSmallButton("MenuPopReviewButton", 400, P::Button::Neutral, "★ レビューを かく");
  PopupArt::defineSmallButton("MenuPopShareButton", 400, P::Button::Neutral, "ともだちに シェア");
  PopupArt::defineSmallButton("MenuPopFriendButton", 400, P::Button::Neutral, "こうしき アカウント");
  PopupArt::defineSmallButton("MenuPopOpeningButton", 400, P::Button::Neutral, "はじまりの おはなし");
  // The ending buttons go through the general call because they bring their own colours: the
  // border is the fill darkened by 0.35. Their width of 190 lets two share one row.
  PopupArt::defineButton("MenuPopEnding1Button", 190, P::BUTTON_HEIGHT_SMALL, P::FEVER_MAGENTA,
                         P::darken(P::FEVER_MAGENTA, 0.35), "エンディング1", P::TYPE_SMALL);
  PopupArt::defineButton("MenuPopEnding2Button", 190, P::BUTTON_HEIGHT_SMALL, P::FEVER_MAGENTA,
                         P::darken(P::FEVER_MAGENTA, 0.35), "エンディング2", P::TYPE_SMALL);
  PopupArt::defineSmallButton("MenuPopCloseButton", 240, P::Button::Neutral, "とじる");

  SymbolBuilder panel("MenuPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    // The panel runs from y -380 to 460, so its middle lies at y 40 and not at the origin. Every
    // row below is placed from the origin.
    PopupArt::paperPanel(s, -250, -380, 500, 840);
    // The moss band under the heading, and the card that holds the judgement choice.
    s.roundRect(-250, -380, 500, 96, P::PANEL_RADIUS, Fill::linear(0, -380, 0, -284, {{0, P::MOSS_LIGHT, 1}, {1, P::MOSS_DARK, 1}}),
                Stroke{P::PANEL_BORDER_WIDTH, P::PANEL_BORDER});
    // The card spans y -150 to -18. It has to enclose both the question at -142 and the two
    // buttons centred on -62.
    s.roundRect(-220, -150, 440, 132, 18, Fill::solid(0xF3E6C8), Stroke{2, 0xD9C39A});
  });
  panel.text("title", 300, 56, ArtKit::type(P::TYPE_TITLE, P::TEXT_DARK_BACKGROUND), "メニュー").at(-150, -362);
  // The figures stand at x -190 and 190, either side of the title's box, which reaches from -150
  // to 150.
  panel.child("chara1", Chara::kSymbol).at(-190, -300).scale(0.62);
  panel.child("chara2", Chara::kSymbol).at(190, -300).scale(0.62);
  panel.child("soundButton", "MenuPopSoundButton").at(0, -214);
  panel.text("hanteiTitle", 420, 34, ArtKit::mutedOnPaper(P::TYPE_SMALL), "キノコを つかむ はんてい")
      .at(-210, -142);
  // At 190 wide and 102 off the middle, the pair covers -197 to -7 and 7 to 197. That leaves a gap
  // of 14 and nearly matches the 400 of the full-width buttons.
  panel.child("hanteiCellButton", "MenuPopHanteiCellButton").at(-102, -62);
  panel.child("hanteiKinokoButton", "MenuPopHanteiKinokoButton").at(102, -62);
  // From here down the rows are 76 apart: 28, 104, 180, 256, 332 and 408. One more row would be
  // centred on 484, past the panel's edge at 460, so the panel would have to grow with it.
  panel.child("reviewButton", "MenuPopReviewButton").at(0, 28);
  panel.child("shareButton", "MenuPopShareButton").at(0, 104);
  panel.child("friendButton", "MenuPopFriendButton").at(0, 180);
  panel.child("openingButton", "MenuPopOpeningButton").at(0, 256);
  panel.child("ending1Button", "MenuPopEnding1Button").at(-102, 332);
  panel.child("ending2Button", "MenuPopEnding2Button").at(102, 332);
  panel.child("closeButton", "MenuPopCloseButton").at(0, 408);
  panel.define();

  // The panel is passed by name, so this text must match the name given to its builder above.
  PopupArt::definePopup<MenuPop>(library, "MenuPopPanel", 520);
}

// Nothing in this file calls defineMenu directly. This object hands it to the library while the
// program's static objects are set up, so it has to stay although no code refers to it.
const Library::Registration registration(defineMenu);

}  // namespace

}  // namespace mellowcap
