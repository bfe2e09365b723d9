/*
 * Opens the notice with its latch cleared and its close button taking taps.
 */
#include "game/popups/Opening2Pop.h"

#include "app/Tutility.h"

namespace mellowcap {

void Opening2Pop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop ? pop->getChildByName("closeButton") : nullptr, true);
}

}  // namespace mellowcap
