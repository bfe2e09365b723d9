/*
 * Turns the settings into one run and an exit code. runShell answers help and command-line errors
 * first, then checks the script, and only then starts a game, in the window or headless. It wraps
 * the given starter so that the platform's services are made before the game on both paths. The
 * code is 0 for success, 1 when an output file could not be written and 2 for a bad command line
 * or script.
 */
#include "platform/shell/Shell.h"

#include <cstdio>
#include <string>

#include "platform/display/FontContext.h"
#include "platform/io/Log.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/PlatformServices.h"
#include "platform/shell/Window.h"

namespace platform {

// Runs the script first, then the extra frames, then writes the outputs, so picture and tree show
// the state after both. The runtime is declared before the game and the driver, which means it
// outlives them on the early return too.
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
  // These frames come on top of those the script ran: a script with "frames 10" and --frames 5
  // makes 15.
  if (settings.frames > 0) driver.step(settings.frames);
  int rc = 0;
  if (!settings.screenshot.empty() && !driver.screenshot(settings.screenshot)) {
    std::fprintf(stderr, "mellowcap: could not write %s\n", settings.screenshot.c_str());
    rc = 1;
  }
  // Tried even when the screenshot failed; either failure alone makes the exit code 1.
  if (!settings.dumpTree.empty() && !driver.dumpTree(settings.dumpTree)) {
    std::fprintf(stderr, "mellowcap: could not write %s\n", settings.dumpTree.c_str());
    rc = 1;
  }
  // The close event is raised while the game still exists to react to it; the game is then
  // released before the runtime it was started on.
  runtime.appEvents().close();
  game.reset();
  return rc;
}

const char* usageLine() { return "usage: mellowcap [--headless] [--storage DIR] [options]   (mellowcap --help for more)"; }

std::string usageText() {
  // Cuts the usage line at its first run of three spaces, so the help text does not point to
  // --help. Those three spaces in usageLine have to stay: without them find returns npos and the
  // whole line is kept.
  return std::string(usageLine()).substr(0, std::string(usageLine()).find("   ")) + R"(

Plays Mellowcap in a window (the mouse is the finger), or headless for tests and screenshots.

Options (a value follows its option, as "--storage DIR" or "--storage=DIR"):
  --device ios|android|desktop  the device the game believes it runs on (default desktop)
  --storage DIR                 the save folder (default ~/.local/share/mellowcap, or
                                $XDG_DATA_HOME/mellowcap); a new folder starts a new game
  --server URL                  the game server
  --data-transfer               the first scene change opens the data-transfer dialog
  --headless                    no window: the game runs on a virtual clock
  --frames N                    headless: frames to run after the script
  --script FILE                 headless: the input script (below), checked before anything opens
  --screenshot FILE.png         headless: a picture of the last frame
  --dump-tree FILE              headless: the display tree as text after the last frame
  --seed N                      the random seed (headless runs use a fixed one, the window a
                                fresh one each start)
  --help, -h                    this text

Script lines (one a line, "#" starts a comment):
  frames N            run N frames (1/24 s each)
  press X Y           press at stage point (X, Y); move X Y and release X Y go on from there
  tap NAME.PATH       press and release on the named object
  tap-if NAME.PATH    the same when such an object is visible, else nothing (a dialog that
                      shows only once, as the first title's consent dialog: tap-if agreeButton)
  type TEXT           type TEXT into the text field that has the focus
  wait-ms MS          let MS milliseconds pass without frames (time away)
  wait-net            wait (real time, at most 10 s) until no network request is open
  deactivate | activate | exiting   the application is sent away, comes back, or closes
  screenshot FILE.png | dump-tree FILE.txt   the current frame as a picture or as text

The save lives in the storage folder; to start a new game, point --storage at a new folder (or
delete the folder's ruvoDB*.db files).
)";
}

int runShell(const Settings& settings, const GameStarter& start) {
  // Errors win over help: --help next to a bad option prints the errors and the usage line to
  // stderr and returns 2.
  if (settings.help && settings.errors.empty()) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (!settings.errors.empty()) {
    for (const auto& e : settings.errors) std::fprintf(stderr, "mellowcap: %s\n", e.c_str());
    std::fprintf(stderr, "%s\n", usageLine());
    return 2;
  }
  // A script that cannot run is found before the game opens (and writes) any save.
  if (!settings.script.empty()) {
    std::string text, error;
    // The check runs only on text that was read, and error holds the reason from whichever step
    // failed. This happens for a window run as well, since that can fall back to the headless
    // driver and run the script there.
    if (!HeadlessDriver::readScriptFile(settings.script, text, error) || !HeadlessDriver::checkScript(text, error)) {
      std::fprintf(stderr, "mellowcap: %s: %s\n", settings.script.c_str(), error.c_str());
      return 2;
    }
  }
  // Every run gets the platform's services (folders, device, HTTP, browser, sound) before the
  // game starts, and loses them after the game is gone.
  auto shared = std::make_shared<Settings>(settings);
  // The fonts are set up on a worker while the game opens its save and builds its first scene.
  FontContext::prepareAhead();
  // The wrapper holds the settings through a shared pointer, so copies of the function all refer
  // to the same Settings object.
  GameStarter withServices = [shared, start](Runtime& runtime) -> std::shared_ptr<void> {
    // A run on the virtual clock is headless, also when the window fell back to it.
    const auto mode = runtime.virtualClock() ? PlatformServices::Mode::Headless : PlatformServices::Mode::Window;
    // Members are destroyed in reverse order of declaration, so game goes before services.
    // Swapping the two would take the services away from a game that is still being torn down.
    struct Running {
      std::shared_ptr<PlatformServices> services;
      std::shared_ptr<void> game;
    };
    auto running = std::make_shared<Running>();
    running->services = std::make_shared<PlatformServices>(runtime, *shared, mode);
    // Services are already in place here, so the game can use them while it is being started. An
    // empty starter is allowed and leaves game null.
    running->game = start ? start(runtime) : nullptr;
    // As a shared_ptr<void> it still destroys a Running, so the runner's single game.reset()
    // releases game and services together.
    return running;
  };
  // Both paths get the same wrapped starter. When the window cannot open, runWindow passes it on
  // to runHeadless, and the mode is then chosen from that run's virtual clock.
  if (settings.headless) return runHeadless(*shared, withServices);
  return runWindow(*shared, withServices);
}

}  // namespace platform
