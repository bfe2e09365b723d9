// The endings over the scene: opened when their rank is unlocked and from the menu, shared and
// closed here, once a frame in the popup order.
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/PopupPolling.h"
#include "game/popups/EndingEnsyutsu.h"

namespace mellowcap {

const std::shared_ptr<platform::Clip>& PopupPolling::endingLayer() const {
  // The performances' layer lies below the popups'; an ending asked for from the open menu
  // stands above the menu, so it (and the composer it opens) goes on the popups' layer there.
  return menuPop ? scene_.layerPopDummy : scene_.layerEnsyutsuDummy;
}

void PopupPolling::openEnding1() {
  endingMarker_ = endingLayer();
  openPopup(endingEnsyutsu, "", endingMarker_, [this](EndingEnsyutsu& ending) { ending._start(&scene_); });
}

void PopupPolling::pollEndingEnsyutsu() {
  MainScene::pollPopup(endingEnsyutsu, [this](int code) {
    if (code == EndingSummary::BUTTON_SHARE) {
      shareStep(endingMarker_ ? endingMarker_ : scene_.layerEnsyutsuDummy);
    } else if (code == EndingSummary::BUTTON_OK) {
      scene_.playSE("se_button");
      endingEnsyutsu->gotoAndPlay(EndingSummary::CLOSE_FRAME);
      makeDeaf(childClip(endingEnsyutsu->matome, "ok"));
    }
  });
}

}  // namespace mellowcap
