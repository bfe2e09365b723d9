#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/SoundData.h"

namespace platform {

// The app's library of sounds, looked up by class name. The program fills the shared library once
// at start-up (the synthesised sound bank); tests may fill it with their own short sounds.
class SoundLibrary {
 public:
  // Adds a sound under `name`, replacing one of the same name. Empty names and null data are ignored.
  void add(const std::string& name, std::shared_ptr<const SoundData> data);
  // The sound of that class name, or null when the library has none.
  std::shared_ptr<const SoundData> find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  size_t size() const { return sounds_.size(); }
  std::vector<std::string> names() const;
  void clear() { sounds_.clear(); }

  // The library of the running program.
  static SoundLibrary& shared();
  // Empties the shared library (between tests).
  static void resetShared();

 private:
  std::map<std::string, std::shared_ptr<const SoundData>, std::less<>> sounds_;
};

}  // namespace platform
