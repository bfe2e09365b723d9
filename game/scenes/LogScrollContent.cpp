#include "game/scenes/LogScrollContent.h"

#include "app/Main.h"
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
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  main = nullptr;
  rankText = nullptr;
  rankMaxText = nullptr;
  removeChildren();
}

}  // namespace mellowcap
