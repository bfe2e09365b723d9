/*
 * Runs the application headless inside a test process. Since much of its state is process-wide,
 * both the constructor and the destructor reset it, so that one rig's run does not leak into the
 * next. The constructor prepares storage, runtime, driver and sound; start then makes the
 * application object, which the remaining helpers drive frame by frame.
 */
#include "tests/support/AppRig.h"

#include <cstdlib>
#include <filesystem>

#include "app/DataIkouPop.h"
#include "app/MainShori.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/GameSave.h"
#include "store/MySqlLite.h"
#include "store/Value.h"
#include "game/scenes/LogScene.h"
#include "game/scenes/TitleScene.h"
#include "platform/display/Container.h"
#include "platform/io/BrowserOpener.h"
#include "platform/io/Files.h"
#include "services/AdManager.h"
#include "services/Tenjin.h"
#include "platform/io/Settings.h"
#include "platform/sound/SilentSoundDevice.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundLibrary.h"
#include "services/OSInfo.h"
#include "game/main_scene/GameSave.h"
#include "store/MySqlLite.h"

namespace mellowcap::testing {

AppRig::AppRig(platform::DeviceProfile device, std::string storage) {
  if (storage.empty()) {
    // mkdtemp fills in the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/mellowcap-app-XXXXXX";
    storage = mkdtemp(pattern);
    // Set only for a folder made here; the destructor deletes that one and leaves a folder passed
    // in for a later rig.
    ownStorage_ = storage;
  }
  storageDir = storage;
  platform::Files::setCurrent(std::make_shared<platform::Files>(platform::Files::defaultApplicationDir(), storage));
  MySqlLite::resetForTest();
  Main::resetInstanceForTest();
  Main::setTestFlagForTest(false);
  MainShori::resetInstanceForTest();
  platform::DeviceProfile::setCurrent(std::move(device));
  platform::Settings::reset();
  platform::BrowserOpener::current().reset();
  OSInfo::resetForTest();
  Tenjin::resetForTest();
  DataIkouPop::resetForTest();
  runtime = std::make_unique<platform::Runtime>();
  driver = std::make_unique<platform::HeadlessDriver>(*runtime);
  // The silent device runs on the runtime's clock, so it is made after the runtime and reset
  // before it in the destructor.
  platform::SoundDevice::setCurrent(std::make_shared<platform::SilentSoundDevice>(runtime->clock()));
  // The game's sounds, synthesised once for the test program.
  if (!platform::SoundLibrary::shared().find("bgm_main1")) platform::SoundBank::install(platform::SoundLibrary::shared());
}

AppRig::~AppRig() {
  // The stage belongs to the runtime, so the application leaves it while the runtime still exists.
  // The driver refers to the runtime too and goes before it.
  if (main) runtime->stage().removeChild(main);
  main.reset();
  driver.reset();
  platform::SoundDevice::reset();
  runtime.reset();
  Main::resetInstanceForTest();
  Main::setTestFlagForTest(false);
  MainShori::resetInstanceForTest();
  platform::DeviceProfile::reset();
  OSInfo::resetForTest();
  Tenjin::resetForTest();
  DataIkouPop::resetForTest();
  MySqlLite::resetForTest();
  platform::Files::setCurrent(nullptr);
  if (!ownStorage_.empty()) std::filesystem::remove_all(ownStorage_);
}

Main& AppRig::start() {
  main = std::static_pointer_cast<Main>(Main::startGame(*runtime, gameScenes()));
  return *main;
}

Main::Scenes AppRig::gameScenes() {
  return {TitleScene::sceneClass(), MainScene::sceneClass(), LogScene::sceneClass()};
}

void AppRig::agreeToConsent() {
  driver->tap("agreeButton");
  AdManager* ads = main ? main->adManager.get() : nullptr;
  // A tap that finds no close button costs one frame and is tried again, for at most 100 frames.
  for (int i = 0; i < 100 && ads && ads->_is_disp_jishaZengamen(); ++i) {
    if (driver->tap("ad_waku.close_btn")) break;
    frames(1);
  }
}

int AppRig::runUntilStarted(int limit) {
  int n = 0;
  // Gives the number of frames run. A result equal to limit may mean the scene never started, so
  // ask isStarted when it matters.
  while (!controller().isStarted() && n < limit) {
    frames(1);
    ++n;
  }
  return n;
}

void AppRig::putPastTutorials() {
  if (GameSave::holdsGameKeys(main->so->data)) return;
  // This scene is never entered; it only supplies new-game values for GameSave::write to store,
  // with the tutorial marked as ended.
  MainScene game;
  game.tutorials().tutorialEvent = MainSceneConst::TUTORIAL_END;
  GameSave::write(game, main->so->data);
  main->so->data.set("loadOK", Value(int32_t{1}));
}

}  // namespace mellowcap::testing
