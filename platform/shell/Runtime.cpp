/*
 * Builds the clock, loop and stage, and links each runtime to the one that was current before it.
 * Nested runtimes must therefore end in reverse order of creation, or `previous_` would dangle.
 * Screenshots render the visible area off the live stage.
 */
#include "platform/shell/Runtime.h"

#include <cmath>

#include "platform/render/Renderer.h"

namespace platform {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(ClockKind clock, double stageWidth, double stageHeight)
    : view_(Rect::of(0, 0, stageWidth, stageHeight)),
      surfaceW_(static_cast<int>(stageWidth)),
      surfaceH_(static_cast<int>(stageHeight)),
      previous_(g_current) {
  if (clock == ClockKind::Virtual) {
    auto v = std::make_unique<VirtualClock>();
    // Taken before the move, since `clock_` knows only the base type and could not advance the
    // time.
    virtual_ = v.get();
    clock_ = std::move(v);
  } else {
    clock_ = std::make_unique<RealClock>();
  }
  loop_ = std::make_unique<FrameLoop>(*clock_);
  stage_ = std::make_shared<Stage>(stageWidth, stageHeight);
  events_ = std::make_unique<AppEvents>();
  loop_->setAdvanceStep([this] { stage_->advanceClips(); });
  g_current = this;
}

Runtime::~Runtime() {
  if (g_current == this) g_current = previous_;
  // Whatever is still on the stage goes before the loop it may be listening to.
  stage_->removeChildren();
}

Runtime* Runtime::current() { return g_current; }

std::shared_ptr<BitmapData> Runtime::screenshot(double scale) const {
  // Rounded to whole pixels: a 640 by 1120 view at scale 0.5 gives 320 by 560.
  const int w = static_cast<int>(std::lround(view_.width * scale));
  const int h = static_cast<int>(std::lround(view_.height * scale));
  return Renderer::renderStage(*stage_, view_, w, h, 0x2B1A0E);
}

}  // namespace platform
