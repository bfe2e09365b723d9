/*
 * Binds the two text fields of a log row and, on _delete, stops its clips and removes its taps
 * before the services pointer and the fields are dropped.
 */
#include "game/scenes/LogScrollContent.h"

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"
#include "platform/display/TextField.h"

namespace mellowcap {

void LogScrollContent::bindChildren() {
  rankText = getChild<platform::TextField>("rankText");
  rankMaxText = getChild<platform::TextField>("rankMaxText");
}

void LogScrollContent::_delete() {
  Tutility::_stopAllClips(this);
  if (services) services->taps().removeEventListenerAll(this);
  services = nullptr;
  rankText = nullptr;
  rankMaxText = nullptr;
  removeChildren();
}

}  // namespace mellowcap
