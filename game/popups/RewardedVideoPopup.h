#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/popups/StandardPopup.h"

namespace platform {
class Clip;
class DisplayObject;
}  // namespace platform

namespace mellowcap {

// A popup of the main scene that offers a reward for watching a rewarded video. Its video
// button is refreshed once a second: deaf once the offer's reward has been taken, live
// whenever a video is ready, unchanged otherwise. The video's one result comes back through
// `videoCallback`: "finished" grants the reward, "canceled" does nothing, anything else opens
// the video-failure notice. Only the first result of a started video counts, and none once the
// popup has been released. The offers play the standard popup timeline; the panel `pop` holds
// the video button `dougaButton` and the close button `closeButton`, whose taps latch
// BUTTON_DOUGA and BUTTON_CLOSE.
class RewardedVideoPopup : public StandardPopup {
 public:
  static constexpr int BUTTON_DOUGA = 1;
  static constexpr int BUTTON_CLOSE = 2;

  // Set when a video is started from the popup and when its reward is granted.
  bool isPlayed = false;
  // Frames since the video button was last refreshed.
  int setVideoRewardFrame = 0;

  // The video button: deaf once the reward is taken, else live while a video is ready.
  void setVideoReward();
  // One video result, as the ad hub gives it.
  void finishVideo(const std::string& result);
  // The answer to hand to the ad hub for the video about to start: it passes the first result
  // on to `finishVideo`, and nothing after that or after the popup's release.
  std::function<void(const std::string&)> videoCallback();
  void onDougaButton() { onButtonFlg = BUTTON_DOUGA; }
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  // The button that plays the video (`pop.dougaButton`).
  virtual std::shared_ptr<platform::DisplayObject> videoButton() const;
  // Forgets any video still out, then the standard release.
  void _delete();

 protected:
  RewardedVideoPopup() = default;

  // Finds `pop` and registers the taps of its two buttons.
  void bindChildren() override;

  // Counts the frame and refreshes the video button once a second (every `fps` frames).
  void countVideoRefresh();
  // Whether the scene already holds this offer's reward.
  virtual bool rewardTaken() const = 0;
  // The scene's reward operation for this offer.
  virtual void grantReward() = 0;
  // The layer marker the video-failure notice opens below.
  virtual std::shared_ptr<platform::Clip> missNoticeMarker() const;

  // The two onlookers of an offer, `chara1` and `chara2` of its panel: the first two kinds in
  // their "new" pose, deaf to taps.
  static void showLookers(MainScene* mainScene, const std::shared_ptr<platform::Clip>& panel);
  // The second onlooker hops again whenever it is back at rest.
  static void keepHopping(const std::shared_ptr<platform::Clip>& panel);
  static void releaseLookers(const std::shared_ptr<platform::Clip>& panel);

 private:
  // Live while a started video may still answer; emptied by its first answer and the release.
  std::shared_ptr<bool> pendingVideo_;
};

}  // namespace mellowcap
