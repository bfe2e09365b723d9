/*
 * Scripts the banner's rest and two stops, and binds its text through the panel.
 */
#include "game/clips/FeverNokoriMC.h"

#include "platform/display/TextField.h"

namespace mellowcap {

FeverNokoriMC::FeverNokoriMC() {
  restAtTwo();
  stopAt(14);
  stopAt(21);
}

void FeverNokoriMC::bindChildren() {
  mc = getChild<platform::Clip>("mc");
  nokoriText = mc ? mc->getChild<platform::TextField>("nokoriText") : nullptr;
}

void FeverNokoriMC::_delete() {
  releaseServices();
  // The text lives inside the panel, so its reference goes before the panel is emptied.
  nokoriText = nullptr;
  emptyChild(mc);
  removeChildren();
}

}  // namespace mellowcap
