#include "app/SceneController.h"

#include <algorithm>
#include <chrono>

#include "app/BitmapDataMaster.h"
#include "app/DataIkouPop.h"
#include "app/Loading.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "app/MyClickManager.h"
#include "app/SoundMaster.h"
#include "platform/display/RasterCache.h"
#include "platform/events/FrameLoop.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "services/MyOptIn.h"
#include "store/MySqlLite.h"
#include "store/StoreKeys.h"

namespace mellowcap {

namespace {
constexpr const char* kTag = "SceneController";
constexpr const char* kSceneChange = "SceneChange";
// Wall time a frame of the closing cover gives to making pictures ahead.
constexpr double kMakeAheadMsPerFrame = 22.0;
}  // namespace

SceneController::SceneController(Main& main, std::shared_ptr<AdManager> adManager, CheckCallback check)
    : main_(main), adManager_(std::move(adManager)), check_(std::move(check)), leadIn_(adManager_) {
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
  if (targetScene_) {
    prevScene_ = targetScene_;
    prevClass_ = targetClass_;
    prevScene_->_remove();
  }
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
  leadIn_.begin(kSceneChange);
  is_start = false;
  if (prevClass_) adManager_->addSceneChangeCnt();
  leadIn_.showInterFlg = false;
  if (check_ && check_(prevClass_, targetClass_)) leadIn_.showInterFlg = leadIn_.cm_hairimasu_check();
  adManager_->closeAllAdsAndJisha();

  windowStartMs_ = clockMs();
  frameCount_ = 0;
  curPer_ = onetimeFpsOkPer_ > 0 ? onetimeFpsOkPer_ : fpsOkPer_;
  curSec_ = onetimeFpsOkSec_ > 0 ? onetimeFpsOkSec_ : fpsOkSec_;
  settled_ = false;
  switched_ = false;
  changeStepOn_ = true;
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->addFrameListener(this, [this] { changeStep(); });

  if (leadIn_.showInterFlg) {
    loading->changeToPreInter();
  } else {
    loading->changeToLoading();
  }
  main_.addChild(loading);
  loading->startFadeOut();
  // Sounds that were asked for but never started would start under the cover: drop them.
  main_.soundMaster->sm->no_play_del_all();
}

void SceneController::changeStep() {
  if (main_.chudanFlg == 1) return;
  // The time the scene's building took counted towards its own frame's render only.
  if (switched_) platform::RasterCache::dropCarried();
  ++frameCount_;
  if (!switched_) {
    if (loading->currentFrame() < BaseLoading::kFullFrame) {
      // The closing cover's frames are light: the picture sets are made ahead there (not at
      // launch, which hurries to its first scene).
      if (!prevClass_.empty() && main_.bitmapDataMaster) main_.bitmapDataMaster->makeAhead(kMakeAheadMsPerFrame);
      return;
    }
    switched_ = true;
    switchScenes();
    if (!changeStepOn_) return;
  }
  if (!settled_) {
    const double needed = static_cast<int>(main_.fps * curSec_) * curPer_;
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
  if (leadIn_.adUp()) {
    loading->keepFadeOut();
    return;
  }
  if (leadIn_.showInterFlg) {
    switch (leadIn_.changeFrame(main_.fps)) {
      case InterstitialLeadIn::Step::Waiting: return;
      case InterstitialLeadIn::Step::Showing: loading->keepFadeOut(); return;
      case InterstitialLeadIn::Step::Over: break;
    }
  }
  finishChange();
}

void SceneController::deleteScene(std::shared_ptr<IFScene>& scene) {
  if (!scene) return;
  scene->_delete();
  if (std::shared_ptr<platform::DisplayObject> display = displayOf(scene)) {
    main_.myClickManager->removeEventListenerAll(display);
    main_.removeChild(display);
  }
  if (suspendedScene_ == scene.get()) suspendedScene_ = nullptr;
  scene = nullptr;
}

void SceneController::switchScenes() {
  deleteScene(prevScene_);

  const auto found = std::find(registry_.begin(), registry_.end(), targetClass_);
  if (found == registry_.end()) {
    raise("★ERROR:" + targetClass_.name() + "はシーンコントローラーに登録されていません！！");
    // No scene can be made: end the change and open the cover again rather than leave the
    // screen covered for good.
    changeStepOn_ = false;
    if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(this);
    loading->startFadeIn([ads = adManager_] { ads->unHideAllAds(); });
    return;
  }
  if (!firstSceneMade_) {
    firstSceneMade_ = true;
    main_.appStartCallback();
  }
  const auto madeFrom = std::chrono::steady_clock::now();
  {
    // The new scene's saves and the backup copy are written on the store's worker: their file
    // syncs cost no frame of the cover. They are done long before the cover opens.
    OneSQL::InBackground offTheFrame(main_.so->layer());
    targetScene_ = found->make(main_.services());
    if (std::shared_ptr<platform::DisplayObject> display = displayOf(targetScene_)) main_.addChild(display);
    main_.so->backupEXE();
  }
  // Building the scene took this frame's time: its pictures are made under the cover in the
  // frames that follow.
  platform::RasterCache::spendInNextPass(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - madeFrom).count());
  main_.addChild(loading);
  loading->keepFadeOut();
  if (adManager_->_is_disp_interAdMC()) adManager_->interAdKeepTop();
  MainShori* shori = MainShori::instance();
  if (prevClass_ && prevClass_ == main_.titleSceneClass && shori && shori->optIn &&
      shori->optIn->shouldShowOptInDialogs()) {
    shori->optIn->showOptInDialogs();
  }
}

void SceneController::finishChange() {
  leadIn_.reset();
  // The new scene's saves are on the disk by the time the cover is gone (the worker finished
  // them frames before, as a rule).
  loading->startFadeIn([ads = adManager_, layer = main_.so->layerPtr()] {
    layer->settle();
    ads->unHideAllAds();
  });
  changeStepOn_ = false;
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->removeFrameListener(this);
  // The data-transfer dialog stands at the end of a change while a transfer waits.
  // --data-transfer asks for the dialog at the first change.
  const bool asked = main_.dataIkouAtStart;
  main_.dataIkouAtStart = false;
  if (main_.so->torikomiSaikidou || StoreKeys::get("dataikou", Value(0)).toInt() == 1 || asked) {
    DataIkouPop::show();
  } else {
    DataIkouPop::close();
  }
  is_start = true;
  if (targetScene_) targetScene_->_start();
  onetimeFpsOkPer_ = 0;
  onetimeFpsOkSec_ = 0;
}

void SceneController::showInterNow(const std::string& eventName) {
  if (changeStepOn_ || showNowStepOn_) return;
  if (!leadIn_.cm_hairimasu_check()) return;
  leadIn_.begin(eventName);
  loading->changeToShowInterNow();
  main_.addChild(loading);
  adManager_->hideAllAds();
  loading->startFadeOut();
  showNowStepOn_ = true;
  if (platform::FrameLoop* loop = platform::FrameLoop::current()) {
    loop->addFrameListener(&showNowStepOn_, [this] { showNowStep(); });
  }
}

void SceneController::showNowStep() {
  if (main_.chudanFlg == 1) return;
  if (loading->currentFrame() < BaseLoading::kFullFrame) return;
  if (loading->currentFrame() == BaseLoading::kFullFrame) {
    main_.addChild(loading);
    loading->keepFadeOut();
  }
  if (leadIn_.adUp()) {
    loading->keepFadeOut();
    return;
  }
  switch (leadIn_.showNowFrame(main_.fps)) {
    case InterstitialLeadIn::Step::Waiting: return;
    case InterstitialLeadIn::Step::Showing: loading->keepFadeOut(); return;
    case InterstitialLeadIn::Step::Over: break;
  }
  leadIn_.reset();
  loading->startFadeIn([ads = adManager_] { ads->unHideAllAds(); });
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

}  // namespace mellowcap
