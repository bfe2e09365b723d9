#pragma once

#include "game/popups/PopupClip.h"

namespace mellowcap {

class MainScene;

// A popup the main scene opens over the table: the common popup, knowing its scene.
class MainScenePopup : public PopupClip {
 public:
  // Forgets the scene and does the common release.
  void _delete();

 protected:
  explicit MainScenePopup(int lastFrame) : PopupClip(lastFrame) {}

  // Keeps the scene, stands the popup at the origin, shows it and plays its opening.
  void openPopup(MainScene* mainScene);

  MainScene* mainScene_ = nullptr;
};

}  // namespace mellowcap
