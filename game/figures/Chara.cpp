#include "game/figures/Chara.h"

#include "app/Tutility.h"

namespace mellowcap {

Chara::Chara() : StageClip(false) {
  stopAt(1);
  goToAndStopAt(HOP_END, 1);
  goToAndStopAt(SECOND_HOP_END, 1);
}

void Chara::bindChildren() {
  chara = getChild<platform::Clip>("chara");
  if (!chara) return;
  Tutility::toEnabled(chara, false);
  // The character takes no touches itself; a touch on its drawing is the holder's.
  setHitArea(chara);
}

void Chara::change(const std::shared_ptr<platform::Clip>& clip) {
  if (!chara) return;
  Tutility::_stopAllClips(chara);
  // The character taken out is released, not left to its registrations.
  if (auto held = std::dynamic_pointer_cast<StageClip>(charaMC())) held->_delete();
  chara->removeChildren();
  if (!clip) return;
  clip->name = "mc";
  chara->addChild(clip);
  Tutility::toEnabled(clip, false);
}

void Chara::changeSilhouette(const std::shared_ptr<platform::Clip>& clip, bool still) {
  change(clip);
  if (auto mc = charaMC()) mc->gotoAndStop("new");
  Tutility::changeColor(this, "0x422100", 1);
  if (still) Tutility::_stopAllClips(this);
}

std::shared_ptr<platform::Clip> Chara::charaMC() const {
  return chara ? chara->getChild<platform::Clip>("mc") : nullptr;
}

void Chara::_delete() {
  releaseServices();
  if (auto held = std::dynamic_pointer_cast<StageClip>(charaMC())) held->_delete();
  setHitArea(nullptr);
  emptyChild(chara);
  removeChildren();
}

}  // namespace mellowcap
