/*
 * Opens a popup, ends it at its last frame and routes its taps through the shared tap manager.
 */
#include "game/popups/PopupClip.h"

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"

namespace mellowcap {

PopupClip::PopupClip(int lastFrame) : StageClip(false), lastFrame_(lastFrame) {}

void PopupClip::openPopup() {
  x = 0;
  y = 0;
  visible = true;
  gotoAndPlay(OPEN_FRAME);
  stat = 1;
}

bool PopupClip::endAtLastFrame() {
  // The test is for equality, so the timeline must be on exactly this frame when the check runs;
  // `endAtOnce` stops there for that reason.
  if (currentFrame() != lastFrame_) return false;
  visible = false;
  stat = 0;
  if (auto* owner = parent()) owner->removeChild(this);
  return true;
}

void PopupClip::stopAndForgetTaps() {
  Tutility::_stopAllClips(this);
  if (services_) services_->taps().removeEventListenerAll(this);
}

void PopupClip::registerTap(const ObjectPtr& button, std::function<void()> onTap) {
  // Without services no tap is registered, so they must be set before binding.
  if (!button || !services_) return;
  auto& taps = services_->taps();
  taps.addEventListener(button, [onTap = std::move(onTap)](platform::PointerEvent&) { onTap(); });
  taps.setDownMeido(button, 0);
}

}  // namespace mellowcap
