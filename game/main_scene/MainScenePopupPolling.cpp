// Phase 26: the polls of the popups, once a frame, in their fixed order. A popup opened by an
// earlier poll of the frame is polled in the same frame by its own later poll.
#include "game/main_scene/MainScene.h"

namespace mellowcap {

void MainScene::popupPollingPhase() {
  // 1-3: spawn window, unlock confirmation, unlock done.
  pollNewKinokoEnsyutsu();  // 4
  pollKinoko200Pop();       // 5
  // 6: book rank-up.
  pollFeverResult();        // 7
  // 8-37: encyclopedia and the rest.
}

}  // namespace mellowcap
