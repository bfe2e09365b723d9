#pragma once
#include "platform/ext/ExtensionStandIn.h"

namespace platform::testkit {

// The smallest extension, for the runtime's extension tests: "echo" answers its first argument; "ping" answers true and sends a
// status event "pong" whose level is the first argument as text.
class EchoStandIn : public ExtensionStandIn {
 public:
  static constexpr const char* kId = "mellowcap.echo";
  EchoStandIn() : ExtensionStandIn(kId) {}

 protected:
  ExtensionResult respond(std::string_view name, const std::vector<ExtensionValue>& args) override;
};

}  // namespace platform::testkit
