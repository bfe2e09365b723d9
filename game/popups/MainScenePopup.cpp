/*
 * Stores the scene before the common opening and clears it before the common release.
 */
#include "game/popups/MainScenePopup.h"

namespace mellowcap {

void MainScenePopup::openPopup(MainScene* mainScene) {
  mainScene_ = mainScene;
  PopupClip::openPopup();
}

void MainScenePopup::_delete() {
  mainScene_ = nullptr;
  StageClip::_delete();
}

}  // namespace mellowcap
