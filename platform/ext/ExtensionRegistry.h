#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ExtensionStandIn;

// The native extensions installed on this device: on the desktop, stand-ins by extension id.
// `ExtensionContext::create` finds its extension here.
class ExtensionRegistry {
 public:
  static ExtensionRegistry& current();

  // Installs a stand-in under its id, replacing one installed before.
  void install(std::shared_ptr<ExtensionStandIn> standIn);
  void uninstall(std::string_view id);
  std::shared_ptr<ExtensionStandIn> find(std::string_view id) const;
  // The folder of the installed extension, or none.
  std::optional<std::string> directory(std::string_view id) const;

  // Tests: nothing installed.
  void reset() { standIns_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<ExtensionStandIn>, std::less<>> standIns_;
};

}  // namespace platform
