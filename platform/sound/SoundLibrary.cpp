/*
 * Maps names to entries that make their sound once, on whichever thread asks first. The map has no
 * lock of its own, and the worker walks plain pointers to its entries, so whatever changes the map
 * joins the worker first.
 */
#include "platform/sound/SoundLibrary.h"

namespace platform {

namespace {
SoundLibrary g_shared;
}

SoundLibrary::~SoundLibrary() { stopWorker(); }

const std::shared_ptr<const SoundData>& SoundLibrary::Entry::get() {
  std::call_once(once, [this] {
    if (make) data = make();
    make = nullptr;
  });
  return data;
}

void SoundLibrary::add(const std::string& name, std::shared_ptr<const SoundData> data) {
  if (name.empty() || !data) return;
  stopWorker();
  // A ready sound is wrapped as a maker and run at once, so find() has one path for both kinds.
  auto made = std::make_unique<Entry>([data = std::move(data)] { return data; });
  made->get();
  sounds_[name] = std::move(made);
}

void SoundLibrary::addMaker(const std::string& name, Maker make) {
  if (name.empty() || !make) return;
  stopWorker();
  sounds_[name] = std::make_unique<Entry>(std::move(make));
}

std::shared_ptr<const SoundData> SoundLibrary::find(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second->get();
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(sounds_.size());
  for (const auto& [name, entry] : sounds_) out.push_back(name);
  return out;
}

void SoundLibrary::clear() {
  stopWorker();
  sounds_.clear();
}

void SoundLibrary::makeAllAhead() {
  stopWorker();
  std::vector<Entry*> entries;
  for (auto& [name, entry] : sounds_) entries.push_back(entry.get());
  // Cleared only after the old worker has been joined, or that worker could miss its stop.
  stop_ = false;
  worker_ = std::thread([this, entries = std::move(entries)] {
    for (Entry* e : entries) {
      if (stop_) return;
      // Two steps: get() makes the sound object, samples() then forces its synthesis, which may
      // still be pending.
      if (const auto& sound = e->get()) sound->samples();
    }
  });
}

void SoundLibrary::stopWorker() {
  if (!worker_.joinable()) return;
  stop_ = true;
  worker_.join();
}

SoundLibrary& SoundLibrary::shared() { return g_shared; }

void SoundLibrary::resetShared() { g_shared.clear(); }

}  // namespace platform
