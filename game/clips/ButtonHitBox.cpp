/*
 * Looks the box up before touching the button, so a missing box changes nothing.
 */
#include "game/clips/ButtonHitBox.h"

#include "platform/display/Clip.h"

namespace mellowcap {

bool ButtonHitBox::apply(platform::Clip& button) {
  auto box = button.getChildByName("dummy");
  if (!box) return false;
  button.setHitArea(box);
  box->visible = false;
  return true;
}

}  // namespace mellowcap
