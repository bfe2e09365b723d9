/*
 * Starts the notice afresh, with no tap latched and its panel enabled.
 */
#include "game/popups/DougaMissPop.h"

#include "app/Tutility.h"

namespace mellowcap {

void DougaMissPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop, true);
}

}  // namespace mellowcap
