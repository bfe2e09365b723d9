#pragma once
#include <functional>
#include <memory>

#include "platform/display/Clip.h"

namespace mellowcap {

// The loading cover's timeline and controls. Frames: 1 rest (hidden, off the stage), 2 to 10
// the cover closes over the screen, 10 fully covered, 11 held while the controller waits, 11 to
// 18 it opens again, 18 it stops and leaves the display tree. The inner look clip shows the
// loading look at its frame 1 and the look before an interstitial at its frame 2.
class BaseLoading : public platform::Clip {
 public:
  static constexpr int kFirstCoverFrame = 2;
  static constexpr int kFullFrame = 10;
  static constexpr int kHoldFrame = 11;
  static constexpr int kLastFrame = 18;

  BaseLoading();
  ~BaseLoading() override;

  // Keeps the inner look clip.
  void setup(std::shared_ptr<platform::Clip> look);

  void startFadeOut();
  void keepFadeOut();
  void startFadeIn(std::function<void()> callback);
  void changeToLoading();
  void changeToPreInter();
  void changeToShowInterNow();

  bool isShown() const { return parent() != nullptr; }
  bool isFadingOut() const { return currentFrame() < kFullFrame; }
  bool isFinishedFadeOut() const { return currentFrame() == kFullFrame; }
  bool isFadingIn() const { return currentFrame() >= 13 && currentFrame() <= 16; }
  bool isFinishedFadeIn() const { return currentFrame() == kLastFrame; }

 private:
  void endCheck();

  std::shared_ptr<platform::Clip> look_;
  std::function<void()> fadeInCallback_;
};

}  // namespace mellowcap
