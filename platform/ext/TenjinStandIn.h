#pragma once
#include "platform/ext/ExtensionStandIn.h"

namespace platform {

// The desktop's attribution extension "jp.quillfen.Tenjin": it records every call (the call log
// shows the token by length only) and answers each with a native "Log" line.
class TenjinStandIn : public ExtensionStandIn {
 public:
  static constexpr const char* kId = "jp.quillfen.Tenjin";
  TenjinStandIn() : ExtensionStandIn(kId) {}

 protected:
  ExtensionResult respond(std::string_view name, const std::vector<ExtensionValue>& args) override;
};

}  // namespace platform
