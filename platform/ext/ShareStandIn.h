#pragma once
#include <cstdint>
#include <string>

#include "platform/ext/ExtensionStandIn.h"

namespace platform {

// The desktop's share sheet. Calls:
// - "init": starts the extension's core;
// - "isSupported": true unless the setting `shareSheet` is 0;
// - "share" (message, picture or none, link): keeps the message (its bytes as they are, line
//   breaks included) and the picture (PNG) in the storage folder's `shares`, as
//   "share-<time>-<counter>.txt" and ".png", logs the paths (never the message), and after the
//   call has returned sends "completed" and then "closed";
// - "isInstalled" (Android package, iOS scheme): false, the desktop has no other apps;
// - "shareFile" (path, title, message, package, type): logged, then "completed" and "closed".
// Events carry "activityType=…,error=…" as their level.
class ShareStandIn : public ExtensionStandIn {
 public:
  static constexpr const char* kId = "mellowcap.share";
  static constexpr const char* kFolder = "shares";
  static constexpr const char* kActivity = "desktop.saveToFolder";

  ShareStandIn();

  // The folder the shares go to (under the storage folder), empty when there is none.
  static std::string sharesFolder();
  // Where the last share went (empty before the first).
  const std::string& lastTextPath() const { return lastTextPath_; }
  const std::string& lastPicturePath() const { return lastPicturePath_; }

 protected:
  std::string describeArgument(std::string_view call, size_t index, const ExtensionValue& value) const override;
  ExtensionResult respond(std::string_view name, const std::vector<ExtensionValue>& args) override;

 private:
  ExtensionResult share(const std::vector<ExtensionValue>& args);
  void sendOutcome();

  int counter_ = 0;
  std::string lastTextPath_;
  std::string lastPicturePath_;
};

}  // namespace platform
