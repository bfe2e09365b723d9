#include "platform/events/AppEvents.h"

#include <algorithm>

namespace platform {

namespace {
AppEvents* g_current = nullptr;
}

AppEvents::AppEvents() : previous_(g_current) { g_current = this; }
AppEvents::~AppEvents() {
  if (g_current == this) g_current = previous_;
}
AppEvents* AppEvents::current() { return g_current; }

void AppEvents::add(Type type, Key key, std::function<void()> fn) {
  for (auto& e : entries_) {
    if (e.type == type && e.key == key) {
      e.fn = std::move(fn);
      return;
    }
  }
  entries_.push_back({type, key, std::move(fn)});
}

void AppEvents::remove(Type type, Key key) {
  std::erase_if(entries_, [&](const Entry& e) { return e.type == type && e.key == key; });
}

void AppEvents::close() {
  if (active_) raise(Type::Deactivate);
  raise(Type::Exiting);
}

void AppEvents::raise(Type type) {
  if (type == Type::Activate) active_ = true;
  if (type == Type::Deactivate) active_ = false;
  // Handlers may add or remove handlers: those present when the event began run, in order, unless
  // one removed before its turn (its owner may be gone by then).
  std::vector<Key> keys;
  for (auto& e : entries_) {
    if (e.type == type) keys.push_back(e.key);
  }
  for (Key key : keys) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.type == type && e.key == key; });
    if (it == entries_.end() || !it->fn) continue;
    auto fn = it->fn;  // a copy: the handler may replace or remove itself
    fn();
  }
}

}  // namespace platform
