/*
 * Reads settings from the command line and makes them current, then runs the shell with a callback
 * that starts the game from the title, main and log scene classes.
 */
#include "app/Main.h"
#include "game/main_scene/MainScene.h"
#include "game/scenes/LogScene.h"
#include "game/scenes/TitleScene.h"
#include "platform/io/Settings.h"
#include "platform/shell/Shell.h"

int main(int argc, char** argv) {
  platform::Settings settings = platform::Settings::fromCommandLine(argc, argv);
  // Must precede the shell, so that whatever it starts finds these settings current.
  platform::Settings::setCurrent(settings);
  return platform::runShell(settings, [](platform::Runtime& runtime) {
    return mellowcap::Main::startGame(runtime, {mellowcap::TitleScene::sceneClass(), mellowcap::MainScene::sceneClass(),
                                             mellowcap::LogScene::sceneClass()});
  });
}
