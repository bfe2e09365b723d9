/*
 * Keeps the video button in step with the offer and turns a video's result into a reward, a notice
 * or nothing. `countVideoRefresh` polls the ad service through `setVideoReward`, while a started
 * video answers through the closure from `videoCallback`, which hands its first result to
 * `finishVideo`. The static helpers work on whichever panel they are passed and keep no state.
 */
#include "game/popups/RewardedVideoPopup.h"

#include "app/GameServices.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/main_scene/MainScene.h"
#include "platform/io/Log.h"
#include "services/AdManager.h"
#include "services/VideoAdResult.h"

namespace mellowcap {

void RewardedVideoPopup::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "dougaButton"), [this] { onDougaButton(); });
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
}

std::shared_ptr<platform::DisplayObject> RewardedVideoPopup::videoButton() const { return child(pop, "dougaButton"); }

void RewardedVideoPopup::setVideoReward() {
  if (rewardTaken()) {
    Tutility::toEnabled(videoButton(), false);
    return;
  }
  if (services_ && services_->ads().isReadyRewardedAd()) Tutility::toEnabled(videoButton(), true);
}

void RewardedVideoPopup::countVideoRefresh() {
  const int fps = services_ ? services_->frameRate() : 24;
  // At 24 frames a second, calls 1 to 23 return here and call 24 resets the count and refreshes.
  if (++setVideoRewardFrame < fps) return;
  setVideoRewardFrame = 0;
  setVideoReward();
}

void RewardedVideoPopup::finishVideo(const std::string& result) {
  if (!mainScene_) return;
  if (result == VideoAdResult::FINISHED) {
    isPlayed = true;
    grantReward();
    // Refreshes at once, so that a reward just taken turns the button deaf without waiting up to a
    // second.
    setVideoReward();
    return;
  }
  if (result == VideoAdResult::CANCELED) return;
  if (result != VideoAdResult::FAILED && result != VideoAdResult::TIMEOUT) {
    platform::logWarning("RewardedVideo", "unexpected video result \"" + result + "\"; taken as a failure");
  }
  mainScene_->popups().openDougaMissPop(missNoticeMarker());
}

std::function<void(const std::string&)> RewardedVideoPopup::videoCallback() {
  pendingVideo_ = std::make_shared<bool>(true);
  // The closure holds the flag weakly: once `_delete` or a newer call replaces `pendingVideo_`,
  // the lock fails and `this` is not touched. Clearing the flag before `finishVideo` means a
  // second result arriving during it is dropped too.
  std::weak_ptr<bool> pending = pendingVideo_;
  return [this, pending](const std::string& result) {
    auto live = pending.lock();
    if (!live || !*live) return;
    *live = false;
    finishVideo(result);
  };
}

std::shared_ptr<platform::Clip> RewardedVideoPopup::missNoticeMarker() const {
  return mainScene_ ? mainScene_->layerPopDummy : nullptr;
}

void RewardedVideoPopup::showLookers(MainScene* mainScene, const std::shared_ptr<platform::Clip>& panel) {
  for (int rank : {1, 2}) {
    auto holder = std::dynamic_pointer_cast<Chara>(child(panel, "chara" + std::to_string(rank)));
    if (!holder) continue;
    holder->change(mainScene ? mainScene->setCharaMC(rank) : nullptr);
    if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
    Tutility::toEnabled(holder, false);
  }
}

void RewardedVideoPopup::keepHopping(const std::shared_ptr<platform::Clip>& panel) {
  auto holder = childClip(panel, "chara2");
  // Waits for frame 1, so a hop under way is not restarted.
  if (holder && holder->currentFrame() == 1) holder->gotoAndPlay(Chara::HOP_FRAME);
}

void RewardedVideoPopup::releaseLookers(const std::shared_ptr<platform::Clip>& panel) {
  for (const char* name : {"chara1", "chara2"}) {
    if (auto holder = std::dynamic_pointer_cast<Chara>(child(panel, name))) holder->_delete();
  }
}

void RewardedVideoPopup::_delete() {
  // Goes first, so that a video result arriving during the release finds no flag.
  pendingVideo_ = nullptr;
  StandardPopup::_delete();
}

}  // namespace mellowcap
