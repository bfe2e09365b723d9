#pragma once
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "tests/support/AppRig.h"

namespace mellowcap {
class MainScene;
}

namespace bench {

// The game started headless on the virtual clock with the window's render step attached: every
// frame the driver steps is drawn at the visible area's size, as the window draws it.
class GameOnScreen {
 public:
  GameOnScreen();
  ~GameOnScreen();

  // Launch to the title, the title started and its cover gone.
  bool openTitle();
  // The title, the Start tap, and the main scene started with its cover gone.
  std::shared_ptr<mellowcap::MainScene> enterMainScene();

  void frames(int n) { rig.frames(n); }
  // One whole frame (the driver's step with the render) and its wall time in milliseconds.
  double shownFrameMs();
  // The processor time of the last `shownFrameMs` frame, every thread's, in milliseconds.
  double lastFrameCpuMs() const { return lastCpuMs_; }
  platform::HeadlessDriver& driver() { return *rig.driver; }
  // Whether frames are drawn (a headless run draws none).
  void setShown(bool shown) { shown_ = shown; }
  // Writes the last frame drawn into the folder named by MELLOWCAP_BENCH_SHOTS, when set.
  void keepShot(const std::string& name) const;
  // The last frame drawn.
  const std::shared_ptr<platform::BitmapData>& lastFrame() const { return frame_; }

  mellowcap::testing::AppRig rig;

 private:
  std::shared_ptr<platform::BitmapData> frame_;
  bool shown_ = true;
  double lastCpuMs_ = 0;
};

}  // namespace bench
