// The fever result: the table dims, a rose-and-orange panel springs up with the fever's ribbon
// and the first character, three lines of counts with their "NEW" badges, the bonus in gold
// and the OK button.
#include <string>

#include "art/ArtKit.h"
#include "art/EffectClipShapesArt.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "game/figures/Chara.h"
#include "game/popups/FeverResult.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

using platform::ChildState;
using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;
using Art = EffectClipShapesArt;

constexpr double kStageW = 640;
constexpr double kPanelW = 520;
constexpr double kPanelH = 740;
// Measured from the summary's own origin: the panel runs from -380 to 360, so at full scale, with
// that origin at stage y 560, it covers 180 to 920.
constexpr double kPanelTop = -380;
// The three count lines and the bonus line, top to bottom.
constexpr double kLineY[] = {-50, 20, 90};
constexpr double kBonusY = 166;

void defineOk() {
  SymbolBuilder button("FeverResultOkButton", 1);
  button.shape("art", [](Shape& s) {
    PopupArt::glossyPill(s, 260, P::BUTTON_HEIGHT_LARGE, 0x7DD383, P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER);
  });
  button.text("label", 240, 48,
              ArtKit::labelFormat(P::TYPE_HEADING, P::WHITE, P::BUTTON_POSITIVE_BORDER), "OK")
      .at(-120, -26);
  button.define();

  // Rests clear; played from 3 the button pops in and stops at its end.
  PopupArt::defineSpringHolder("FeverResultOk", "okButton", "FeverResultOkButton");
}

void defineBadge() {
  SymbolBuilder badge("FeverResultNew", 1);
  badge.shape("star", [](Shape& s) {
    // Twelve points between radii 34 and 24 make a blunt seal, which leaves a solid disc of radius
    // 24 behind the word.
    s.polygon(ArtKit::star(34, 24, 12, 0), Fill::solid(P::BADGE_RED), Stroke{3, P::WHITE});
  });
  badge.text("label", 64, 26, ArtKit::type(16, P::WHITE, TextFormat::Align::Center), "NEW").at(-32, -12);
  badge.define();
}

void defineSummary() {
  defineOk();
  defineBadge();
  SymbolBuilder matome(FeverResult::kSummarySymbol, 1);
  matome.shape("panel", [](Shape& s) {
    // The shadow is the panel's rectangle moved by SHADOW_OFFSET_Y. It has to be drawn before the
    // panel, which then covers all but the shifted edge.
    s.roundRect(-kPanelW / 2, kPanelTop + P::SHADOW_OFFSET_Y, kPanelW, kPanelH, P::PANEL_RADIUS,
                Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.roundRect(-kPanelW / 2, kPanelTop, kPanelW, kPanelH, P::PANEL_RADIUS,
                Fill::linear(0, kPanelTop, 0, kPanelTop + kPanelH,
                             {{0, P::mix(P::FEVER_MAGENTA, P::WHITE, 0.75), 1}, {1, P::mix(P::FEVER_ORANGE, P::WHITE, 0.8), 1}}),
                Stroke{P::PANEL_BORDER_WIDTH, 0x9C2A6E});
    // Paper strips under the lines.
    for (double y : kLineY) {
      s.roundRect(-kPanelW / 2 + 28, y - 6, kPanelW - 56, 60, 14, Fill::solid(P::PANEL_PAPER, 0.9));
    }
    s.roundRect(-kPanelW / 2 + 28, kBonusY - 8, kPanelW - 56, 68, 16, Fill::solid(P::PANEL_PAPER),
                Stroke{3, P::MONEY_GOLD});
    for (int i = 0; i < 6; ++i) {
      // Six dots 92 apart run from -230 to 230, even about the middle; another count needs another
      // step.
      const double x = -kPanelW / 2 + 30 + i * 92;
      s.circle(x, kPanelTop + 24, 5, Fill::solid(P::WHITE, 0.7));
    }
  });
  // The ribbon.
  matome.shape("ribbon", [](Shape& s) {
    // Placed at -376, the ribbon spans -410 to -342 and so straddles the panel's top edge at -380.
    s.roundRect(-200, -34, 400, 68, 18,
                Fill::linear(0, -34, 0, 34, {{0, P::FEVER_MAGENTA, 1}, {1, P::FEVER_ORANGE, 1}}), Stroke{3, 0x9C2A6E});
    s.roundRect(-184, -28, 368, 14, 7, Fill::solid(P::WHITE, 0.35));
  }).at(0, kPanelTop + 4);
  for (int side : {-1, 1}) {
    matome.shape(side < 0 ? "starL" : "starR", [](Shape& s) { Art::smallStar(s, 14); }).at(side * 222, kPanelTop - 22);
  }
  matome.text("title", 380, 52, ArtKit::labelFormat(P::TYPE_HEADING, P::WHITE, 0x9C2A6E),
              "フィーバー けっか")
      .at(-190, kPanelTop - 22);
  // Added before the character so that it shines from behind.
  matome.shape("charaGlow", [](Shape& s) { Art::glow(s, 96, 0.8); }).at(0, -150);
  matome.child("chara", Chara::kSymbol).at(0, -90).scale(1.4);

  // Parallel arrays: index i picks the label, the count's field, the badge and the row in kLineY
  // together, so a further line needs an entry in all four and a higher loop bound.
  const char* labels[] = {"がったい", "はっせい", "コンボ"};
  const char* texts[] = {"kinokoMergeText", "kinokoSyutsugenText", "comboText"};
  const char* badges[] = {"kinokoMergeNew", "kinokoSyutsugenNew", "comboNew"};
  for (int i = 0; i < 3; ++i) {
    matome.text(std::string("label") + std::to_string(i + 1), 200, 44,
                ArtKit::type(P::TYPE_BODY, P::TEXT_ON_PAPER, TextFormat::Align::Left), labels[i])
        .at(-220, kLineY[i] + 6);
    matome.text(texts[i], 180, 48, ArtKit::type(P::TYPE_MONEY + 4, P::TEXT_ON_PAPER, TextFormat::Align::Right), "0")
        .at(-10, kLineY[i] + 2);
    // The strip's middle lies at kLineY[i] + 24. At x 218 the badge's star of radius 34 starts at
    // 184, clear of the count's box, which ends at 170.
    matome.child(badges[i], "FeverResultNew").at(218, kLineY[i] + 24);
  }
  matome.text("bonusLabel", 160, 44, ArtKit::type(P::TYPE_BODY, P::GOLD_DARK, TextFormat::Align::Left), "ボーナス")
      .at(-220, kBonusY + 8);
  const auto money = ArtKit::type(P::TYPE_MONEY + 6, P::TEXT_ON_PAPER, TextFormat::Align::Right);
  // The whole part is right-aligned up to x 60 and the fraction left-aligned from 76, with the
  // point in its own field between them, so the point stays put however many digits the amount
  // has.
  matome.text("bonus1Text", 110, 52, money, "0").at(-50, kBonusY);
  matome.text("bonusPointText", 16, 52, ArtKit::type(P::TYPE_MONEY + 6, P::TEXT_ON_PAPER, TextFormat::Align::Left), ".")
      .at(62, kBonusY);
  matome.text("bonus2Text", 76, 52, ArtKit::type(P::TYPE_MONEY + 6, P::TEXT_ON_PAPER, TextFormat::Align::Left), "000")
      .at(76, kBonusY);
  matome.text("bonus3Text", 60, 52, ArtKit::type(P::TYPE_MONEY + 6, P::GOLD_DARK, TextFormat::Align::Left), "")
      .at(150, kBonusY);
  matome.child("ok", "FeverResultOk").at(0, 286);
  matome.define();
}

void defineArt(Library& library) {
  defineSummary();
  SymbolBuilder result(FeverResult::kSymbol, FeverResult::LAST_FRAME);
  // The fever's plum shade over the table.
  PopupArt::dimmedScreen(result, 0.65, FeverResult::CLOSE_FRAME, FeverResult::LAST_FRAME, 0x2A0F22);
  // The panel waits clear at half size until frame 3, overshoots to 1.05 at 12, settles at full
  // size by SHOWN_FRAME and stays until CLOSE_FRAME, then shrinks to 0.8 while fading out. The
  // keys run in time order, so SHOWN_FRAME has to stay above 12. It is added after the dimming so
  // that it lies on top, and it leaves over the same frames as the shade.
  result.child("matome", FeverResult::kSummarySymbol)
      .at(kStageW / 2, 560)
      .scale(0.5)
      .alpha(0)
      .hold(3)
      .key(12, ArtKit::look(1.05, 1))
      .key(FeverResult::SHOWN_FRAME, ArtKit::look(1, 1))
      .hold(FeverResult::CLOSE_FRAME)
      .key(FeverResult::LAST_FRAME, ArtKit::look(0.8, 0));
  result.define();
  library.registerClass<FeverResult>(FeverResult::kSymbol);
}

// Constructing this object during static initialisation hands defineArt to the library. Nothing
// else here calls defineArt, so without this line the fever result's symbols would not be defined.
const Library::Registration registration(defineArt);

}  // namespace

}  // namespace mellowcap
