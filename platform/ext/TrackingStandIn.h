#pragma once
#include <memory>
#include <string>

#include "platform/ext/ExtensionStandIn.h"

namespace platform {

class NativeView;

// The desktop's tracking-authorisation and advertising-id extension "jp.quillfen.Tracking".
// The status comes from the setting `trackingStatus` (notDetermined, authorized, denied or
// restricted; notDetermined when unset) until the player answers, and the answer is kept in the
// storage folder's `tracking-status.txt` for later runs. The request shows a system-style dialog
// with "allow" and "deny" (the setting `trackingAnswer=allow|deny` answers it at once, for
// scripted runs). The advertising id is the setting `advertisingId`; `advertisingIdError=1`
// makes the request fail.
class TrackingStandIn : public ExtensionStandIn {
 public:
  static constexpr const char* kId = "jp.quillfen.Tracking";
  static constexpr const char* kStatusFile = "tracking-status.txt";

  TrackingStandIn();
  ~TrackingStandIn() override;

  const std::string& status() const { return status_; }
  bool dialogShowing() const { return dialog_ != nullptr; }

 protected:
  ExtensionResult respond(std::string_view name, const std::vector<ExtensionValue>& args) override;

 private:
  void answer(const std::string& status);

  std::string status_;
  std::shared_ptr<NativeView> dialog_;
};

}  // namespace platform
