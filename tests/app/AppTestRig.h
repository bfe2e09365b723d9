/*
 * Builds a headless game for tests and takes it down again. AppRig's constructor chooses a storage
 * folder, resets the singletons, then creates the runtime, its driver and a silent sound device;
 * start() puts the application object on top, and frames() moves it on. The controller and
 * runUntilStarted() reach through that object, so start() must come first. RecScene writes its
 * hooks into a Log shared with the test, which reads there what ran and in which order.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/IFScene.h"
#include "app/IFSceneClass.h"
#include "app/Main.h"
#include "app/MainShori.h"
#include "app/OSInfo.h"
#include "app/SceneController.h"
#include "platform/display/Container.h"
#include "platform/io/BrowserOpener.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/sound/SilentSoundDevice.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/shell/Runtime.h"
#include "app/DataIkouPop.h"
#include "store/MySqlLite.h"

namespace mellowcap::testing {

// A scene that writes each hook it receives, with its name and the frame, into a shared log.
class RecScene : public platform::Container, public IFScene {
 public:
  struct Log {
    std::vector<std::string> lines;
    std::vector<uint64_t> frames;
    // Both vectors grow together, so index i of one belongs to index i of the other. Lines written
    // while no loop is current get frame 0.
    void add(const std::string& line) {
      lines.push_back(line);
      platform::FrameLoop* loop = platform::FrameLoop::current();
      frames.push_back(loop ? loop->framesRun() : 0);
    }
    void clear() {
      lines.clear();
      frames.clear();
    }
    // The frame at which the line was first written, or 0.
    uint64_t frameOf(const std::string& line) const {
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line) return frames[i];
      }
      // A 0 is ambiguous: the line may be missing, or it may have been written before the first
      // frame or without a loop.
      return 0;
    }
  };

  RecScene(std::string sceneName, std::shared_ptr<Log> log) : sceneName_(std::move(sceneName)), log_(std::move(log)) {
    log_->add(sceneName_ + ".new");
  }
  void _start() override { log_->add(sceneName_ + "._start"); }
  void play_loop() override {}
  void _remove() override { log_->add(sceneName_ + "._remove"); }
  void _delete() override { log_->add(sceneName_ + "._delete"); }
  void _taiki() override { log_->add(sceneName_ + "._taiki"); }
  void _fukki() override { log_->add(sceneName_ + "._fukki"); }
  void _chudan() override {
    log_->add(sceneName_ + "._chudan");
    // The hook is logged before it throws, so a test can still see that it ran.
    if (throwInHooks) throw std::runtime_error("suspend failed");
  }
  void _active() override {
    log_->add(sceneName_ + "._active");
    if (throwInHooks) throw std::runtime_error("resume failed");
  }

  static IFSceneClass classOf(const std::string& name, std::shared_ptr<Log> log) {
    // The lambda holds its own copies of the name and the log pointer, so the class value may
    // outlive the caller's variables, and its scenes write to one log.
    return IFSceneClass(name, [name, log] { return std::make_shared<RecScene>(name, log); });
  }

  bool throwInHooks = false;

 private:
  std::string sceneName_;
  std::shared_ptr<Log> log_;
};

// A headless runtime on the virtual clock with the game's singletons reset, and an application
// object made on it on request.
class AppRig {
 public:
  // A fresh save folder for each rig unless one is given (a second run of the same player).
  explicit AppRig(platform::DeviceProfile device = platform::DeviceProfile::desktop(), std::string storage = "") {
    // ownStorage_ is filled only in this branch. The destructor therefore deletes a folder the rig
    // made itself and leaves a given one for the next run.
    if (storage.empty()) {
      char pattern[] = "/tmp/mellowcap-app-XXXXXX";
      storage = mkdtemp(pattern);
      ownStorage_ = storage;
    }
    storageDir = storage;
    platform::Files::setCurrent(std::make_shared<platform::Files>(platform::Files::defaultApplicationDir(), storage));
    MySqlLite::resetForTest();
    Main::resetInstanceForTest();
    MainShori::resetInstanceForTest();
    platform::DeviceProfile::setCurrent(std::move(device));
    platform::Settings::reset();
    platform::BrowserOpener::current().reset();
    OSInfo::resetForTest();
    DataIkouPop::showFlg = 0;
    runtime = std::make_unique<platform::Runtime>();
    // The driver works on the runtime, and the sound device below takes the runtime's clock. Both
    // are made after it and must be let go before it.
    driver = std::make_unique<platform::HeadlessDriver>(*runtime);
    platform::SoundDevice::setCurrent(std::make_shared<platform::SilentSoundDevice>(runtime->clock()));
    // The game's sounds, synthesised once for the test program.
    if (!platform::SoundLibrary::shared().find("bgm_main1")) platform::SoundBank::install(platform::SoundLibrary::shared());
  }
  ~AppRig() {
    // main is null when start() was never called. The stage belongs to the runtime, so the object
    // is taken off it while the runtime still lives.
    if (main) runtime->stage().removeChild(main);
    main.reset();
    driver.reset();
    platform::SoundDevice::reset();
    runtime.reset();
    Main::resetInstanceForTest();
    MainShori::resetInstanceForTest();
    platform::DeviceProfile::reset();
    OSInfo::resetForTest();
    MySqlLite::resetForTest();
    platform::Files::setCurrent(nullptr);
    if (!ownStorage_.empty()) std::filesystem::remove_all(ownStorage_);
  }

  Main& start() {
    // The cast is unchecked: startGame must return a Main.
    main = std::static_pointer_cast<Main>(Main::startGame(*runtime));
    return *main;
  }

  void frames(int n) { driver->step(n); }
  uint64_t frame() const { return runtime->loop().framesRun(); }
  SceneController& controller() { return *main->sceneController; }

  // Runs frames until the controller has started its scene (at most `limit`).
  int runUntilStarted(int limit = 200) {
    // The result is the number of frames run, 0 if the scene had already started. A result equal
    // to the limit does not tell a timeout from a start on the last frame; isStarted() does.
    int n = 0;
    while (!controller().isStarted() && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }

  std::string storageDir;
  std::unique_ptr<platform::Runtime> runtime;
  std::unique_ptr<platform::HeadlessDriver> driver;
  std::shared_ptr<Main> main;

 private:
  std::string ownStorage_;
};

}  // namespace mellowcap::testing
