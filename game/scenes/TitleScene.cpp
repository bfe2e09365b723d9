#include "game/scenes/TitleScene.h"

#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/SoundMaster.h"
#include "app/SysUtil.h"
#include "app/Tutility.h"
#include "game/main_scene/GameSave.h"
#include "platform/art/Library.h"
#include "platform/display/TextField.h"
#include "platform/events/FrameLoop.h"
#include "services/AdManager.h"
#include "store/MySqlLite.h"

namespace mellowcap {

namespace {
void setLinkLabel(const std::shared_ptr<platform::Clip>& button, const std::string& text) {
  if (!button) return;
  if (auto label = button->getChild<platform::TextField>("label")) label->setText(text);
}
}  // namespace

TitleScene::TitleScene() = default;

TitleScene::~TitleScene() { setLoop(false); }

std::shared_ptr<IFScene> TitleScene::create() {
  auto scene = platform::art::Library::shared().make<TitleScene>(kSymbol);
  scene->setUp();
  return scene;
}

IFSceneClass TitleScene::sceneClass() { return IFSceneClass("TitleScene", &TitleScene::create); }

void TitleScene::bindChildren() {
  start = getChild<platform::Clip>("start");
  startButton = getChild<platform::Clip>("startButton");
  privacyButton = getChild<platform::Clip>("privacyButton");
  termsButton = getChild<platform::Clip>("termsButton");
}

void TitleScene::setUp() {
  main_ = Main::getInstance();
  auto so = MySqlLite::getInstance();
  loadOK = so && GameSave::savedGameFlag(*so) ? 1 : 0;
  if (main_ && main_->adManager) {
    main_->adManager->setHouchiOn(false);
    main_->adManager->setChudanFukkiOn(false);
  }
  // The bottom controls sit at the bottom edge of the visible area.
  const int stdY = main_ && main_->pro ? main_->pro->getStdY() : 0;
  for (const auto& button : {startButton, privacyButton, termsButton}) {
    if (button) button->y -= stdY;
  }
  if (start) {
    platform::Clip* logo = start.get();
    start->addFrameScript(start->totalFrames(), [logo] { logo->stop(); });
  }
  setLinkLabel(privacyButton, "プライバシーポリシー");
  setLinkLabel(termsButton, "利用規約");
  if (main_ && main_->myClickManager) {
    MyClickManager& taps = *main_->myClickManager;
    auto registerButton = [&taps](const std::shared_ptr<platform::Clip>& button, MyClickManager::Handler onTap) {
      if (!button) return;
      taps.addEventListener(button, std::move(onTap));
      taps.setDownMeido(button, 0);
    };
    registerButton(startButton, [this](platform::PointerEvent&) { onStartButton(); });
    registerButton(privacyButton, [](platform::PointerEvent&) { SysUtil::openPrivacyPolicy(); });
    registerButton(termsButton, [](platform::PointerEvent&) { SysUtil::openTermsOfUse(); });
  }
  if (main_ && main_->soundMaster) main_->soundMaster->playBGM("bgm_main1");
  setButtonsEnabled(false);
}

void TitleScene::setButtonsEnabled(bool on) {
  startEnabled_ = on;
  for (const auto& button : {startButton, privacyButton, termsButton}) {
    if (button) Tutility::toEnabled(button, on);
  }
}

void TitleScene::setLoop(bool on) { loop_.set(on); }

void TitleScene::_start() {
  keikaFrame = 0;
  setLoop(true);
}

void TitleScene::play_loop() {
  ++keikaFrame;
  const int fps = main_ ? main_->fps : 24;
  if (!startEnabled_ && keikaFrame >= fps && (!start || start->currentFrame() >= kStartReadyFrame)) {
    setButtonsEnabled(true);
  }
}

void TitleScene::onStartButton() {
  if (!startEnabled_) return;
  setButtonsEnabled(false);
  if (!main_) return;
  if (main_->soundMaster) main_->soundMaster->playSE("se_button");
  if (main_->pro) main_->pro->setTitleSceneToMainScene(1);
  if (main_->sceneController) main_->sceneController->toScene(main_->mainSceneClass);
}

void TitleScene::stopAllTimelines() { Tutility::_stopAllClips(this); }

void TitleScene::_remove() {
  setLoop(false);
  if (main_ && main_->myClickManager) main_->myClickManager->removeEventListenerAll(this);
  if (main_ && main_->adManager) main_->adManager->closeAllAdsAndJisha();
  stopAllTimelines();
}

void TitleScene::_delete() {
  stopAllTimelines();
  if (main_ && main_->myClickManager) main_->myClickManager->removeEventListenerAll(this);
  main_ = nullptr;
  start = nullptr;
  startButton = nullptr;
  privacyButton = nullptr;
  termsButton = nullptr;
  removeChildren();
}

void TitleScene::_taiki() {
  setLoop(false);
  if (main_ && main_->adManager) main_->adManager->closeAllAdsAndJisha();
}

void TitleScene::_fukki() { setLoop(true); }

void TitleScene::_chudan() { setLoop(false); }

void TitleScene::_active() { setLoop(true); }

}  // namespace mellowcap
