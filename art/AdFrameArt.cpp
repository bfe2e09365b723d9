// The ad frames: the static interstitial that frames the rectangle ad with a close button, and
// the close button the ad frames share. The rectangle itself is the ad network's view; the
// frame's placement box shows a quiet placeholder under it.
#include <string>

#include "art/ArtKit.h"
#include "art/Palette.h"
#include "art/PopupArt.h"
#include "platform/art/Library.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "services/InterAdMC.h"

namespace mellowcap {

namespace {

using platform::Fill;
using platform::Shape;
using platform::Stroke;
using platform::TextFormat;
using platform::art::Library;
using platform::art::SymbolBuilder;
using P = Palette;

constexpr double kPanelW = 380;
constexpr double kPanelH = 420;
constexpr double kBoxW = 300;
constexpr double kBoxH = 250;

// A red round button with a white cross, 64 units across, centred on its origin.
void defineCloseButton() {
  SymbolBuilder button("AdCloseButton", 1);
  button.shape("art", [](Shape& s) {
    s.circle(0, P::SHADOW_OFFSET_Y / 2, 32, Fill::solid(P::BLACK, P::SHADOW_ALPHA));
    s.circle(0, 0, 32, Fill::solid(P::BUTTON_CLOSE), Stroke{P::BUTTON_BORDER_WIDTH, P::BUTTON_CLOSE_BORDER});
    s.ellipse(0, -14, 18, 8, Fill::solid(P::WHITE, 0.3));
    s.line(-12, -12, 12, 12, Stroke{7, P::WHITE});
    s.line(12, -12, -12, 12, Stroke{7, P::WHITE});
  });
  button.define();
}

void definePlacementBox() {
  SymbolBuilder box("AdPlacementBox", 1);
  box.shape("art", [](Shape& s) {
    s.rect(0, 0, kBoxW, kBoxH, Fill::solid(P::mix(P::PANEL_PAPER, P::WOOD_LIGHT, 0.18)), Stroke{2, P::TEXT_MUTED});
  });
  box.text("label", kBoxW, 40, ArtKit::type(P::TYPE_SMALL, P::TEXT_MUTED), "広告").at(0, kBoxH / 2 - 20);
  box.define();
}

// The panel round the rectangle, the placement box and the close button outside the box.
void defineFrame() {
  SymbolBuilder frame("InterAdFrame", 1);
  frame.shape("panel", [](Shape& s) {
    PopupArt::paperPanel(s, -kPanelW / 2, -kPanelH / 2, kPanelW, kPanelH);
    s.roundRect(-kPanelW / 2 + 12, -kPanelH / 2 + 12, kPanelW - 24, 64, 16, Fill::solid(P::MOSS_LIGHT, 0.35));
  });
  frame.child("ad_dummy", "AdPlacementBox").at(-kBoxW / 2, -kPanelH / 2 + 110);
  frame.child("close_btn", "AdCloseButton").at(kPanelW / 2 - 8, -kPanelH / 2 + 8);
  frame.define();
}

void defineInterAdMC() {
  SymbolBuilder clip(InterAdMC::kSymbol, 2);
  // A dim over the whole visible area, however tall (up to 1270 units).
  clip.shape("dim", [](Shape& s) { s.rect(-40, -90, 720, 1300, Fill::solid(0x1A0F07, 0.78)); });
  clip.child("houchiAd", "InterAdFrame").at(320, 560);
  // Frame 1: the look for a scene change or a return; frame 2: the idle look.
  clip.text("title1", 340, 48, ArtKit::type(P::TYPE_HEADING, P::TEXT_ON_PAPER), "おしらせ").at(150, 362).frames(1, 1);
  clip.text("title2", 340, 48, ArtKit::type(P::TYPE_HEADING, P::TEXT_ON_PAPER), "ひとやすみ中…").at(150, 362).frames(2, 2);
  clip.text("hint1", 560, 40, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::TEXT_OUTLINE), "× で ゲームに もどります")
      .at(40, 800)
      .frames(1, 1);
  clip.text("hint2", 560, 80, ArtKit::labelFormat(P::TYPE_BODY, P::WHITE, P::TEXT_OUTLINE),
            "キノコたちは すくすく そだっています\n× で ゲームに もどります")
      .at(40, 800)
      .frames(2, 2);
  clip.define();
}

const Library::Registration kRegistration([](Library& library) {
  defineCloseButton();
  definePlacementBox();
  defineFrame();
  defineInterAdMC();
  library.registerClass<InterAdMC>(InterAdMC::kSymbol);
});

}  // namespace
}  // namespace mellowcap
