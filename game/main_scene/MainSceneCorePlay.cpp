// The core play of the main scene: press and drag, release, the merge engine, spawning and the
// sprayer. The loop calls these phases in its fixed order; each reads and clears its own latch.
#include "game/main_scene/MainScene.h"

namespace mellowcap {

// Phase 4: the carried piece or dropper item follows the pointer.
void MainScene::pressAndDragPhase() { onButtonDownFlg = 0; }

// Phase 5: a press on the sprayer button.
void MainScene::kirifukiPressPhase() { onKirifukiButtonDownFlg = 0; }

// Phase 6: the button codes.
void MainScene::buttonPhase() { onButtonFlg = 0; }

// Phase 7: the release of a carried piece or dropper item.
void MainScene::releasePhase() { onButtonUpFlg = 0; }

// Phase 8: the sprayer button let go.
void MainScene::kirifukiReleasePhase() { onKirifukiButtonUpFlg = 0; }

// Phase 9: the tile marks' highlight pulse.
void MainScene::cellMarkPulsePhase() {}

// Phase 10: the merge groups.
void MainScene::mergeDriverPhase() {}

// Phase 11: the slide of a piece pushed off its tile.
void MainScene::kinokoChangePhase() {}

// Phase 12: the merge preview's wobble.
void MainScene::mergeGuidePhase() {}

void MainScene::kinokoSyutsugen() { kinokoSyutsugenTime = 0; }

void MainScene::changeSyutsugenKinoko(int level) { pageNo = level; }

void MainScene::setCharaXY() {}

void MainScene::kirifukiKaifukuTimeUpdate() {}

void MainScene::kirifukiFukidashiUpdate() {}

void MainScene::gomiFukidashiUpdateMergeFuka() {}

void MainScene::gomiFukidashiUpdate(bool) {}

void MainScene::changeHantei() {}

int MainScene::getMapAki() const { return 0; }

}  // namespace mellowcap
