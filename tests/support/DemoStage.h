#pragma once
#include <memory>

#include "platform/shell/Runtime.h"

namespace platform::testkit {

// A small stage that shows the runtime works: a looping clip, a button that reacts to the
// pointer, and Japanese text. The window and rendering tests run it without the game.
std::shared_ptr<void> startDemoStage(Runtime& runtime);

}  // namespace platform::testkit
