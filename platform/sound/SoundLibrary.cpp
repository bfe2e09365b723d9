#include "platform/sound/SoundLibrary.h"

namespace platform {

namespace {
SoundLibrary g_shared;
}

void SoundLibrary::add(const std::string& name, std::shared_ptr<const SoundData> data) {
  if (name.empty() || !data) return;
  sounds_[name] = std::move(data);
}

std::shared_ptr<const SoundData> SoundLibrary::find(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(sounds_.size());
  for (const auto& [name, data] : sounds_) out.push_back(name);
  return out;
}

SoundLibrary& SoundLibrary::shared() { return g_shared; }

void SoundLibrary::resetShared() { g_shared.clear(); }

}  // namespace platform
