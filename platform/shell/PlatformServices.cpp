#include "platform/shell/PlatformServices.h"

#include <filesystem>
#include <random>

#include "platform/events/RandomSource.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/MaxStandIn.h"
#include "platform/ext/ShareStandIn.h"
#include "platform/ext/TenjinStandIn.h"
#include "platform/ext/TrackingStandIn.h"
#include "platform/native/NativeViewLayer.h"
#include "platform/io/BrowserOpener.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sound/SdlSoundDevice.h"
#include "platform/sound/SilentSoundDevice.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundLibrary.h"

namespace platform {

PlatformServices::PlatformServices(Runtime& runtime, Settings& settings, Mode mode) {
  const std::string storage = settings.storage.empty() ? Files::defaultStorageDir() : settings.storage;
  files_ = std::make_shared<Files>(Files::defaultApplicationDir(), storage);
  Files::setCurrent(files_);
  // The settings file may name the device and the server when the command line did not.
  settings.readFile(std::filesystem::path(storage) / Settings::kFileName);
  Settings::setCurrent(settings);
  if (auto profile = DeviceProfile::preset(settings.device)) {
    // In the window the screen is the window's client area, not the monitor.
    if (mode == Mode::Window && runtime.surfaceWidth() > 0 && runtime.surfaceHeight() > 0) {
      profile->screenResolutionX = runtime.surfaceWidth();
      profile->screenResolutionY = runtime.surfaceHeight();
    }
    DeviceProfile::setCurrent(*profile);
  } else {
    logWarning("PlatformServices", "unknown device \"" + settings.device + "\": the desktop profile is used");
  }
  RandomSource::shared().reseed(seedFor(mode, settings.seed));
  http_ = std::make_unique<HttpClient>(runtime.loop());
  BrowserOpener::current().setMode(mode == Mode::Window ? BrowserOpener::Mode::Spawn : BrowserOpener::Mode::Record);
  // The desktop's share sheet keeps what is shared in the storage folder.
  ExtensionRegistry::current().install(std::make_shared<ShareStandIn>());
  ExtensionRegistry::current().install(std::make_shared<TrackingStandIn>());
  // The mediation SDK exists on the phones only.
  if (settings.device == "ios" || settings.device == "android") {
    auto max = std::make_shared<MaxStandIn>(MaxStandIn::delaysFrom(settings));
    max->setDirectory(Files::defaultApplicationDir() + "/extensions/" + MaxStandIn::kId);
    ExtensionRegistry::current().install(std::move(max));
    ExtensionRegistry::current().install(std::make_shared<TenjinStandIn>());
  }
  SoundBank::install(SoundLibrary::shared());
  // The window synthesises the sounds on a worker from the start, so that the first frame does
  // not wait for them and a sound asked for later is ready; headless, a sound is made when
  // something first asks for it.
  if (mode == Mode::Window) SoundLibrary::shared().makeAllAhead();
  sound_ = mode == Mode::Window ? SdlSoundDevice::open(runtime.clock())
                                : std::make_shared<SilentSoundDevice>(runtime.clock());
  SoundDevice::setCurrent(sound_);
}

uint64_t PlatformServices::seedFor(Mode mode, const std::optional<uint64_t>& given) {
  if (given) return *given;
  if (mode == Mode::Headless) return RandomSource::kDefaultSeed;
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

PlatformServices::~PlatformServices() {
  // No sound is made behind the program's back once the game is gone.
  SoundLibrary::shared().stopWorker();
  if (sound_) sound_->stopAll();
  SoundDevice::reset();
  http_.reset();
  ExtensionRegistry::current().uninstall(ShareStandIn::kId);
  ExtensionRegistry::current().uninstall(MaxStandIn::kId);
  ExtensionRegistry::current().uninstall(TrackingStandIn::kId);
  ExtensionRegistry::current().uninstall(TenjinStandIn::kId);
  NativeViewLayer::current().reset();
  Files::setCurrent(nullptr);
}

}  // namespace platform
