#pragma once
#include <memory>

#include "platform/shell/Runtime.h"

namespace platform {

// A small stage that shows the runtime works: a looping clip, a button that reacts to the
// pointer, and Japanese text. The program shows it when it runs without a game.
std::shared_ptr<void> startDemoStage(Runtime& runtime);

}  // namespace platform
