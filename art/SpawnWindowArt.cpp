// The spawn window and the two popups of an unlock: a paper panel over the dimmed table with
// the window's five characters and their range, the bar that slides the window up and down
// the unlocked ranks, and the next rank's card with its price and the buy button; the question
// before buying, with the next rank in shadow; the news after, with the rank in colour and its
// greeting.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/KinokoKaihouKakuninPop.h"
#include "game/popups/KinokoKaihouKanryouPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

using platform::Clip;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using Align = TextFormat::Align;
using P = Palette;

// A button with two looks: frame 1 and frame 2 (pressed, or greyed), resting where it is put.
void defineTwoLookButton(const std::string& name, double w, double h, uint32_t fill, uint32_t border, uint32_t fill2,
                         uint32_t border2, const std::string& caption, double captionSize) {
  SymbolBuilder button(name, 2);
  button.shape("up", [=](Shape& s) { PopupArt::pill(s, w, h, fill, border); }).frames(1, 1);
  button.shape("down", [=](Shape& s) { PopupArt::pill(s, w, h, fill2, border2); }).frames(2, 2);
  button.text("label", w - 16, captionSize * 1.5, ArtKit::labelFormat(captionSize, P::WHITE, border), caption)
      .at(-(w - 16) / 2, -captionSize * 0.8)
      .frames(1, 1);
  button.text("label2", w - 16, captionSize * 1.5, ArtKit::labelFormat(captionSize, P::WHITE, border2), caption)
      .at(-(w - 16) / 2, -captionSize * 0.8)
      .frames(2, 2);
  PopupArt::hitBox(button, w, h);
  button.define();
  PopupArt::registerTwoLookButton(name);
}

// The money coin drawn before a price.
void coin(Shape& s, double x, double y, double r) {
  s.circle(x, y, r, Fill::linear(0, y - r, 0, y + r, {{0, 0xFFE27A, 1}, {1, P::GOLD_DARK, 1}}), Stroke{3, 0x8A5A12});
  s.circle(x, y, r * 0.55, Fill::none(), Stroke{2, 0xFFF2B0});
}

// An amount in the money format: the whole part (right-aligned in its box), the point, the
// fraction and the unit letters; the label after it for an income. `y` is the line's top.
void amountTexts(SymbolBuilder& panel, const std::string& prefix, double wholeX, double y, bool label) {
  const double size = P::TYPE_BODY;
  panel.text(prefix + "1Text", 44, 36, ArtKit::onPaper(size, Align::Right), "0").at(wholeX, y);
  panel.text(prefix + "PointText", 8, 36, ArtKit::onPaper(size), ".").at(wholeX + 44, y);
  panel.text(prefix + "2Text", 38, 36, ArtKit::onPaper(size - 6, Align::Left), "000").at(wholeX + 50, y + 5);
  panel.text(prefix + "3Text", 32, 36, ArtKit::onPaper(size - 6, Align::Left), "").at(wholeX + 86, y + 5);
  if (label) panel.text(prefix + "4Text", 60, 36, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Left), "/秒").at(wholeX + 118, y + 6);
}

// The plate under each character of the window: "Lv" and the rank.
void defineRankLabel() {
  SymbolBuilder label("SpawnWindowRankLabel", 1);
  label.shape("plate", [](Shape& s) {
    s.roundRect(-42, -16, 84, 32, 16, Fill::solid(P::WOOD_DARK, 0.85), Stroke{2, P::TEXT_OUTLINE});
  });
  label.text("lv", 30, 28, ArtKit::type(P::TYPE_SMALL - 4, P::MONEY_GOLD, Align::Left), "Lv").at(-36, -12);
  label.text("kinokoRankText", 48, 30, ArtKit::type(P::TYPE_SMALL, P::TEXT_ON_DARK, Align::Center), "1").at(-12, -14);
  label.define();
}

void defineWindowParts() {
  defineRankLabel();
  // The bar: a groove of moss with tick dots, which takes the presses and moves.
  SymbolBuilder bar("SpawnWindowScrollBar", 1);
  bar.shape("groove", [](Shape& s) {
    s.roundRect(-150, -14, 300, 28, 14, Fill::solid(P::WOOD_DARK, 0.25), Stroke{3, P::PANEL_BORDER});
    s.roundRect(-144, -8, 288, 10, 5, Fill::solid(P::MOSS_LIGHT, 0.6));
    for (int i = 0; i <= 6; ++i) s.circle(-126 + i * 42, 0, 3, Fill::solid(P::PANEL_BORDER, 0.5));
  });
  PopupArt::hitBox(bar, 320, 64);
  bar.define();
  ArtKit::registerButton(Library::shared(), "SpawnWindowScrollBar");
  // The thumb: a round mushroom cap knob.
  SymbolBuilder knob("SpawnWindowThumb", 1);
  knob.shape("knob", [](Shape& s) {
    s.circle(0, 4, 22, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.circle(0, 0, 22, Fill::linear(0, -22, 0, 22, {{0, 0xF0716A, 1}, {1, 0xD9503A, 1}}), Stroke{3, 0x8A2B25});
    s.circle(-8, -6, 5, Fill::solid(P::WHITE));
    s.circle(7, -9, 4, Fill::solid(P::WHITE));
    s.circle(6, 6, 3, Fill::solid(P::WHITE));
  });
  knob.define();

  defineTwoLookButton("SpawnWindowPlusButton", 64, 64, P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER,
                      P::darken(P::BUTTON_POSITIVE, 0.2), P::BUTTON_POSITIVE_BORDER, "＋", P::TYPE_HEADING);
  defineTwoLookButton("SpawnWindowMinusButton", 64, 64, P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER,
                      P::darken(P::BUTTON_POSITIVE, 0.2), P::BUTTON_POSITIVE_BORDER, "－", P::TYPE_HEADING);
  defineTwoLookButton("SpawnWindowBuyButton", 180, P::BUTTON_HEIGHT_SMALL, P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER,
                      P::DISABLED, P::DISABLED_BORDER, "かいほう", P::TYPE_BODY);
  PopupArt::defineSmallButton("SpawnWindowCloseButton", 240, P::Button::Neutral, "とじる");

  SymbolBuilder star("SpawnWindowRankStar", 1);
  star.shape("star", [](Shape& s) {
    s.polygon(ArtKit::star(20, 9, 5, -90), Fill::solid(P::MONEY_GOLD), Stroke{3, P::GOLD_DARK});
  });
  star.define();
  SymbolBuilder specWaku("SpawnWindowSpecWaku", 1);
  specWaku.shape("frame", [](Shape& s) {
    s.roundRect(-100, -24, 360, 48, 14, Fill::solid(0xE9F4D8), Stroke{2, P::MOSS_LIGHT});
  });
  specWaku.text("caption", 120, 30, ArtKit::type(P::TYPE_SMALL, P::MOSS_DARK, Align::Left), "しゅうにゅう").at(-88, -15);
  specWaku.define();
  SymbolBuilder priceWaku("SpawnWindowPriceWaku", 1);
  priceWaku.shape("frame", [](Shape& s) {
    s.roundRect(-160, -26, 214, 52, 14, Fill::solid(0xFBEFD0), Stroke{2, P::MONEY_GOLD});
    coin(s, -134, 0, 15);
  });
  priceWaku.define();
  SymbolBuilder all("SpawnWindowRankMax", 1);
  all.shape("crown", [](Shape& s) {
    s.roundRect(-240, -110, 480, 220, 18, Fill::linear(0, -110, 0, 110, {{0, 0xFFF3C4, 1}, {1, 0xF7DE8A, 1}}),
                Stroke{3, P::MONEY_GOLD});
    s.polygon({{-50, -10}, {-60, -56}, {-26, -30}, {0, -70}, {26, -30}, {60, -56}, {50, -10}}, Fill::solid(P::MONEY_GOLD),
              Stroke{4, P::GOLD_DARK});
  });
  all.text("title", 460, 44, ArtKit::onPaper(P::TYPE_HEADING), "ぜんぶ かいほうしたよ！").at(-230, 8);
  all.text("message", 440, 34, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Center), "すきな キノコを えらんで そだてよう")
      .at(-220, 60);
  all.define();
}

// The window's panel, its origin on the stage's centre line: the five characters and their
// range at the top, the bar in the middle, the next rank's card below.
void defineSpawnWindow(Library& library) {
  defineWindowParts();
  SymbolBuilder panel("KinokoSyutsugenPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -284, -410, 568, 820);
    // The meadow the window's characters stand on, and the seam above the next rank's card.
    s.roundRect(-260, -262, 520, 170, 20, Fill::linear(0, -262, 0, -92, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
    for (int i = 0; i < 25; ++i) s.circle(-240 + i * 20, 22, 3, Fill::solid(P::PANEL_BORDER, 0.3));
  });
  PopupArt::title(panel, 500, 48, "でるキノコ", -394);
  panel.text("caption", 500, 30, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Center), "この なかから キノコが はえてくるよ")
      .at(-250, -346);
  // The range: the lowest and the top rank of the window in the rank digits.
  panel.text("rangeLv", 50, 34, ArtKit::onPaper(P::TYPE_BODY, Align::Right), "Lv").at(-164, -310);
  for (int g = 1; g <= 2; ++g) {
    for (int d = 1; d <= 3; ++d) {
      const double x = (g == 1 ? -96 : 36) + (d - 1) * 26;
      panel.custom("kinokoRankHani" + std::to_string(g) + "_" + std::to_string(d), [] { return StageClip::create<BookRankMC>(); })
          .at(x, -292)
          .scale(1.3);
    }
  }
  panel.text("rangeTo", 40, 34, ArtKit::onPaper(P::TYPE_BODY), "〜").at(-14, -310);
  for (int k = 1; k <= KinokoSyutsugenPop::SLOT_MAX; ++k) {
    panel.child("chara" + std::to_string(k), Chara::kSymbol).at(-201 + (k - 1) * 101, -150).scale(0.8);
    panel.child("kinokoRank" + std::to_string(k), "SpawnWindowRankLabel").at(-201 + (k - 1) * 101, -112);
  }
  panel.text("rankMaxCaption", 200, 30, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Right), "かいほうずみ Lv").at(-14, -96);
  panel.text("kinokoRankMaxText", 60, 30, ArtKit::onPaper(P::TYPE_BODY, Align::Left), "1").at(190, -99);
  panel.child("scrollBar", "SpawnWindowScrollBar").at(0, -30);
  panel.child("scrollCurrentPosition", "SpawnWindowThumb").at(KinokoSyutsugenPop::SCROLL_CURRENT_POSITION_X_MIN, -30);
  panel.child("minusButton", "SpawnWindowMinusButton").at(-212, -30);
  panel.child("plusButton", "SpawnWindowPlusButton").at(212, -30);

  // The next rank's card.
  panel.child("rankStar", "SpawnWindowRankStar").at(-228, 62);
  panel.text("nextCaption", 300, 32, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Left), "つぎに かいほうする キノコ").at(-202, 46);
  panel.child("newChara", Chara::kSymbol).at(-196, 176).scale(0.9);
  panel.child("newKinoko", Kinoko::kSymbol).at(-136, 192).scale(0.55);
  panel.text("newLv", 40, 30, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Left), "Lv").at(-90, 96);
  panel.text("newKinokoRankText", 80, 34, ArtKit::onPaper(P::TYPE_BODY, Align::Left), "2").at(-62, 92);
  panel.text("newKinokoNameText", 340, 40, ArtKit::onPaper(P::TYPE_BODY, Align::Left), "").at(-90, 126);
  panel.child("specWaku", "SpawnWindowSpecWaku").at(0, 194);
  amountTexts(panel, "newKinokoSpec", 79, 176, true);
  panel.child("priceWaku", "SpawnWindowPriceWaku").at(0, KinokoSyutsugenPop::BUY_ROW_Y);
  amountTexts(panel, "newKinokoPrice", -79, 250, false);
  panel.child("okButton", "SpawnWindowBuyButton").at(158, KinokoSyutsugenPop::BUY_ROW_Y);
  panel.child("rankMaxMC", "SpawnWindowRankMax").at(0, 180);
  panel.child("closeButton", "SpawnWindowCloseButton").at(0, 356);
  panel.define();

  PopupArt::definePopupOnOwnFrames<KinokoSyutsugenPop>(library, "KinokoSyutsugenPopPanel",
                                                      KinokoSyutsugenPop::POP_STAGE_X,
                                                      KinokoSyutsugenPop::POP_STAGE_Y);
}

// The question before buying: the next rank in shadow, what it earns and costs, yes or no.
void defineQuestion(Library& library) {
  PopupArt::defineSmallButton("KinokoKaihouKakuninPopYesButton", 200, P::Button::Positive, "はい");
  PopupArt::defineSmallButton("KinokoKaihouKakuninPopNoButton", 200, P::Button::Neutral, "いいえ");
  SymbolBuilder panel("KinokoKaihouKakuninPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -270, 520, 540);
    s.roundRect(-236, -170, 472, 200, 18, Fill::linear(0, -170, 0, 30, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
    s.roundRect(-236, 46, 472, 96, 14, Fill::solid(0xFBEFD0), Stroke{2, P::MONEY_GOLD});
    coin(s, -90, 118, 15);
  });
  PopupArt::title(panel, 480, 48, "キノコを かいほうする？", -250);
  panel.child("newChara", Chara::kSymbol).at(-130, -40).scale(1.1);
  panel.child("newKinokoRank", "SpawnWindowRankLabel").at(70, -130);
  panel.text("newKinokoNameText", 250, 40, ArtKit::onPaper(P::TYPE_BODY), "").at(-55, -96);
  panel.text("specCaption", 160, 30, ArtKit::type(P::TYPE_SMALL, P::MOSS_DARK, Align::Right), "しゅうにゅう").at(-210, 57);
  amountTexts(panel, "newKinokoSpec", 20, 52, true);
  amountTexts(panel, "newKinokoPrice", -58, 100, false);
  panel.text("priceCaption", 120, 30, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Left), "で かいほう").at(70, 106);
  panel.child("noButton", "KinokoKaihouKakuninPopNoButton").at(-115, 210);
  panel.child("yesButton", "KinokoKaihouKakuninPopYesButton").at(115, 210);
  panel.define();

  PopupArt::definePopup<KinokoKaihouKakuninPop>(library, "KinokoKaihouKakuninPopPanel");
}

// The news after buying: the rank in colour on a sunny card, its name, a line about it, a
// greeting that pops up beside it, the share buttons and, a little later, OK.
void defineNews(Library& library) {
  SymbolBuilder bubble("KinokoKaihouKanryouPopBubble", 1);
  bubble.shape("bubble", [](Shape& s) {
    s.roundRect(-110, -40, 220, 72, 30, Fill::solid(P::WHITE), Stroke{3, P::PANEL_BORDER});
    s.polygon({{-40, 30}, {-70, 58}, {-14, 31}}, Fill::solid(P::WHITE), Stroke{3, P::PANEL_BORDER});
    s.rect(-38, 26, 24, 6, Fill::solid(P::WHITE));
  });
  bubble.text("fukidashiText", 210, 40, ArtKit::onPaper(P::TYPE_SMALL), "").at(-105, -20);
  bubble.define();
  PopupArt::defineSpringHolder("KinokoKaihouKanryouPopFukidashi", "fukidashi", "KinokoKaihouKanryouPopBubble", 3, 0.4);

  PopupArt::defineButton("KinokoKaihouKanryouPopOkButtonArt", 260, P::BUTTON_HEIGHT_LARGE, P::Button::Positive,
                         "OK", P::TYPE_HEADING);
  PopupArt::defineSpringHolder("KinokoKaihouKanryouPopOk", "button", "KinokoKaihouKanryouPopOkButtonArt", 3, 0.4);
  PopupArt::defineSendButtons("KinokoKaihouKanryouPop");

  SymbolBuilder panel("KinokoKaihouKanryouPopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -270, -330, 540, 660);
    s.roundRect(-244, -250, 488, 250, 20, Fill::radial(0, -120, 260, {{0, 0xFFF7D6, 1}, {1, 0xF3DE92, 1}}));
    ArtKit::rays(s, 12, 150, 0.1, Fill::solid(P::WHITE, 0.35), 0, -120);
  });
  PopupArt::title(panel, 500, 48, "かいほう したよ！", -312);
  panel.child("chara", Chara::kSymbol).at(0, -70).scale(1.3);
  panel.child("fukidashi", "KinokoKaihouKanryouPopFukidashi").at(120, -210);
  panel.text("lv", 40, 30, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Right), "Lv").at(-100, 18);
  panel.text("rankText", 60, 34, ArtKit::onPaper(P::TYPE_BODY, Align::Left), "").at(-56, 14);
  panel.text("nameText", 480, 44, ArtKit::onPaper(P::TYPE_HEADING), "").at(-240, 48);
  panel.text("setsumeiText", 480, 34, ArtKit::mutedOnPaper(P::TYPE_SMALL, Align::Center), "").at(-240, 100);
  panel.child("twitterButton", "KinokoKaihouKanryouPopTwitterButton").at(-165, 172);
  panel.child("lineButton", "KinokoKaihouKanryouPopLineButton").at(0, 172);
  panel.child("shareButton", "KinokoKaihouKanryouPopShareButton").at(165, 172);
  panel.child("okButton", "KinokoKaihouKanryouPopOk").at(0, 262);
  panel.define();

  PopupArt::definePopup<KinokoKaihouKanryouPop>(library, "KinokoKaihouKanryouPopPanel");
}

void defineArt(Library& library) {
  defineSpawnWindow(library);
  defineQuestion(library);
  defineNews(library);
}

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
