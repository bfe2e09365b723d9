#include "platform/shell/Window.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

int runWindow(const Settings& settings, const GameStarter& start) {
  // The window comes next; until then the program plays headless.
  Settings s = settings;
  s.headless = true;
  if (s.frames == 0) s.frames = 120;
  if (s.screenshot.empty()) s.screenshot = "mellowcap-screenshot.png";
  std::printf("No window yet: running headless for %d frames.\n", s.frames);
  const int rc = runHeadless(s, start);
  std::printf("Screenshot: %s\n", s.screenshot.c_str());
  return rc;
}

}  // namespace platform
