#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/clips/StageClip.h"

namespace mellowcap {

// The common part of every popup, whichever scene owns it. Each rests at frame 2; `openPopup`
// shows it and plays its opening from frame 3, the owner plays its close from the popup's close
// frame, and at its last frame the popup hides itself, sets `stat` to 0 and leaves its scene.
// Tap handlers only latch a button code in `onButtonFlg`; the owner reads and clears it while
// `stat` is 1.
class PopupClip : public StageClip {
 public:
  static constexpr int OPEN_FRAME = 3;

  // 1 from the opening until the popup reaches its last frame, then 0.
  int stat = 0;
  // The latched button code (0 none). The owner reads and clears it.
  int onButtonFlg = 0;

  // Dismisses the popup without its closing run: it goes to its last frame and stays there, so
  // its next `_loop` ends it.
  void endAtOnce() { gotoAndStop(lastFrame_); }

 protected:
  using ObjectPtr = std::shared_ptr<platform::DisplayObject>;
  using ClipPtr = std::shared_ptr<platform::Clip>;

  explicit PopupClip(int lastFrame);

  // Stands the popup at the origin, shows it and plays its opening.
  void openPopup();
  // At the last frame: hides the popup, sets `stat` to 0 and takes it out of the scene.
  // True when it did.
  bool endAtLastFrame();
  // Stops every timeline below the popup and forgets its tap registrations.
  void stopAndForgetTaps();
  // Registers a tap on a button with no darkening while pressed (nothing without the button).
  void registerTap(const ObjectPtr& button, std::function<void()> onTap);

  int lastFrame() const { return lastFrame_; }

 private:
  int lastFrame_;
};

}  // namespace mellowcap
