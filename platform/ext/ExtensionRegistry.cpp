#include "platform/ext/ExtensionRegistry.h"

#include "platform/ext/ExtensionStandIn.h"

namespace platform {

ExtensionRegistry& ExtensionRegistry::current() {
  static ExtensionRegistry registry;
  return registry;
}

void ExtensionRegistry::install(std::shared_ptr<ExtensionStandIn> standIn) {
  if (!standIn) return;
  // The id is copied first because the next line moves the pointer it is read through.
  const std::string id = standIn->id();
  standIns_[id] = std::move(standIn);
}

void ExtensionRegistry::uninstall(std::string_view id) {
  const auto it = standIns_.find(id);
  if (it != standIns_.end()) standIns_.erase(it);
}

std::shared_ptr<ExtensionStandIn> ExtensionRegistry::find(std::string_view id) const {
  const auto it = standIns_.find(id);
  return it == standIns_.end() ? nullptr : it->second;
}

std::optional<std::string> ExtensionRegistry::directory(std::string_view id) const {
  const auto standIn = find(id);
  return standIn ? standIn->directory() : std::nullopt;
}

}  // namespace platform
