#pragma once
#include <memory>
#include <string>

namespace mellowcap {

class AdManager;

// The interstitial that a scene change or a show-now puts under the loading cover: whether one
// can show, the lead-in of a few frames once the cover holds, the single try to show it under
// the placement tag, and what the ad hub's video result leads to.
class InterstitialLeadIn {
 public:
  // What a frame of the lead-in leaves the cover to do.
  enum class Step {
    Waiting,  // still counting: the cover holds
    Showing,  // an interstitial has just started: the cover holds under it
    Over,     // nothing (more) to show: the cover may uncover
  };

  explicit InterstitialLeadIn(std::shared_ptr<AdManager> adManager);

  // Can an interstitial show now: not in store-review or no-ad mode, not while the static
  // interstitial is up, and only when a video interstitial or a rectangle is loaded.
  bool cm_hairimasu_check() const;
  // The static interstitial is up or a video interstitial plays: the cover holds meanwhile.
  bool adUp() const;

  // A change or a show-now begins: the show is not tried yet, under the given placement tag.
  void begin(const std::string& eventTag);
  // Back to idle, for the next change or show-now.
  void reset();

  // One frame of a scene change's lead-in: an idle frame, then fps / 2.5 frames, then the try.
  Step changeFrame(int fps);
  // One frame of a show-now's lead-in: fps / 1.2 frames counted from this one, then the try.
  Step showNowFrame(int fps);

  // Planned for this change.
  bool showInterFlg = false;

 private:
  enum class State { Idle, Counting, Due };

  Step tryShow();
  bool cm_disp_start();
  void interstitialFinishedCallback(const std::string& result);

  std::shared_ptr<AdManager> adManager_;
  // True while this change's (or show-now's) interstitial has not been tried yet.
  bool cm_disp_checkFlg_ = true;
  std::string currentInterEventTag_;
  State state_ = State::Idle;
  int count_ = 0;
};

}  // namespace mellowcap
