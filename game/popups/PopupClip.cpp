#include "game/popups/PopupClip.h"

#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"
#include "game/main_scene/MainScene.h"
#include "platform/display/TextField.h"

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
  if (currentFrame() != lastFrame_) return false;
  visible = false;
  stat = 0;
  if (auto* owner = parent()) owner->removeChild(this);
  return true;
}

void PopupClip::stopAndForgetTaps() {
  Tutility::_stopAllClips(this);
  if (main_ && main_->myClickManager) main_->myClickManager->removeEventListenerAll(this);
}

void PopupClip::registerTap(const ObjectPtr& button, std::function<void()> onTap) {
  if (!button || !main_ || !main_->myClickManager) return;
  auto& taps = *main_->myClickManager;
  taps.addEventListener(button, [onTap = std::move(onTap)](platform::PointerEvent&) { onTap(); });
  taps.setDownMeido(button, 0);
}

PopupClip::ObjectPtr PopupClip::child(const ClipPtr& parent, const std::string& path) {
  return MainScene::childObject(parent, path);
}

PopupClip::ClipPtr PopupClip::childClip(const ClipPtr& parent, const std::string& path) {
  return MainScene::childClip(parent, path);
}

void PopupClip::setText(const ClipPtr& parent, const std::string& name, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<platform::TextField>(child(parent, name))) field->setText(text);
}

void PopupClip::show(const ObjectPtr& object, bool on) {
  if (object) object->visible = on;
}

}  // namespace mellowcap
