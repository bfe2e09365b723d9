/*
 * Sets the button's rest and end frames and makes the whole clip a tap target.
 */
#include "game/popups/OpeningButton.h"

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "game/clips/FrameScripts.h"

namespace mellowcap {

OpeningButton::OpeningButton() : StageClip(false) {
  restAtTwo();
  FrameScripts::hiddenRestAt(*this, 2);
  stopAt(LAST_FRAME);
}

void OpeningButton::bindChildren() {
  if (!services_) return;
  // `shared_from_this` needs a shared owner, so this cannot move into the constructor.
  auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
  services_->taps().addEventListener(self, [this](platform::PointerEvent&) { onOpeningButton(); });
  services_->taps().setDownMeido(self, 0);
}

}  // namespace mellowcap
