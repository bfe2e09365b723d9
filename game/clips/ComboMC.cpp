/*
 * Scripts the label's stops and binds its two digits through the inner clip.
 */
#include "game/clips/ComboMC.h"

#include "game/figures/ComboNumMC.h"

namespace mellowcap {

ComboMC::ComboMC() {
  restAtTwo();
  stopAt(36);
}

void ComboMC::bindChildren() {
  mc = getChild<platform::Clip>("mc");
  auto first = mc ? mc->getChild<ComboNumMC>("combo1") : nullptr;
  auto second = mc ? mc->getChild<ComboNumMC>("combo2") : nullptr;
  // Only a digit clip not already held is built, so binding again leaves existing digits alone.
  if (first && first != combo1) first->change();
  if (second && second != combo2) second->change();
  combo1 = first;
  combo2 = second;
}

}  // namespace mellowcap
