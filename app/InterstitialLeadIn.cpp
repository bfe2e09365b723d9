/*
 * Holds back a full-screen ad for a short count of frames, then has the ad manager show it.
 * begin() sets the tag and a one-shot flag; the caller then runs changeFrame() or showNowFrame()
 * once per frame until the answer is Showing or Over. Both end in tryShow(), which prefers the
 * interstitial to the rectangle ad.
 */
#include "app/InterstitialLeadIn.h"

#include "services/AdManager.h"

namespace mellowcap {

namespace {
constexpr const char* kSceneChange = "SceneChange";
constexpr double kChangeLeadInDivisor = 2.5;
constexpr double kShowNowLeadInDivisor = 1.2;
}  // namespace

InterstitialLeadIn::InterstitialLeadIn(std::shared_ptr<AdManager> adManager) : adManager_(std::move(adManager)) {}

bool InterstitialLeadIn::cm_hairimasu_check() const {
  if (adManager_->isSinsaMode() || adManager_->isNoAdMode()) return false;
  if (adManager_->_is_disp_interAdMC()) return false;
  if (adManager_->isReadyInterstitial()) return true;
  return adManager_->isReadyInterAdRectan();
}

bool InterstitialLeadIn::adUp() const {
  return adManager_->_is_disp_interAdMC() || adManager_->isPlayingInterstitial();
}

void InterstitialLeadIn::begin(const std::string& eventTag) {
  cm_disp_checkFlg_ = true;
  currentInterEventTag_ = eventTag;
  reset();
}

void InterstitialLeadIn::reset() {
  state_ = State::Idle;
  count_ = 0;
}

// The first call only starts the count, and the call that reaches the limit still waits. At 30 fps
// the limit is 30 / 2.5 = 12: calls 2 to 13 count, and call 14 tries.
InterstitialLeadIn::Step InterstitialLeadIn::changeFrame(int fps) {
  switch (state_) {
    case State::Idle:
      state_ = State::Counting;
      count_ = 0;
      return Step::Waiting;
    case State::Counting:
      ++count_;
      if (count_ >= fps / kChangeLeadInDivisor) state_ = State::Due;
      return Step::Waiting;
    case State::Due:
      break;
  }
  return tryShow();
}

// Starts, counts and tries without spare calls: at 30 fps the limit is 30 / 1.2 = 25, so the 25th
// call tries.
InterstitialLeadIn::Step InterstitialLeadIn::showNowFrame(int fps) {
  if (state_ == State::Idle) {
    state_ = State::Counting;
    count_ = 0;
  }
  if (state_ == State::Counting) {
    ++count_;
    if (count_ < fps / kShowNowLeadInDivisor) return Step::Waiting;
    state_ = State::Due;
  }
  return tryShow();
}

InterstitialLeadIn::Step InterstitialLeadIn::tryShow() {
  if (!cm_disp_checkFlg_) return Step::Over;
  // Cleared before the try, so one begin() gives at most one try; later calls answer Over.
  cm_disp_checkFlg_ = false;
  return cm_disp_start() ? Step::Showing : Step::Over;
}

bool InterstitialLeadIn::cm_disp_start() {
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

void InterstitialLeadIn::interstitialFinishedCallback(const std::string& result) {
  // A failed interstitial gets the rectangle ad in its place. With neither, the end callback is
  // called from here, since no ad will follow to end the wait.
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

}  // namespace mellowcap
