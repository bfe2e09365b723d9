#pragma once
#include <memory>

#include "platform/display/Geometry.h"
#include "platform/display/Stage.h"
#include "platform/events/AppEvents.h"
#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"

namespace platform {

class BitmapData;

// The running program's core: its clock, frame loop, stage and application events, wired so
// that each frame advances the stage's clips first. The window and the headless driver each own
// one; the game reaches it through `current()`.
class Runtime {
 public:
  enum class ClockKind { Real, Virtual };

  explicit Runtime(ClockKind clock = ClockKind::Virtual, double stageWidth = 640, double stageHeight = 1120);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* current();

  Clock& clock() { return *clock_; }
  // Null when the clock is real.
  VirtualClock* virtualClock() { return virtual_; }
  FrameLoop& loop() { return *loop_; }
  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  AppEvents& appEvents() { return *events_; }

  // The part of the stage that is shown (stage units): the stage itself unless the game sets a
  // taller visible area.
  Rect viewRect() const { return view_; }
  void setViewRect(Rect r) { view_ = r; }
  // Size of the surface showing the stage, in device pixels (the window's client area).
  int surfaceWidth() const { return surfaceW_; }
  int surfaceHeight() const { return surfaceH_; }
  void setSurfaceSize(int w, int h) {
    surfaceW_ = w;
    surfaceH_ = h;
  }

  // A picture of the visible area at one pixel per stage unit times `scale`.
  std::shared_ptr<BitmapData> screenshot(double scale = 1.0) const;

 private:
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtual_ = nullptr;
  std::unique_ptr<FrameLoop> loop_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<AppEvents> events_;
  Rect view_;
  int surfaceW_;
  int surfaceH_;
  Runtime* previous_;
};

}  // namespace platform
