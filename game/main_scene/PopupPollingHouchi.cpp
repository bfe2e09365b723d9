// The idle-bonus popup's poll and the arrival step that offers the bonus on entry from the title.
#include "app/GameServices.h"
#include "app/Loading.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/PopupPolling.h"
#include "game/popups/HouchiBonusPop.h"

namespace mellowcap {

void PopupPolling::pollHouchiBonusPop() {
  MainScene::pollPopup(houchiBonusPop, [this](int code) {
    auto& popup = houchiBonusPop;
    switch (code) {
      case HouchiBonusPop::BUTTON_DOUGA: {
        // The video is offered only while the bonus can still be taken. Its failure notice
        // opens over the popup, where the player sees it.
        auto close = child(popup->pop, "closeButton");
        if (close && close->visible) videoOfferStep(*popup, "DoubleHouchiBonus", scene_.layerPopDummy);
        break;
      }
      case HouchiBonusPop::BUTTON_CLOSE:
        closePopup(popup, "se_closeButton", popup->pop);
        scene_.timeAway().settleOnClose();
        break;
      default:
        break;
    }
  });
}

void PopupPolling::arrivalStep() {
  if (!scene_.isGameTimeRunning() || !scene_.services) return;
  const auto& cover = scene_.services->scenes().loading;
  if (cover && cover->currentFrame() != cover->totalFrames()) return;
  Pro& pro = scene_.services->flags();
  const bool openingDone = (scene_.tutorials().tutorialEvent & TUTORIAL_OPENING) != 0;
  const Tutorials& tutorials = scene_.tutorials();
  const bool noticeOpen = tutorials.tutorialPop || reviewPop1 || reviewPop2 || reviewPop3 ||
                          tutorials.orderKaihouPop || feverKaihouPop || tutorials.spoKaihouPop;
  if (openingDone && pro.getPlayOpening() == 0 && !noticeOpen && pro.getTitleSceneToMainScene() == 1) {
    scene_.timeAway().houchiBonus();
  }
  // Then the chapter-two notice, held back while the idle bonus stands.
  scene_.tutorials().offerOpening2Pop();
}

}  // namespace mellowcap
