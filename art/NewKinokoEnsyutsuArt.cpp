// The new-kind show: the table dims, a paper panel springs up with a ribbon logo, a slowly
// turning golden halo behind the new character, then the big rank digits, the kind's name,
// its little story and its income, and the green OK button. Also the last-kind notice.
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/figures/Kinoko.h"
#include "game/figures/Chara.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/figures/NewKinokoRankMC.h"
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
using Art = EffectClipShapesArt;

constexpr double kStageW = 640;
constexpr double kPanelW = 540;
constexpr double kPanelH = 840;
constexpr double kPanelTop = -410;
constexpr double kPictureY = -165;

void defineButton(const std::string& name, double w, double h, uint32_t fill, uint32_t border, const char* label) {
  SymbolBuilder button(name, 1);
  button.shape("art", [=](Shape& s) { PopupArt::pill(s, w, h, fill, border); });
  button.text("label", w - 20, 48, ArtKit::labelFormat(Palette::TYPE_HEADING, Palette::WHITE, border), label)
      .at(-(w - 20) / 2, -26);
  button.define();
}

// A holder that rests clear at frames 1 and 2 and pops in from `from`.
void definePopHolder(const std::string& name, const std::string& childName, const std::string& childSymbol, int from,
                     int frames) {
  SymbolBuilder holder(name, frames);
  auto track = holder.child(childName, childSymbol);
  track.scale(0.5).alpha(0).hold(from).key(from + 6, ArtKit::look(1.12, 1)).key(from + 9, ArtKit::look(1, 1));
  holder.define();
}

void defineLogo() {
  SymbolBuilder ribbon("NewKinokoEnsyutsuRibbon", 1);
  ribbon.shape("band", [](Shape& s) {
    // A red ribbon with folded tails.
    for (int side : {-1, 1}) {
      s.polygon({{side * 150.0, -22}, {side * 215.0, -22}, {side * 195.0, 6}, {side * 215.0, 34}, {side * 150.0, 34}},
                Fill::solid(0xC4473F), Stroke{3, 0x8A2B25});
    }
    s.roundRect(-180, -36, 360, 64, 14, Fill::linear(0, -36, 0, 28, {{0, 0xF0716A, 1}, {1, 0xD9503A, 1}}),
                Stroke{3, 0x8A2B25});
    s.roundRect(-164, -30, 328, 14, 7, Fill::solid(Palette::WHITE, 0.3));
  });
  ribbon.text("label", 340, 52, ArtKit::labelFormat(Palette::TYPE_HEADING, Palette::WHITE, 0x8A2B25),
              "あたらしいキノコ！")
      .at(-170, -30);
  for (int i = 0; i < 2; ++i) {
    ribbon.shape("star" + std::to_string(i), [](Shape& s) { Art::smallStar(s, 14); }).at(i == 0 ? -232 : 232, -34);
  }
  ribbon.define();
  definePopHolder("NewKinokoEnsyutsuRogo", "ribbon", "NewKinokoEnsyutsuRibbon", 2, 12);
}

void defineHalo() {
  // Rests clear at frame 1; from 2 it fades in and turns a twelfth of a circle over 96 frames,
  // which the show loops for as long as it stands.
  constexpr int kFrames = 97;
  SymbolBuilder halo("NewKinokoEnsyutsuHikari", kFrames);
  halo.shape("rays", [](Shape& s) {
        ArtKit::rays(s, 12, 210, 0.13,
                     Fill::radial(0, 0, 210, {{0, Palette::WHITE, 0.9}, {0.45, Art::GLOW_GOLD, 0.55}, {1, Art::GLOW_GOLD, 0}}));
      })
      .alpha(0)
      .key(2, ArtKit::look(0.4, 0), false)
      .key(10, ArtKit::look(1, 1))
      .key(kFrames, ArtKit::turnedTo(30));
  halo.shape("glow", [](Shape& s) { Art::glow(s, 150, 0.9); }).alpha(0).key(2, ArtKit::look(0.5, 0), false).key(10, ArtKit::look(1, 1));
  halo.define();
}

// The summary panel stands in stage coordinates (its origin at the stage's top-left): the
// picture and the reveal at the top, the ad slot below them, OK at the bottom.
constexpr double kCx = kStageW / 2;
constexpr double kPicY = 236;
constexpr double kSlotX = 50;
constexpr double kSlotY = 600;
constexpr double kSlotW = 540;
constexpr double kSlotH = 380;

void defineSummary(Library& library) {
  // The piece's holder: springs in from frame 2.
  definePopHolder("NewKinokoEnsyutsuKinoko", "kinoko", Kinoko::kSymbol, 2, 12);

  // The ad slot's placement box: top-left origin, the slot's width; hidden from frame 1.
  SymbolBuilder guide("AdPositionGuide", 1);
  guide.shape("box", [](Shape& s) { s.rect(0, 0, kSlotW, kSlotH, Fill::solid(Palette::WHITE, 0.01)); });
  guide.define();
  ArtKit::registerScripted(library, "AdPositionGuide", [](Clip& c) {
    c.addFrameScript(1, [&c] { c.visible = false; });
  });
  SymbolBuilder slot("NewKinokoEnsyutsuRectan", 1);
  slot.child("ad", "AdPositionGuide");
  slot.define();

  defineButton("NewKinokoEnsyutsuOkButton", 260, Palette::BUTTON_HEIGHT_LARGE, Palette::BUTTON_POSITIVE,
               Palette::BUTTON_POSITIVE_BORDER, "OK");
  PopupArt::defineSpringHolder("NewKinokoEnsyutsuOk", "okButton", "NewKinokoEnsyutsuOkButton");
  PopupArt::defineSmallButton("NewKinokoEnsyutsuShareButton", 150, Palette::Button::Neutral, "シェア");
  PopupArt::defineSpringHolder("NewKinokoEnsyutsuSyea", "shareButton", "NewKinokoEnsyutsuShareButton", 2);
  // An open book with a leaf bookmark: the new kind is in the book now.
  SymbolBuilder book("NewKinokoEnsyutsuBook", 1);
  book.shape("book", [](Shape& s) {
    s.polygon({{-46, -22}, {0, -30}, {0, 26}, {-46, 34}}, Fill::solid(0xE9F4D8), Stroke{3, Palette::MOSS_DARK});
    s.polygon({{46, -22}, {0, -30}, {0, 26}, {46, 34}}, Fill::solid(0xF4FAEA), Stroke{3, Palette::MOSS_DARK});
    for (int i = 0; i < 3; ++i) s.line(-38, -12 + i * 12, -8, -18 + i * 12, Stroke{2, Palette::MOSS_LIGHT});
    s.ellipse(24, -34, 8, 16, Fill::solid(Palette::MOSS_LIGHT), Stroke{2, Palette::MOSS_DARK});
  });
  book.text("label", 120, 30, ArtKit::type(Palette::TYPE_SMALL, Palette::MOSS_DARK), "ずかん").at(-60, 34);
  book.define();

  // The income's coin with its caption to the left.
  SymbolBuilder ene("NewKinokoEnsyutsuEne", 1);
  ene.shape("coin", [](Shape& s) {
    s.circle(0, 0, 17, Fill::linear(0, -17, 0, 17, {{0, 0xFFE27A, 1}, {1, Palette::GOLD_DARK, 1}}), Stroke{3, 0x8A5A12});
    s.polygon({{3, -10}, {-6, 2}, {0, 2}, {-3, 11}, {7, -2}, {1, -2}}, Fill::solid(Palette::WHITE));
  });
  ene.text("label", 200, 40, ArtKit::type(Palette::TYPE_SMALL, Palette::TEXT_MUTED, TextFormat::Align::Right), "しゅうにゅう")
      .at(-226, -18);
  ene.define();

  SymbolBuilder summary(NewKinokoEnsyutsu::kSummarySymbol, NewKinokoEnsyutsu::SUMMARY_LAST_FRAME);
  summary.shape("panel", [](Shape& s) { PopupArt::paperPanel(s, 24, 40, kStageW - 48, 1040); });
  // The ad area's frame with a dotted seam above it; hidden with the slot in store-review mode.
  summary.shape("waku", [](Shape& s) {
    for (int i = 0; i < 26; ++i) s.circle(70 + i * 20, kSlotY - 22, 3, Fill::solid(Palette::PANEL_BORDER, 0.35));
    s.roundRect(kSlotX - 8, kSlotY - 8, kSlotW + 16, kSlotH + 16, 18, Fill::solid(0xF4EAD2), Stroke{3, Palette::STEM_SHADE});
  });
  summary.child("rectan540", "NewKinokoEnsyutsuRectan").at(kSlotX, kSlotY);
  summary.shape("kinokoWaku", [](Shape& s) {
    // A soft moss band behind the picture, and the gold ring.
    s.roundRect(48 - kCx, 100 - kPicY, kStageW - 96, 270, 18,
                Fill::linear(0, 100 - kPicY, 0, 370 - kPicY, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
    s.circle(0, 0, 112, Fill::radial(0, 0, 112, {{0, Palette::WHITE, 0.9}, {1, Palette::STEM_CREAM, 0.75}}),
             Stroke{5, Palette::MONEY_GOLD});
    s.circle(0, 0, 102, Fill::none(), Stroke{2, Palette::WHITE});
  }).at(kCx, kPicY);
  summary.child("hikari", "NewKinokoEnsyutsuHikari").at(kCx, kPicY).scale(0.8);
  summary.child("kinoko", "NewKinokoEnsyutsuKinoko").at(kCx, kPicY - 6).scale(1.6);
  summary.child("book", "NewKinokoEnsyutsuBook").at(120, 300);
  summary.child("rogo", "NewKinokoEnsyutsuRogo").at(kCx, 78);

  // The reveal: the rank digits (56 × 72 each) at their drawn places, the name, the income.
  for (int i = 0; i < 3; ++i) {
    summary.child("rank" + std::to_string(i + 1), NewKinokoRankMC::kSymbol).at(kCx - 28 - 62 + i * 62, 396);
  }
  summary.text("nameText", 500, 52, ArtKit::type(Palette::TYPE_HEADING, Palette::TEXT_ON_PAPER)).at(kCx - 250, 462);
  summary.child("ene", "NewKinokoEnsyutsuEne").at(372, 546);
  const auto income = ArtKit::type(Palette::TYPE_MONEY, Palette::TEXT_ON_PAPER, TextFormat::Align::Right);
  summary.text("spec1Text", 66, 44, income, "0").at(391, 524);
  summary.text("specPointText", 12, 44, ArtKit::type(Palette::TYPE_MONEY, Palette::TEXT_ON_PAPER), ".").at(456, 524);
  summary.text("spec2Text", 54, 44, ArtKit::type(Palette::TYPE_MONEY - 4, Palette::TEXT_ON_PAPER, TextFormat::Align::Left), "000")
      .at(467, 526);
  summary.text("spec3Text", 40, 44, ArtKit::type(Palette::TYPE_MONEY - 6, Palette::TEXT_ON_PAPER, TextFormat::Align::Left))
      .at(512, 527);
  summary.text("spec4Text", 60, 44, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED, TextFormat::Align::Left), "/秒")
      .at(540, 530);
  summary.child("syea", "NewKinokoEnsyutsuSyea").at(520, 320);
  summary.child("ok", "NewKinokoEnsyutsuOk").at(kCx, 1030);
  summary.define();
}

void defineShow(Library& library) {
  defineLogo();
  defineHalo();
  defineSummary(library);
  SymbolBuilder show(NewKinokoEnsyutsu::kSymbol, NewKinokoEnsyutsu::LAST_FRAME);
  // The panel stands in stage coordinates: it rises in and fades, rather than growing.
  PopupArt::dimmedScreen(show, 0.7, NewKinokoEnsyutsu::CLOSE_FRAME, NewKinokoEnsyutsu::LAST_FRAME);
  PopupArt::risingSheet(show, NewKinokoEnsyutsu::kSummarySymbol, 16, NewKinokoEnsyutsu::CLOSE_FRAME,
                        NewKinokoEnsyutsu::LAST_FRAME);
  show.define();
  library.registerClass<NewKinokoEnsyutsu>(NewKinokoEnsyutsu::kSymbol);
}

void defineLastKindNotice(Library& library) {
  defineButton("Kinoko200PopCloseButton", 240, Palette::BUTTON_HEIGHT_SMALL, Palette::BUTTON_NEUTRAL,
               Palette::BUTTON_NEUTRAL_BORDER, "とじる");
  SymbolBuilder panel("Kinoko200PopPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -260, -250, 520, 500);
    s.roundRect(-236, 24, 472, 130, 18, Fill::linear(0, 24, 0, 154, {{0, 0xE9F4D8, 1}, {1, 0xCFE6B0, 1}}));
  });
  panel.shape("crown", [](Shape& s) {
    s.polygon({{-60, 20}, {-70, -30}, {-30, 0}, {0, -45}, {30, 0}, {70, -30}, {60, 20}}, Fill::solid(Palette::MONEY_GOLD),
              Stroke{4, Palette::GOLD_DARK});
  }).at(0, -190);
  PopupArt::title(panel, 460, 52, "コンプリート！", -150);
  panel.text("message", 440, 80, ArtKit::type(Palette::TYPE_BODY, Palette::TEXT_MUTED), "すべてのキノコを\rそだてました！", true,
             true)
      .at(-220, -90);
  // The first kind, and the places of the last kinds' silhouettes.
  panel.child("chara", Chara::kSymbol).at(-150, 140);
  for (int n = 1; n <= 3; ++n) panel.child("mikaihouChara" + std::to_string(n), Chara::kSymbol).at(-20 + (n - 1) * 95, 140);
  panel.child("closeButton", "Kinoko200PopCloseButton").at(0, 200);
  panel.define();

  SymbolBuilder pop(Kinoko200Pop::kSymbol, Kinoko200Pop::LAST_FRAME);
  PopupArt::panelTimeline(pop, "Kinoko200PopPanel", kStageW / 2, 540, 0.6, 14, Kinoko200Pop::CLOSE_FRAME,
                          Kinoko200Pop::LAST_FRAME);
  pop.define();
  library.registerClass<Kinoko200Pop>(Kinoko200Pop::kSymbol);
}

void defineArt(Library& library) {
  defineShow(library);
  defineLastKindNotice(library);
}

const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
