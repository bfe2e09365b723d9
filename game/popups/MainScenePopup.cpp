#include "game/popups/MainScenePopup.h"

#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/Tutility.h"
#include "game/main_scene/MainScene.h"
#include "platform/display/TextField.h"

namespace mellowcap {

MainScenePopup::MainScenePopup(int lastFrame) : StageClip(false), lastFrame_(lastFrame) {}

void MainScenePopup::openPopup(MainScene* mainScene) {
  mainScene_ = mainScene;
  x = 0;
  y = 0;
  visible = true;
  gotoAndPlay(OPEN_FRAME);
  stat = 1;
}

bool MainScenePopup::endAtLastFrame() {
  if (currentFrame() != lastFrame_) return false;
  visible = false;
  stat = 0;
  if (auto* owner = parent()) owner->removeChild(this);
  return true;
}

void MainScenePopup::stopAndForgetTaps() {
  Tutility::_stopAllClips(this);
  if (main_ && main_->myClickManager) main_->myClickManager->removeEventListenerAll(this);
}

void MainScenePopup::_delete() {
  mainScene_ = nullptr;
  StageClip::_delete();
}

MainScenePopup::ObjectPtr MainScenePopup::child(const ClipPtr& parent, const std::string& path) {
  return MainScene::childObject(parent, path);
}

MainScenePopup::ClipPtr MainScenePopup::childClip(const ClipPtr& parent, const std::string& path) {
  return MainScene::childClip(parent, path);
}

void MainScenePopup::setText(const ClipPtr& parent, const std::string& name, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<platform::TextField>(child(parent, name))) field->setText(text);
}

void MainScenePopup::show(const ObjectPtr& object, bool on) {
  if (object) object->visible = on;
}

}  // namespace mellowcap
