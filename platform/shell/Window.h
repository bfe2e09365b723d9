#pragma once
#include "platform/io/Settings.h"
#include "platform/shell/Shell.h"

namespace platform {

// The desktop window: shows the stage letterboxed, the mouse as the finger, focus changes as
// the application's deactivate and activate, closing as exiting. Without a display it says so
// and plays a few seconds headless, writing a screenshot whose path it prints.
int runWindow(const Settings& settings, const GameStarter& start);

}  // namespace platform
