/*
 * Halts its toast at two frames and looks up the panel's nested parts, each lookup giving null
 * when its parent is absent.
 */
#include "game/clips/JissekiOshirase.h"

#include "game/figures/JissekiPicture.h"
#include "platform/display/TextField.h"

namespace mellowcap {

JissekiOshirase::JissekiOshirase() {
  restAtTwo();
  stopAt(127);
}

void JissekiOshirase::bindChildren() {
  mc = getChild<platform::Clip>("mc");
  jissekiMC = mc ? mc->getChild<platform::Clip>("jissekiMC") : nullptr;
  jissekiNameText = mc ? mc->getChild<platform::TextField>("jissekiNameText") : nullptr;
  auto icon = jissekiMC ? jissekiMC->getChild<JissekiPicture>("jissekiPicture") : nullptr;
  // Skipped for the icon already held, so a repeated bind does not call change() on it again.
  if (icon && icon != jissekiPicture) icon->change();
  jissekiPicture = icon;
}

}  // namespace mellowcap
