#include "platform/shell/Shell.h"

#include <cstdio>

#include "platform/io/Log.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/PlatformServices.h"
#include "platform/shell/Window.h"

namespace platform {

int runHeadless(const Settings& settings, const GameStarter& start) {
  Runtime runtime(Runtime::ClockKind::Virtual);
  auto game = start ? start(runtime) : nullptr;
  HeadlessDriver driver(runtime);
  if (!settings.script.empty()) {
    std::string error;
    if (!driver.runScriptFile(settings.script, error)) {
      std::fprintf(stderr, "mellowcap: %s: %s\n", settings.script.c_str(), error.c_str());
      return 2;
    }
  }
  if (settings.frames > 0) driver.step(settings.frames);
  int rc = 0;
  if (!settings.screenshot.empty() && !driver.screenshot(settings.screenshot)) {
    std::fprintf(stderr, "mellowcap: could not write %s\n", settings.screenshot.c_str());
    rc = 1;
  }
  if (!settings.dumpTree.empty() && !driver.dumpTree(settings.dumpTree)) {
    std::fprintf(stderr, "mellowcap: could not write %s\n", settings.dumpTree.c_str());
    rc = 1;
  }
  runtime.appEvents().close();
  game.reset();
  return rc;
}

int runShell(const Settings& settings, const GameStarter& start) {
  if (!settings.errors.empty()) {
    for (const auto& e : settings.errors) std::fprintf(stderr, "mellowcap: %s\n", e.c_str());
    return 2;
  }
  // A script that cannot run is found before the game opens (and writes) any save.
  if (!settings.script.empty()) {
    std::string text, error;
    if (!HeadlessDriver::readScriptFile(settings.script, text, error) || !HeadlessDriver::checkScript(text, error)) {
      std::fprintf(stderr, "mellowcap: %s: %s\n", settings.script.c_str(), error.c_str());
      return 2;
    }
  }
  // Every run gets the platform's services (folders, device, HTTP, browser, sound) before the
  // game starts, and loses them after the game is gone.
  auto shared = std::make_shared<Settings>(settings);
  GameStarter withServices = [shared, start](Runtime& runtime) -> std::shared_ptr<void> {
    // A run on the virtual clock is headless, also when the window fell back to it.
    const auto mode = runtime.virtualClock() ? PlatformServices::Mode::Headless : PlatformServices::Mode::Window;
    struct Running {
      std::shared_ptr<PlatformServices> services;
      std::shared_ptr<void> game;
    };
    auto running = std::make_shared<Running>();
    running->services = std::make_shared<PlatformServices>(runtime, *shared, mode);
    running->game = start ? start(runtime) : nullptr;
    return running;
  };
  if (settings.headless) return runHeadless(*shared, withServices);
  return runWindow(*shared, withServices);
}

}  // namespace platform
