#include "app/Main.h"
#include "platform/io/Settings.h"
#include "platform/shell/Shell.h"

int main(int argc, char** argv) {
  platform::Settings settings = platform::Settings::fromCommandLine(argc, argv);
  platform::Settings::setCurrent(settings);
  return platform::runShell(settings, mellowcap::Main::startGame);
}
