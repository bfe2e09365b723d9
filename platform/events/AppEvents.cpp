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

void AppEvents::raise(Type type) {
  std::vector<std::function<void()>> fns;
  for (auto& e : entries_) {
    if (e.type == type) fns.push_back(e.fn);
  }
  for (auto& fn : fns) {
    if (fn) fn();
  }
}

}  // namespace platform
