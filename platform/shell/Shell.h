#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/io/Settings.h"
#include "platform/shell/Runtime.h"

namespace platform {

// What the program runs on the runtime: called once the runtime exists; whatever it returns is
// kept alive until the program ends.
using GameStarter = std::function<std::shared_ptr<void>(Runtime&)>;

// The program's entry: the window, or with --headless the headless driver (frames, script,
// screenshot, tree dump). Returns the process exit code.
int runShell(const Settings& settings, const GameStarter& start);

int runHeadless(const Settings& settings, const GameStarter& start);

// The one-line usage printed after a command-line error, and the whole text of --help.
const char* usageLine();
std::string usageText();

}  // namespace platform
