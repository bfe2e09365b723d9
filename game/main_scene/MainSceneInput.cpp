// The main scene's input: every handler only latches a code (with a key or the pointer's stage
// position where the code needs one); the loop acts on the latches once a frame.
#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/OrderChara.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "platform/display/PointerEvent.h"

namespace mellowcap {

// Records pointer events in latch fields and connects the scene's controls to them.
// registerHandlers does the wiring through the click manager; from then on the callbacks store a
// code and return. Press and move share one latch, as do release and leaving, so the latest event
// of a pair stands until the latch is read. Plain buttons go through latchButton with their own
// code, while the sprayer button has separate press and release latches.
void MainScene::onDown(platform::PointerEvent& e) {
  onButtonDownFlg = 1;
  catchX = e.stageX;
  catchY = e.stageY;
}

void MainScene::onMove(platform::PointerEvent& e) {
  onButtonDownFlg = 2;
  catchX = e.stageX;
  catchY = e.stageY;
}

// Code 1 is a release and 2 in onOut is leaving; neither stores a position, so catchX and catchY
// keep the last pressed or moved point.
void MainScene::onUp(platform::PointerEvent&) { onButtonUpFlg = 1; }

void MainScene::onOut(platform::PointerEvent&) { onButtonUpFlg = 2; }

void MainScene::onKirifukiButtonDown(platform::PointerEvent&) { onKirifukiButtonDownFlg = 1; }

void MainScene::onKirifukiButtonUp(platform::PointerEvent&) { onKirifukiButtonUpFlg = 1; }

void MainScene::onKirifukiButtonOut(platform::PointerEvent&) { onKirifukiButtonUpFlg = 2; }

void MainScene::onKinoko(platform::PointerEvent& e) {
  onButtonFlg = BUTTON_KINOKO;
  // The key tells which piece was tapped; without services the previous onButtonNo stays in place.
  if (services) onButtonNo = services->taps().getKey(e);
}

void MainScene::onChara(platform::PointerEvent& e) {
  onButtonFlg = BUTTON_CHARA;
  if (services) onButtonNo = services->taps().getKey(e);
}

void MainScene::registerHandlers() {
  if (!services) return;
  MyClickManager& taps = services->taps();
  // shared_from_this needs the scene to be owned by a shared_ptr already, so this method can't run
  // from the constructor.
  auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());

  // The scene itself, over the whole stage: a carried piece is only put down by a release or by
  // the pointer leaving the stage or the window.
  taps.addEventListenerDownUp(self, [this](platform::PointerEvent& e) { onDown(e); },
                              [this](platform::PointerEvent& e) { onUp(e); });
  taps.addEventListenerMove(self, [this](platform::PointerEvent& e) { onMove(e); });
  taps.addEventListenerOut(self, [this](platform::PointerEvent& e) { onOut(e); });
  taps.setDownMeido(self, 0);

  // The stored callback captures this and the code by value, because the helper and its parameters
  // are gone once registration ends. It holds a bare this, so the scene must outlive its
  // listeners. Null controls are skipped, which lets the calls below pass optional buttons
  // unchecked.
  auto tap = [&taps, this](const ClipPtr& control, int code) {
    if (!control) return;
    taps.addEventListener(control, [this, code](platform::PointerEvent&) { latchButton(code); });
    taps.setDownMeido(control, 0);
  };
  tap(childClip(header, "menuButton"), BUTTON_MENU);
  tap(childClip(header, "jisyaButton"), BUTTON_JISYA);
  // This button needs down, up and out listeners instead of a tap, so that holding it and sliding
  // off it can be told apart.
  if (auto kirifukiButton = childClip(footer, "kirifukiButton")) {
    taps.addEventListenerDownUp(kirifukiButton, [this](platform::PointerEvent& e) { onKirifukiButtonDown(e); },
                                [this](platform::PointerEvent& e) { onKirifukiButtonUp(e); });
    taps.addEventListenerOut(kirifukiButton, [this](platform::PointerEvent& e) { onKirifukiButtonOut(e); });
    taps.setDownMeido(kirifukiButton, 0);
  }
  tap(childClip(footer, "orderButton"), BUTTON_ORDER);
  tap(childClip(footer, "mokuhyouButton"), BUTTON_MOKUHYOU);
  tap(childClip(footer, "rankHyoujiButton"), BUTTON_RANK_HYOUJI);
  tap(childClip(footer, "kirifukiFukidashi"), BUTTON_KIRIFUKI_FUKIDASHI);
  tap(kinokoSyutsugenButton, BUTTON_KINOKO_SYUTSUGEN);
  tap(kinokoSyutsugenRankMaxButton, BUTTON_KINOKO_SYUTSUGEN_RANK_MAX);
  tap(zukanButton, BUTTON_ZUKAN);
  tap(feverButton, BUTTON_FEVER);
  tap(feverDougaButton, BUTTON_FEVER_DOUGA);
  tap(childClip(header, "helpButton"), BUTTON_HELP);
  tap(std::static_pointer_cast<platform::Clip>(orderChara), BUTTON_ORDER_CHARA);
  tap(gomiCancelButton, BUTTON_GOMI_CANCEL);
  tap(openingSkipButton, BUTTON_OPENING_SKIP);
  tap(gomiFukidashi, BUTTON_GOMI_FUKIDASHI);
  tap(gomi, BUTTON_GOMI);
  // Latched on the press itself, unlike the tap buttons above.
  if (spoButton) {
    taps.addEventListenerDown(spoButton, [this](platform::PointerEvent&) { latchButton(BUTTON_SPO); });
    taps.setDownMeido(spoButton, 0);
  }
}

}  // namespace mellowcap
