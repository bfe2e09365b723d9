// The goals list: a paper panel with the selected goal's large icon, name and condition on a
// moss card at the top, the 24 goal tiles below it, the share bubble, the page arrows and the
// close button; two little mushrooms peek over the panel's top edge.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/figures/Chara.h"
#include "game/figures/JissekiPicture.h"
#include "game/popups/JissekiPop.h"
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

constexpr double kTile = 72;
constexpr int kColumns = 6;
constexpr double kColumnStep = 82;
constexpr double kRowStep = 85;
constexpr double kGridTop = -120;

// A goal's tile: frame 1 a reached goal (cream with a gold rim, its icon), frame 2 one still
// ahead (a muted stone tile with its number).
void defineSlot(Library& library) {
  SymbolBuilder slot("JissekiPopSlot", 2);
  slot.shape("reached", [](Shape& s) {
        s.roundRect(-kTile / 2, -kTile / 2 + 4, kTile, kTile, 16, Fill::solid(Palette::BLACK, 0.18));
        s.roundRect(-kTile / 2, -kTile / 2, kTile, kTile, 16,
                    Fill::radial(0, -6, kTile * 0.6, {{0, Palette::WHITE, 1}, {1, Palette::STEM_CREAM, 1}}),
                    Stroke{3, Palette::MONEY_GOLD});
      })
      .frames(1, 1);
  slot.shape("ahead", [](Shape& s) {
        s.roundRect(-kTile / 2, -kTile / 2 + 4, kTile, kTile, 16, Fill::solid(Palette::BLACK, 0.12));
        s.roundRect(-kTile / 2, -kTile / 2, kTile, kTile, 16, Fill::solid(0xE4DCCF), Stroke{3, Palette::DISABLED});
        s.circle(0, 0, 22, Fill::solid(0xD6CCBD));
      })
      .frames(2, 2);
  slot.child("jissekiPicture", JissekiPicture::kSymbol);
  slot.text("jissekiNoText", kTile, 34, ArtKit::mutedOnPaper(Palette::TYPE_BODY), "")
      .at(-kTile / 2, -17);
  slot.child("bikkuri", "MainBikkuri").at(kTile / 2 - 8, -kTile / 2 + 8).scale(0.7);
  slot.define();
  ArtKit::registerStops(library, "JissekiPopSlot", {1, 2});
}

// The ring laid over the selected tile.
void defineSelect() {
  SymbolBuilder select("JissekiPopSelect", 1);
  select.shape("ring", [](Shape& s) {
    s.roundRect(-kTile / 2 - 7, -kTile / 2 - 7, kTile + 14, kTile + 14, 20, Fill::none(), Stroke{6, Palette::FEVER_ORANGE});
    s.roundRect(-kTile / 2 - 3, -kTile / 2 - 3, kTile + 6, kTile + 6, 18, Fill::none(), Stroke{2, Palette::WHITE});
  });
  select.define();
}

// The share bubble: rests clear at 2; played from 3 it springs in and stands at 12.
void defineBubble(Library& library) {
  SymbolBuilder drawn("JissekiPopFukidashiBody", 1);
  drawn.shape("bubble", [](Shape& s) {
    s.roundRect(-78, -26 + 4, 156, 52, 26, Fill::solid(Palette::BLACK, 0.2));
    s.polygon({{-50, -20}, {-86, -44}, {-30, -24}}, Fill::solid(Palette::WHITE), Stroke{3, Palette::BUTTON_NEUTRAL_BORDER});
    s.roundRect(-78, -26, 156, 52, 26, Fill::solid(Palette::WHITE), Stroke{3, Palette::BUTTON_NEUTRAL_BORDER});
    s.polygon({{-49, -22}, {-80, -41}, {-31, -26}}, Fill::solid(Palette::WHITE));
  });
  drawn.text("label", 140, 34, ArtKit::onPaper(Palette::TYPE_SMALL + 2), "シェアする").at(-70, -17);
  drawn.define();

  SymbolBuilder bubble("JissekiPopFukidashi", 12);
  auto body = bubble.child("body", "JissekiPopFukidashiBody");
  ArtKit::popIn(body, 3, 9, 12);
  PopupArt::hitBox(bubble, 170, 70);
  bubble.define();
  ArtKit::registerScripted(library, "JissekiPopFukidashi", [](Clip& c) {
    ArtKit::useHitBox(c);
    ArtKit::goToAndStopAt(c, 1, JissekiPop::FUKIDASHI_REST);
    ArtKit::stopAt(c, 12);
  });
}

void definePanel() {
  PopupArt::defineSmallButton("JissekiPopCloseButton", 240, Palette::Button::Neutral, "とじる");
  PopupArt::defineSmallButton("JissekiPopNextButton", 84, Palette::Button::Positive, "▶");
  PopupArt::defineSmallButton("JissekiPopPrevButton", 84, Palette::Button::Positive, "◀");

  SymbolBuilder panel("JissekiPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -290, -450, 580, 800);
    // The card of the selected goal, and a little plinth for its icon.
    s.roundRect(-262, -388, 524, 204, 18, Fill::linear(0, -388, 0, -184, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
    s.circle(-175, -286, 86, Fill::radial(-175, -286, 86, {{0, Palette::WHITE, 0.85}, {1, Palette::WHITE, 0}}));
    // A soft seam between the card and the tiles.
    for (int i = 0; i < 24; ++i) s.circle(-230 + i * 20, -168, 3, Fill::solid(Palette::PANEL_BORDER, 0.3));
  });
  PopupArt::title(panel, 300, 48, "もくひょう", -442);
  panel.child("chara1", Chara::kSymbol).at(-215, -392).scale(0.55);
  panel.child("chara2", Chara::kSymbol).at(215, -392).scale(0.55);
  panel.child("jissekiMC0", "JissekiPopSlot").at(-175, -286).scale(2.2);
  TextFormat name = ArtKit::onPaper(30);
  panel.text("jissekiNameText", 330, 44, name, "").at(-74, -372);
  TextFormat condition = ArtKit::type(Palette::TYPE_BODY - 2, Palette::TEXT_PAPER_MUTED, TextFormat::Align::Left, false);
  panel.text("jissekiJoukenText", 330, 84, condition, "", true, true).at(-74, -324);
  panel.child("fukidashi", "JissekiPopFukidashi").at(172, -214);
  for (int k = 1; k <= JissekiPop::JISSEKI_MC_NUM; ++k) {
    const int column = (k - 1) % kColumns;
    const int row = (k - 1) / kColumns;
    panel.child("jissekiMC" + std::to_string(k), "JissekiPopSlot")
        .at(-kColumnStep * (kColumns - 1) / 2 + column * kColumnStep, kGridTop + row * kRowStep);
  }
  panel.child("jissekiSelect", "JissekiPopSelect").at(-205, kGridTop);
  panel.child("prevButton", "JissekiPopPrevButton").at(-190, 270);
  panel.child("nextButton", "JissekiPopNextButton").at(190, 270);
  panel.child("closeButton", "JissekiPopCloseButton").at(0, 270);
  panel.define();
}

void defineArt(Library& library) {
  defineSlot(library);
  defineSelect();
  defineBubble(library);
  definePanel();
  PopupArt::definePopupOnOwnFrames<JissekiPop>(library, "JissekiPopPanel", 320, 560);
}

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
