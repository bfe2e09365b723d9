#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sound/SoundData.h"

namespace platform {

// The app's library of sounds, looked up by class name. A sound is added made, or with its
// maker: such a sound is made the first time it is looked up (a run that plays no sound makes
// none), or ahead by a worker thread, which also reads its samples so that they are synthesised
// ahead too; a look-up of a sound the worker is making waits for it. The program fills the shared library once at start-up (the synthesised sound
// bank); tests may fill it with their own short sounds.
class SoundLibrary {
 public:
  using Maker = std::function<std::shared_ptr<const SoundData>()>;

  SoundLibrary() = default;
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // Adds a sound under `name`, replacing one of the same name. Empty names and null data are ignored.
  void add(const std::string& name, std::shared_ptr<const SoundData> data);
  // Adds a sound made on first use.
  void addMaker(const std::string& name, Maker make);
  // The sound of that class name (made now when it was not yet), or null when the library has none.
  std::shared_ptr<const SoundData> find(std::string_view name) const;
  // Whether the library has a sound of that name, made or not.
  bool has(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }
  size_t size() const { return sounds_.size(); }
  std::vector<std::string> names() const;
  void clear();

  // Makes every sound not made yet, samples included, on a worker thread, in name order. Adding, clearing or
  // destroying the library first stops the worker after the sound it is making.
  void makeAllAhead();
  // Stops the worker after the sound it is making (nothing when none runs); the rest are made
  // on first use.
  void stopWorker();

  // The library of the running program.
  static SoundLibrary& shared();
  // Empties the shared library (between tests).
  static void resetShared();

 private:
  struct Entry {
    explicit Entry(Maker m) : make(std::move(m)) {}
    Maker make;
    std::once_flag once;
    std::shared_ptr<const SoundData> data;
    // Makes the sound once, whichever thread asks first; the others wait for it.
    const std::shared_ptr<const SoundData>& get();
  };

  std::map<std::string, std::unique_ptr<Entry>, std::less<>> sounds_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
};

}  // namespace platform
