// The rewarded-video offers' polls: their video buttons and their closes.
#include "game/main_scene/MainScene.h"
#include "game/main_scene/PopupPolling.h"
#include "game/popups/FeverDougaPop.h"

namespace mellowcap {

void PopupPolling::openFeverDougaPop() {
  openPopup(feverDougaPop, "se_button", scene_.layerPopDummy, [this](FeverDougaPop& offer) { offer._start(&scene_); });
}

void PopupPolling::pollFeverDougaPop() {
  MainScene::pollPopup(feverDougaPop, [this](int code) {
    if (code == FeverDougaPop::BUTTON_DOUGA) {
      videoOfferStep(*feverDougaPop, FeverDougaPop::PLACEMENT, scene_.layerPopDummy);
    } else if (code == FeverDougaPop::BUTTON_CLOSE) {
      closePopup(feverDougaPop, "se_closeButton", feverDougaPop->pop);
    }
  });
}

}  // namespace mellowcap
