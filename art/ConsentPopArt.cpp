// The consent dialog: a dim over the game, a paper panel with the heading, the consent text in a
// scrolling field with its bar, and the agree and disagree buttons.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/ScrollBar.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "services/ConsentPop.h"

namespace mellowcap {

namespace {

using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;

// The panel is drawn around its own origin, so these sizes give x from -280 to 280 and y from -350
// to 350. Several parts below sit at fixed numbers in those coordinates, so a new size means
// checking them too.
constexpr double kPanelW = 560;
constexpr double kPanelH = 700;
constexpr double kTextW = 460;
constexpr double kTextH = 380;

// Two newlines separate the paragraphs, and adjacent literals join without a space. The last
// paragraph quotes the agree button's label, so the two wordings must change together.
const char* const kConsentText =
    "Mellowcap（メロウキャップ）を あそんでいただき ありがとうございます。\n\n"
    "このゲームは 広告の収益で 運営しています。広告の表示や 効果の測定のため、"
    "広告配信事業者および 分析事業者が お使いの端末の 広告識別子、"
    "おおまかな 地域、端末の種類、アプリの利用状況などの 情報を 取得し、利用することがあります。\n\n"
    "取得した情報は、あなたに あった広告の 表示、広告の 不正防止、"
    "サービスの 改善に 使われます。お名前や 連絡先など、あなたを 直接 特定する情報は 取得しません。\n\n"
    "広告識別子の 利用は、端末の設定から いつでも 制限できます。"
    "くわしくは タイトル画面の「プライバシーポリシー」を ご覧ください。\n\n"
    "「同意する」を 押すと、上記の 内容に 同意のうえで ゲームを はじめます。"
    "同意いただけない場合は、ゲームを 終了します。";

void defineButton(const char* name, const char* label, uint32_t fill, uint32_t border) {
  SymbolBuilder button(name, 1);
  button.shape("art", [fill, border](Shape& s) {
    PopupArt::glossyPill(s, 220, P::BUTTON_HEIGHT_LARGE, P::lighten(fill, 0.2), fill, border);
  });
  // A 200 by 40 box starting at (-100, -20) is centred on the button's origin.
  button.text("label", 200, 40, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, border), label)
      .at(-100, -20);
  button.define();
}

void definePanel() {
  defineButton("ConsentAgreeButton", "同意する", P::BUTTON_POSITIVE, P::BUTTON_POSITIVE_BORDER);
  defineButton("ConsentDisagreeButton", "同意しない", P::BUTTON_NEUTRAL, P::BUTTON_NEUTRAL_BORDER);
  SymbolBuilder panel("ConsentPanel", 1);
  panel.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -kPanelW / 2, -kPanelH / 2, kPanelW, kPanelH);
    // This band ends at y -350 + 16 + 76 = -258, which leaves 6 units before the well's top edge
    // at -252.
    s.roundRect(-kPanelW / 2 + 16, -kPanelH / 2 + 16, kPanelW - 32, 76, 18, Fill::solid(P::MOSS_LIGHT, 0.4));
    // The text's well.
    s.roundRect(-kTextW / 2 - 22, -252, kTextW + 64, kTextH + 24, 16, Fill::solid(P::WHITE, 0.7),
                Stroke{2, P::mix(P::PANEL_BORDER, P::PANEL_PAPER, 0.5)});
  });
  PopupArt::title(panel, 480, 50, "ごりようの まえに", -kPanelH / 2 + 28);
  panel.text("consentText", kTextW, kTextH, ArtKit::type(P::TYPE_SMALL, P::TEXT_ON_PAPER, ArtKit::Align::Left), kConsentText,
             true, true)
      .at(-kTextW / 2 - 10, -240);
  // The text ends at x 220 and the well at 272, which leaves room for the bar at 246. The bar
  // starts 4 below the text's top and is 8 shorter, so it is inset by 4 at both ends.
  panel.custom("scrollBar", [] {
         auto bar = std::make_shared<platform::ScrollBar>(16, kTextH - 8);
         bar->trackColor = P::mix(P::PANEL_PAPER, P::WOOD_LIGHT, 0.3);
         bar->knobColor = P::PANEL_BORDER;
         return bar;
       })
      .at(kTextW / 2 + 16, -236);
  panel.text("note", 480, 36, ArtKit::type(P::TYPE_SMALL, P::TEXT_MUTED), "バーを うごかすと つづきが よめます").at(-240, 150);
  panel.child("disagreeButton", "ConsentDisagreeButton").at(-130, 262);
  panel.child("agreeButton", "ConsentAgreeButton").at(130, 262);
  panel.define();
}

void defineConsentPop() {
  definePanel();
  SymbolBuilder pop(ConsentPop::kSymbol, 1);
  pop.shape("background", [](Shape& s) { s.rect(-40, -90, 720, 1300, Fill::solid(0x1A0F07, 0.7)); });
  // This is the middle of the dim's rectangle, which runs from -40 to 680 across and from -90 to
  // 1210 down.
  pop.child("pop", "ConsentPanel").at(320, 560);
  pop.define();
}

// The constructor runs during static initialisation, so no explicit call is needed. Drawing and
// class share kSymbol, which ties them together.
const Library::Registration kRegistration([](Library& library) {
  defineConsentPop();
  library.registerClass<ConsentPop>(ConsentPop::kSymbol);
});

}  // namespace
}  // namespace mellowcap
