/*
 * Ties a clip to the services current at its construction and undoes that tie once on release. The
 * frame-script methods pass the clip itself on to FrameScripts.
 */
#include "game/clips/StageClip.h"

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"
#include "game/clips/FrameScripts.h"

namespace mellowcap {

StageClip::StageClip(bool inputOff) : services_(GameServices::current()) {
  if (inputOff) Tutility::toEnabled(this, false);
}

bool StageClip::releaseServices() {
  // The null pointer doubles as the mark of a finished release, so no separate flag is kept.
  if (!services_) return false;
  Tutility::_stopAllClips(this);
  // Goes through `services_`, so it must come before the pointer is cleared.
  services_->taps().removeEventListenerAll(this);
  services_ = nullptr;
  return true;
}

void StageClip::_delete() {
  // The result is ignored, so children added after a first release are still removed by a second
  // one.
  releaseServices();
  removeChildren();
}

void StageClip::stopAt(int frame) { FrameScripts::stopAt(*this, frame); }

void StageClip::goToAndStopAt(int frame, int target) { FrameScripts::goToAndStopAt(*this, frame, target); }

void StageClip::playFromAt(int frame, int target) { FrameScripts::playFromAt(*this, frame, target); }

void StageClip::playFromAt(int frame, const std::string& label) { FrameScripts::playFromAt(*this, frame, label); }

}  // namespace mellowcap
