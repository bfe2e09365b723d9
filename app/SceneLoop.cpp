/*
 * Attaches and detaches the scene's `play_loop` as a frame listener keyed by this object, doing
 * nothing when the state is unchanged.
 */
#include "app/SceneLoop.h"

#include "app/IFScene.h"
#include "platform/events/FrameLoop.h"

namespace mellowcap {

void SceneLoop::set(bool on) {
  if (on == on_) return;
  on_ = on;
  platform::FrameLoop* loop = platform::FrameLoop::current();
  if (!loop) return;
  if (on) {
    loop->addFrameListener(this, [this] { scene_.play_loop(); });
  } else {
    loop->removeFrameListener(this);
  }
}

}  // namespace mellowcap
