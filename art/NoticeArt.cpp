// The small notices of the main scene: a paper panel with a picture, a heading, a line or two
// and one button, on the standard popup timeline over the dimmed screen.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/FeverKaihouPop.h"
#include "game/popups/HelpPop.h"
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

// The video could not be played: a little screen with a sleepy face, and the way to try later.
void defineVideoMissNotice(Library& library) {
  PopupArt::defineSmallButton("DougaMissPopCloseButton", 240, Palette::Button::Neutral, "とじる");
  SymbolBuilder panel("DougaMissPopPanel", 1);
  panel.shape("panel", [](Shape& s) { PopupArt::paperPanel(s, -240, -200, 480, 400); });
  panel.shape("screen", [](Shape& s) {
    s.roundRect(-70, -48, 140, 96, 16, Fill::solid(Palette::BUTTON_VIDEO), Stroke{5, Palette::BUTTON_VIDEO_BORDER});
    s.rect(-12, 48, 24, 14, Fill::solid(Palette::BUTTON_VIDEO_BORDER));
    s.roundRect(-44, 60, 88, 10, 5, Fill::solid(Palette::BUTTON_VIDEO_BORDER));
    // Closed eyes and a small mouth: the screen has dozed off.
    s.roundRect(-36, -10, 24, 6, 3, Fill::solid(Palette::WHITE));
    s.roundRect(12, -10, 24, 6, 3, Fill::solid(Palette::WHITE));
    s.circle(0, 18, 7, Fill::solid(Palette::WHITE));
  }).at(0, -100);
  PopupArt::title(panel, 440, 48, "どうがを よみこめません", -10);
  panel.text("message", 420, 70, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED),
             "しばらくしてから\rもういちど おためしください", true, true)
      .at(-210, 44);
  panel.child("closeButton", "DougaMissPopCloseButton").at(0, 148);
  panel.define();

  PopupArt::definePopup<DougaMissPop>(library, "DougaMissPopPanel");
}

// The fever is open: a flame-bright badge over the paper, the news and how to start one.
void defineFeverNotice(Library& library) {
  PopupArt::defineSmallButton("FeverKaihouPopOkButton", 240, Palette::Button::Positive, "OK");
  SymbolBuilder panel("FeverKaihouPopPanel", 1);
  panel.shape("panel", [](Shape& s) { PopupArt::paperPanel(s, -250, -230, 500, 460); });
  panel.shape("badge", [](Shape& s) {
    // A round fever badge with a burst of rays and a little mushroom dancing in it.
    ArtKit::rays(s, 12, 118, 0.12, Fill::solid(Palette::MONEY_GOLD, 0.55));
    s.circle(0, 0, 78, Fill::linear(0, -78, 0, 78, {{0, Palette::FEVER_MAGENTA, 1}, {1, Palette::FEVER_ORANGE, 1}}),
             Stroke{5, 0xA8306F});
    s.ellipse(0, -8, 44, 28, Fill::solid(Palette::WHITE), Stroke{4, 0xA8306F});
    s.circle(-16, -14, 6, Fill::solid(Palette::FEVER_MAGENTA));
    s.circle(15, -18, 5, Fill::solid(Palette::FEVER_ORANGE));
    s.roundRect(-16, 14, 32, 34, 10, Fill::solid(Palette::STEM_CREAM), Stroke{4, 0xA8306F});
    s.circle(-6, 28, 3, Fill::solid(Palette::TEXT_ON_PAPER));
    s.circle(6, 28, 3, Fill::solid(Palette::TEXT_ON_PAPER));
  }).at(0, -104);
  PopupArt::title(panel, 460, 48, "フィーバーが つかえるよ！", 0);
  panel.text("message", 440, 76, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED),
             "フィーバーボタンを おすと\rキノコが どんどん はえてくるよ", true, true)
      .at(-220, 56);
  panel.child("okButton", "FeverKaihouPopOkButton").at(0, 172);
  panel.define();

  PopupArt::definePopup<FeverKaihouPop>(library, "FeverKaihouPopPanel");
}

// The help pages: a heading and a few lines each, page n on frame n of the panel, with the
// page count under them and the arrows either side.
void defineHelp(Library& library) {
  struct Page {
    const char* heading;
    const char* body;
  };
  const Page pages[HelpPop::PAGE_MAX] = {
      {"キノコを そだてよう", "テーブルに はえてくる キノコを\rそだてて おかねを かせごう"},
      {"3つで がったい", "おなじ キノコを 3つ ならべると\rひとつ うえの キノコに なるよ"},
      {"おかねが ふえる", "キノコは まいびょう おかねを\rうみだすよ。たかい キノコほど たくさん！"},
      {"はえる キノコを ふやす", "「でるきのこ」で おかねを つかうと\rはじめから つよい キノコが はえるよ"},
      {"きりふきで はやく", "きりふきを つかうと\rキノコが すぐに はえてくるよ"},
      {"ずかんを うめよう", "キノコが なかまになると ずかんに\rのるよ。ずかんが いっぱいで ランクアップ"},
      {"フィーバー！", "フィーバーの あいだは\rキノコが どんどん はえてくるよ"},
      {"おきゃくさん", "ちゅうもんの キノコを とどけると\rおれいが もらえるよ"},
  };
  PopupArt::defineSmallButton("HelpPopCloseButton", 240, Palette::Button::Neutral, "とじる");
  PopupArt::defineSmallButton("HelpPopNextButton", 84, Palette::Button::Positive, "▶");
  PopupArt::defineSmallButton("HelpPopPrevButton", 84, Palette::Button::Positive, "◀");
  SymbolBuilder panel("HelpPopPanel", HelpPop::PAGE_MAX);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -300, 520, 600);
    s.roundRect(-220, -170, 440, 240, 18, Fill::linear(0, -170, 0, 70, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
  });
  PopupArt::title(panel, 460, 48, "あそびかた", -270);
  for (int n = 1; n <= HelpPop::PAGE_MAX; ++n) {
    const Page& page = pages[n - 1];
    panel.text("heading" + std::to_string(n), 420, 44, ArtKit::type(Palette::TYPE_HEADING, Palette::TEXT_ON_PAPER),
               page.heading)
        .at(-210, 6)
        .frames(n, n);
    panel.text("body" + std::to_string(n), 440, 80, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED), page.body,
               true, true)
        .at(-220, 90)
        .frames(n, n);
    panel.text("pageNo" + std::to_string(n), 200, 34, ArtKit::type(Palette::TYPE_SMALL, Palette::TEXT_MUTED),
               std::to_string(n) + " / " + std::to_string(HelpPop::PAGE_MAX))
        .at(-100, 180)
        .frames(n, n);
  }
  panel.shape("picture", [](Shape& s) {
    // A little mushroom on the page's green card.
    s.ellipse(0, -120, 60, 38, Fill::solid(0xD9534F), Stroke{4, 0x8E2E2B});
    s.circle(-22, -128, 9, Fill::solid(Palette::WHITE));
    s.circle(20, -134, 7, Fill::solid(Palette::WHITE));
    s.roundRect(-22, -96, 44, 46, 14, Fill::solid(0xFFF6E4), Stroke{4, 0xB79A73});
  });
  panel.child("prevButton", "HelpPopPrevButton").at(-170, 196);
  panel.child("nextButton", "HelpPopNextButton").at(170, 196);
  panel.child("closeButton", "HelpPopCloseButton").at(0, 250);
  panel.define();

  PopupArt::definePopup<HelpPop>(library, "HelpPopPanel");
}

void defineArt(Library& library) {
  defineVideoMissNotice(library);
  defineFeverNotice(library);
  defineHelp(library);
}

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
