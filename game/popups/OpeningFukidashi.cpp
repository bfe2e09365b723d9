/*
 * Sets up the bubble's typewriter, tap mark and tap target, and writes the text through `_loop`.
 * Without the text field there is no typewriter, and `_loop` does nothing.
 */
#include "game/popups/OpeningFukidashi.h"

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"
#include "game/clips/FrameScripts.h"
#include "platform/display/TextField.h"

namespace mellowcap {

OpeningFukidashi::OpeningFukidashi() : StageClip(false) {
  restAtTwo();
  FrameScripts::hiddenRestAt(*this, 2);
  stopAt(LAST_FRAME);
}

void OpeningFukidashi::bindChildren() {
  mc = getChild<platform::Clip>("mc");
  auto text = mc ? mc->getChild<platform::TextField>("fukidashiText") : nullptr;
  if (text) {
    textWrite = std::make_unique<TextWrite>(text);
    textWrite->setWriteSpeed(WRITE_SPEED);
    // Empties the field, so text placed in the art does not show before the first line.
    textWrite->clearText();
    // A tap anywhere on the bubble reaches the bubble.
    Tutility::toEnabled(text, false);
  }
  if (auto mark = tapMC()) {
    mark->visible = false;
    // The mark takes no taps itself, so it does not stand between a tap and the bubble.
    Tutility::toEnabled(mark, false);
  }
  if (!services_) return;
  auto self = std::static_pointer_cast<platform::DisplayObject>(shared_from_this());
  services_->taps().addEventListener(self, [this](platform::PointerEvent&) { onOpeningFukidashi(); });
  services_->taps().setDownMeido(self, 0);
}

std::shared_ptr<platform::DisplayObject> OpeningFukidashi::tapMC() const {
  return mc ? mc->getChildByName("tapMC") : nullptr;
}

void OpeningFukidashi::_loop() {
  if (textWrite) textWrite->writeLoop();
}

void OpeningFukidashi::_delete() {
  // The typewriter was made on the text inside `mc`, so it goes before that clip is emptied.
  if (textWrite) textWrite->_remove();
  textWrite.reset();
  emptyChild(mc);
  StageClip::_delete();
}

}  // namespace mellowcap
