#pragma once
#include <memory>
#include <vector>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

// What both endings share: a full-screen summary over the table on the summary timeline (rests
// at 2, comes in from 3 and stands at 17, closes from 18 and ends at 25) whose panel `matome`
// gathers a group of mushroom characters, a share button that takes taps from the start and an
// OK holder `matome.ok` (resting at its frame 2, played from 3 it brings in `ok.okButton`). Tap
// handlers only latch; the main scene shares, closes and, for the second ending, runs its
// dialogue.
class EndingSummary : public MainScenePopup {
 public:
  static constexpr int BUTTON_SHARE = 1;
  static constexpr int BUTTON_OK = 2;
  static constexpr int SHOWN_FRAME = 17;
  static constexpr int CLOSE_FRAME = 18;
  static constexpr int LAST_FRAME = 25;
  static constexpr int OK_REST_FRAME = 2;
  static constexpr int OK_IN_FRAME = 3;

  // The summary panel placed in the art.
  std::shared_ptr<platform::Clip> matome;

  void onShareButton() { onButtonFlg = BUTTON_SHARE; }
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  // Whether the OK holder still rests, not yet brought in.
  bool okAtRest() const;
  // Brings in the OK button, which takes taps from now on.
  void showOk();
  void _delete();

 protected:
  // The ranks of `matome.chara1`, `chara2`, ... in order; `newPose` (from 1) stands in its
  // delighted pose, 0 for none.
  EndingSummary(std::vector<int> ranks, int newPose);
  void bindChildren() override;
  // Opens the summary over the scene and fills its characters; OK and the characters take no
  // taps.
  void startSummary(MainScene* mainScene);

 private:
  std::vector<int> ranks_;
  int newPose_;
};

}  // namespace mellowcap
