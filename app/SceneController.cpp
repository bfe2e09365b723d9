#include "app/SceneController.h"

#include <algorithm>

#include "app/DataIkouPop.h"
#include "app/Loading.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "app/MyClickManager.h"
#include "app/SoundMaster.h"
#include "platform/display/Clip.h"
#include "platform/events/FrameLoop.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "services/MyOptIn.h"
#include "store/MySqlLite.h"

namespace mellowcap {

namespace {
constexpr const char* kTag = "SceneController";
constexpr const char* kSceneChange = "SceneChange";
// Lead-in before an interstitial: fps / 2.5 frames at a change, fps / 1.2 for a show-now.
constexpr double kChangeLeadInDivisor = 2.5;
constexpr double kShowNowLeadInDivisor = 1.2;
constexpr size_t kMaxHeld = 2;

// The neighbours a change calls: the save store's backup copy, the sound manager's queue of
// sounds not yet started, the tap registry's clean-up below a deleted scene, and whether the
// data-transfer dialog must stand at the end of the change.
void backupStore(Main* main) {
  if (main && main->so) main->so->backupEXE();
}
void dropUnplayedSounds(Main* main) {
  if (main && main->soundMaster && main->soundMaster->sm) main->soundMaster->sm->no_play_del_all();
}
void removeTapsBelow(Main* main, const std::shared_ptr<platform::DisplayObject>& scene) {
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(scene);
}
bool dataIkouWaiting(Main* main) {
  if (main && main->so && main->so->torikomiSaikidou) return true;
  return BaseClass::getFromDB("dataikou", Value(0)).toInt() == 1;
}
}  // namespace

SceneController::SceneController(Main* main, std::shared_ptr<AdManager> adManager, CheckCallback check)
    : main_(main), adManager_(std::move(adManager)), check_(std::move(check)) {
  loading = Loading::create();
  loading->changeToLoading();
}

SceneController::~SceneController() {
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) {
    loop->removeFrameListener(this);
    loop->removeFrameListener(&showNowStepOn_);
  }
}

int64_t SceneController::clockMs() const {
  platform::FrameLoop* loop = platform::FrameLoop::current();
  return loop ? loop->clock().monotonicMs() : 0;
}

void SceneController::raise(const std::string& text) {
  lastError_ = text;
  BaseClass::logError(kTag, text);
}

std::shared_ptr<platform::DisplayObject> SceneController::displayOf(const std::shared_ptr<IFScene>& scene) const {
  return std::dynamic_pointer_cast<platform::DisplayObject>(scene);
}

void SceneController::registScence(const IFSceneClass& sceneClass) { registry_.push_back(sceneClass); }

void SceneController::toScene(const IFSceneClass& sceneClass) {
  fukkiChange_ = false;
  if (targetScene_) {
    prevScene_ = targetScene_;
    prevClass_ = targetClass_;
    prevScene_->_remove();
  }
  for (Entry& entry : held_) {
    entry.scene->_remove();
    heldToDelete_.push_back(std::move(entry));
  }
  held_.clear();
  targetClass_ = sceneClass;
  targetScene_ = nullptr;
  beginChange();
}

void SceneController::beginChange() {
  // A change takes the cover over from a show-now under way.
  if (showNowStepOn_) {
    showNowStepOn_ = false;
    if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(&showNowStepOn_);
  }
  cm_disp_checkFlg_ = true;
  currentInterEventTag_ = kSceneChange;
  is_start = false;
  if (prevClass_ && adManager_) adManager_->addSceneChangeCnt();
  showInterFlg_ = false;
  if (check_ && check_(prevClass_, targetClass_)) showInterFlg_ = cm_hairimasu_check();
  if (adManager_) adManager_->closeAllAdsAndJisha();

  windowStartMs_ = clockMs();
  frameCount_ = 0;
  curPer_ = onetimeFpsOkPer_ > 0 ? onetimeFpsOkPer_ : fpsOkPer_;
  curSec_ = onetimeFpsOkSec_ > 0 ? onetimeFpsOkSec_ : fpsOkSec_;
  settled_ = false;
  switched_ = false;
  leadIn_ = LeadIn::Idle;
  leadInCount_ = 0;
  changeStepOn_ = true;
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->addFrameListener(this, [this] { changeStep(); });

  if (showInterFlg_) {
    loading->changeToPreInter();
  } else {
    loading->changeToLoading();
  }
  if (main_) main_->addChild(loading);
  loading->startFadeOut();
  // Sounds that were asked for but never started would start under the cover: drop them.
  dropUnplayedSounds(main_);
}

void SceneController::changeStep() {
  if (main_ && main_->chudanFlg == 1) return;
  ++frameCount_;
  if (!switched_) {
    if (loading->currentFrame() < BaseLoading::kFullFrame) return;
    switched_ = true;
    switchScenes();
    if (!changeStepOn_) return;
  }
  if (!settled_) {
    const int fps = main_ ? main_->fps : 24;
    const double needed = static_cast<int>(fps * curSec_) * curPer_;
    if (frameCount_ >= needed) {
      const int64_t now = clockMs();
      if (static_cast<double>(now - windowStartMs_) <= curSec_ * 1000) {
        settled_ = true;
      } else {
        windowStartMs_ = now;
        frameCount_ = 0;
      }
    }
    return;
  }
  if (adManager_ && (adManager_->_is_disp_interAdMC() || adManager_->isPlayingInterstitial())) {
    loading->keepFadeOut();
    return;
  }
  if (showInterFlg_) {
    const int fps = main_ ? main_->fps : 24;
    switch (leadIn_) {
      case LeadIn::Idle:
        leadIn_ = LeadIn::Counting;
        leadInCount_ = 0;
        return;
      case LeadIn::Counting:
        ++leadInCount_;
        if (leadInCount_ >= fps / kChangeLeadInDivisor) leadIn_ = LeadIn::Due;
        return;
      case LeadIn::Due:
        if (cm_disp_checkFlg_) {
          cm_disp_checkFlg_ = false;
          if (cm_disp_start()) {
            loading->keepFadeOut();
            return;
          }
        }
        break;
    }
  }
  finishChange();
}

void SceneController::deleteScene(Entry& entry) {
  if (!entry.scene) return;
  entry.scene->_delete();
  std::shared_ptr<platform::DisplayObject> display = displayOf(entry.scene);
  if (main_ && display) {
    removeTapsBelow(main_, display);
    main_->removeChild(display);
  }
  if (suspendedScene_ == entry.scene.get()) suspendedScene_ = nullptr;
  entry.scene = nullptr;
}

void SceneController::switchScenes() {
  Entry prev{prevClass_, prevScene_};
  deleteScene(prev);
  prevScene_ = nullptr;
  for (Entry& entry : heldToDelete_) deleteScene(entry);
  heldToDelete_.clear();

  if (!fukkiChange_) {
    const auto found = std::find(registry_.begin(), registry_.end(), targetClass_);
    if (found == registry_.end()) {
      raise("★ERROR:" + targetClass_.name() + "はシーンコントローラーに登録されていません！！");
      // No scene can be made: end the change and open the cover again rather than leave the
      // screen covered for good.
      changeStepOn_ = false;
      if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(this);
      loading->startFadeIn([ads = adManager_] {
        if (ads) ads->unHideAllAds();
      });
      return;
    }
    if (!firstSceneMade_) {
      firstSceneMade_ = true;
      if (main_) main_->appStartCallback();
    }
    targetScene_ = found->make();
    std::shared_ptr<platform::DisplayObject> display = displayOf(targetScene_);
    if (main_ && display) main_->addChild(display);
  }
  backupStore(main_);
  if (main_) main_->addChild(loading);
  loading->keepFadeOut();
  if (adManager_ && adManager_->_is_disp_interAdMC()) adManager_->interAdKeepTop();
  MainShori* shori = MainShori::instance();
  if (main_ && prevClass_ && prevClass_ == main_->titleSceneClass && shori && shori->optIn &&
      shori->optIn->shouldShowOptInDialogs()) {
    shori->optIn->showOptInDialogs();
  }
}

void SceneController::finishChange() {
  leadIn_ = LeadIn::Idle;
  leadInCount_ = 0;
  loading->startFadeIn([ads = adManager_] {
    if (ads) ads->unHideAllAds();
  });
  changeStepOn_ = false;
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(this);
  if (dataIkouWaiting(main_)) {
    DataIkouPop::show();
  } else {
    DataIkouPop::close();
  }
  is_start = true;
  if (targetScene_) {
    if (fukkiChange_) {
      targetScene_->_fukki();
    } else {
      targetScene_->_start();
    }
  }
  onetimeFpsOkPer_ = 0;
  onetimeFpsOkSec_ = 0;
}

bool SceneController::cm_hairimasu_check() const {
  if (!adManager_) return false;
  if (adManager_->isSinsaMode() || adManager_->isNoAdMode()) return false;
  if (adManager_->_is_disp_interAdMC()) return false;
  if (adManager_->isReadyInterstitial()) return true;
  return adManager_->isReadyInterAdRectan();
}

bool SceneController::cm_disp_start() {
  if (!adManager_) return false;
  if (adManager_->isReadyInterstitial()) {
    const std::string tag = currentInterEventTag_;
    currentInterEventTag_.clear();
    adManager_->playInterstitial(tag, [this](const std::string& result) { interstitialFinishedCallback(result); },
                                 kSceneChange);
    return true;
  }
  if (adManager_->isReadyInterAdRectan()) {
    adManager_->_start_interAdMC(kSceneChange);
    return true;
  }
  return false;
}

void SceneController::interstitialFinishedCallback(const std::string& result) {
  if (!adManager_) return;
  if (result == "failed" || result == "timeout") {
    if (adManager_->isReadyInterAdRectan()) {
      adManager_->_start_interAdMC(kSceneChange);
    } else {
      adManager_->callInterAdEndCallback();
    }
    return;
  }
  adManager_->callInterAdEndCallback();
  adManager_->resetInterAdCondition();
}

void SceneController::showInterNow(const std::string& eventName) {
  if (changeStepOn_ || showNowStepOn_) return;
  if (!cm_hairimasu_check()) return;
  cm_disp_checkFlg_ = true;
  currentInterEventTag_ = eventName;
  leadIn_ = LeadIn::Idle;
  leadInCount_ = 0;
  loading->changeToShowInterNow();
  if (main_) main_->addChild(loading);
  if (adManager_) adManager_->hideAllAds();
  loading->startFadeOut();
  showNowStepOn_ = true;
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) {
    loop->addFrameListener(&showNowStepOn_, [this] { showNowStep(); });
  }
}

void SceneController::showNowStep() {
  if (main_ && main_->chudanFlg == 1) return;
  if (loading->currentFrame() < BaseLoading::kFullFrame) return;
  if (loading->currentFrame() == BaseLoading::kFullFrame) {
    if (main_) main_->addChild(loading);
    loading->keepFadeOut();
  }
  if (adManager_ && (adManager_->_is_disp_interAdMC() || adManager_->isPlayingInterstitial())) {
    loading->keepFadeOut();
    return;
  }
  if (leadIn_ == LeadIn::Idle) {
    leadIn_ = LeadIn::Counting;
    leadInCount_ = 0;
  }
  if (leadIn_ == LeadIn::Counting) {
    const int fps = main_ ? main_->fps : 24;
    ++leadInCount_;
    if (leadInCount_ < fps / kShowNowLeadInDivisor) return;
    leadIn_ = LeadIn::Due;
  }
  if (cm_disp_checkFlg_) {
    cm_disp_checkFlg_ = false;
    if (cm_disp_start()) {
      loading->keepFadeOut();
      return;
    }
  }
  leadIn_ = LeadIn::Idle;
  leadInCount_ = 0;
  loading->startFadeIn([ads = adManager_] {
    if (ads) ads->unHideAllAds();
  });
  showNowStepOn_ = false;
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(&showNowStepOn_);
}

void SceneController::_chudan() {
  if (!is_start || !targetScene_) return;
  suspendedScene_ = targetScene_.get();
  try {
    targetScene_->_chudan();
  } catch (...) {
    BaseClass::logWarning(kTag, "a scene's suspend hook failed");
  }
}

void SceneController::_active() {
  if (!is_start || !targetScene_ || targetScene_.get() != suspendedScene_) return;
  try {
    targetScene_->_active();
  } catch (...) {
    BaseClass::logWarning(kTag, "a scene's resume hook failed");
  }
}

bool SceneController::addScene(const IFSceneClass& sceneClass) {
  if (held_.size() >= kMaxHeld) {
    raise("★ERROR:addSceneは二回まで！！！");
    return false;
  }
  if (targetScene_) {
    targetScene_->_taiki();
    held_.push_back({targetClass_, targetScene_});
    prevClass_ = targetClass_;
  }
  fukkiChange_ = false;
  targetClass_ = sceneClass;
  targetScene_ = nullptr;
  beginChange();
  return true;
}

void SceneController::returnToHeld(size_t keep) {
  if (held_.size() <= keep) return;
  if (targetScene_) {
    prevScene_ = targetScene_;
    prevClass_ = targetClass_;
    prevScene_->_remove();
  }
  while (held_.size() > keep + 1) {
    held_.back().scene->_remove();
    heldToDelete_.push_back(std::move(held_.back()));
    held_.pop_back();
  }
  Entry back = std::move(held_.back());
  held_.pop_back();
  targetClass_ = back.cls;
  targetScene_ = back.scene;
  fukkiChange_ = true;
  beginChange();
}

void SceneController::toTaikiFukki() {
  if (held_.empty()) return;
  returnToHeld(held_.size() - 1);
}

void SceneController::toTaikiAndTaikiFukki() { returnToHeld(0); }

void SceneController::chudanDisplayObject(const std::shared_ptr<platform::DisplayObject>& object) {
  if (!object) return;
  if (auto clip = std::dynamic_pointer_cast<platform::Clip>(object); clip && clip->isPlaying()) {
    clip->stop();
    chudanMCs_.push_back(clip);
  }
  if (auto container = std::dynamic_pointer_cast<platform::Container>(object)) {
    for (const auto& child : container->children()) chudanDisplayObject(child);
  }
}

}  // namespace mellowcap
