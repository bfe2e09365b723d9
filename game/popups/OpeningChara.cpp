/*
 * Loops the idle poses by sending each one's end frame back to its label, and latches taps on the
 * whole clip.
 */
#include "game/popups/OpeningChara.h"

#include "app/GameServices.h"
#include "app/MyClickManager.h"

namespace mellowcap {

OpeningChara::OpeningChara() : StageClip(false) {
  playFromAt(STAY1_END, "stay1");
  playFromAt(STAY2_END, "stay2");
  playFromAt(STAY3_END, "stay3");
  playFromAt(STAY4_END, "stay4");
}

void OpeningChara::bindChildren() {
  // Bound before the services check, so the mark can be reached even when no tap is wired.
  zawazawa = getChild<platform::Clip>("zawazawa");
  if (!services_) return;
  auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
  services_->taps().addEventListener(self, [this](platform::PointerEvent&) { onOpeningChara(); });
  services_->taps().setDownMeido(self, 0);
}

void OpeningChara::_delete() {
  emptyChild(zawazawa);
  StageClip::_delete();
}

}  // namespace mellowcap
