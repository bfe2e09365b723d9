#include "game/clips/StageClip.h"

#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"
#include "game/clips/FrameScripts.h"

namespace mellowcap {

StageClip::StageClip(bool inputOff) : main_(Main::getInstance()) {
  if (inputOff) Tutility::toEnabled(this, false);
}

bool StageClip::releaseMain() {
  if (!main_) return false;
  Tutility::_stopAllClips(this);
  if (main_->myClickManager) main_->myClickManager->removeEventListenerAll(this);
  main_ = nullptr;
  return true;
}

void StageClip::_delete() {
  releaseMain();
  removeChildren();
}

void StageClip::stopAt(int frame) { FrameScripts::stopAt(*this, frame); }

void StageClip::goToAndStopAt(int frame, int target) { FrameScripts::goToAndStopAt(*this, frame, target); }

void StageClip::playFromAt(int frame, int target) { FrameScripts::playFromAt(*this, frame, target); }

void StageClip::playFromAt(int frame, const std::string& label) { FrameScripts::playFromAt(*this, frame, label); }

}  // namespace mellowcap
