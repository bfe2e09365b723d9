// The review question and its two follow-ups: paper panels on the standard popup timeline. The
// question stacks its three answers; the invitation and the thank-you show the first mushroom
// on a moss card above their text.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/figures/Chara.h"
#include "game/popups/ReviewPop1.h"
#include "game/popups/ReviewPop2.h"
#include "game/popups/ReviewPop3.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"

namespace mellowcap {

namespace {

using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::art::Library;
using platform::art::SymbolBuilder;

// A moss card behind a character standing at (0, feetY).
void mossCard(Shape& s, double feetY) {
  // The card is placed from the feet, 150 above them to 20 below: feet at -60 give a card from
  // -210 to -40. The gradient uses the same two heights and must move with them.
  s.roundRect(-200, feetY - 150, 400, 170, 18, Fill::linear(0, feetY - 150, 0, feetY + 20, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
  s.ellipse(0, feetY, 70, 14, Fill::solid(Palette::MOSS_DARK, 0.25));
}

// Works from the inside out: the answer buttons, then the panel that places them by symbol name,
// then the popup that places the panel. A renamed symbol has to be changed where it is defined and
// where it is placed.
void defineQuestion(Library& library) {
  PopupArt::defineSmallButton("ReviewPop1Answer1", 380, Palette::Button::Positive, "とっても たのしい！");
  PopupArt::defineSmallButton("ReviewPop1Answer2", 380, Palette::Button::Neutral, "まあまあ かな");
  PopupArt::defineSmallButton("ReviewPop1Answer3", 380, Palette::Button::Neutral, "いまひとつ…");
  SymbolBuilder panel("ReviewPop1Panel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -260, 520, 520);
    // A little heart-shaped question mark of moss and gold above the heading.
    s.circle(0, -190, 40, Fill::radial(0, -190, 40, {{0, Palette::WHITE, 1}, {1, 0xCFE6B0, 1}}), Stroke{4, Palette::MOSS_DARK});
  });
  // The 80 × 60 box is centred on the disc at (0, -190), so both have to move together.
  panel.text("mark", 80, 60, ArtKit::type(44, Palette::MOSS_DARK), "?").at(-40, -220);
  PopupArt::title(panel, 460, 48, "キノコばたけ、たのしい？", -136);
  panel.text("message", 440, 40, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_PAPER_MUTED, ArtKit::Align::Center, false),
             "よかったら きかせてね")
      .at(-220, -80);
  // The answers stand 86 apart, centred at 10, 96 and 182. The panel ends at 260, so a fourth at
  // this spacing would not fit.
  panel.child("reviewButton1", "ReviewPop1Answer1").at(0, 10);
  panel.child("reviewButton2", "ReviewPop1Answer2").at(0, 96);
  panel.child("reviewButton3", "ReviewPop1Answer3").at(0, 182);
  panel.define();

  // Takes the default height 560, so the 520-high panel covers 300 to 820 on the stage.
  PopupArt::definePopup<ReviewPop1>(library, "ReviewPop1Panel");
}

void defineInvitation(Library& library) {
  PopupArt::defineSmallButton("ReviewPop2YesButton", 210, Palette::Button::Positive, "レビューする");
  PopupArt::defineSmallButton("ReviewPop2NoButton", 210, Palette::Button::Neutral, "また こんど");
  SymbolBuilder panel("ReviewPop2Panel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -270, 520, 540);
    // The same -60 is given to the character below; if they differ, it no longer stands on the
    // card's shadow.
    mossCard(s, -60);
  });
  panel.child("chara", Chara::kSymbol).at(0, -60);
  PopupArt::title(panel, 460, 48, "うれしい！ありがとう", -20);
  panel.text("message", 440, 80, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_PAPER_MUTED, ArtKit::Align::Center, false),
             "よかったら ストアで\rレビューを かいてね", true, true)
      .at(-220, 40);
  // At 210 wide the two buttons run from -223 to -13 and from 13 to 223, leaving a gap of 26.
  // Longer captions have little room to widen them.
  panel.child("noButton", "ReviewPop2NoButton").at(-118, 190);
  panel.child("yesButton", "ReviewPop2YesButton").at(118, 190);
  panel.define();

  PopupArt::definePopup<ReviewPop2>(library, "ReviewPop2Panel");
}

// Laid out like the invitation, but with the feet at -40. The card ends at -20, the heading fills
// 0 to 48 and the message 56 to 136, above the button centred at 186.
void defineThanks(Library& library) {
  PopupArt::defineSmallButton("ReviewPop3CloseButton", 240, Palette::Button::Positive, "とじる");
  SymbolBuilder panel("ReviewPop3Panel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -250, 520, 500);
    mossCard(s, -40);
  });
  panel.child("chara", Chara::kSymbol).at(0, -40);
  PopupArt::title(panel, 460, 48, "ありがとう！", 0);
  panel.text("message", 440, 80, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_PAPER_MUTED, ArtKit::Align::Center, false),
             "これからも キノコたちを\rよろしくね", true, true)
      .at(-220, 56);
  panel.child("closeButton", "ReviewPop3CloseButton").at(0, 186);
  panel.define();

  PopupArt::definePopup<ReviewPop3>(library, "ReviewPop3Panel");
}

// The three functions define symbols under separate prefixes and use none of each other's, so
// their order does not matter.
void defineArt(Library& library) {
  defineQuestion(library);
  defineInvitation(library);
  defineThanks(library);
}

// Hands defineArt to the library while static objects are being constructed; nothing in this file
// calls it directly.
const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
