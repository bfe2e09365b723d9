/*
 * Answers a fixed list of attribution calls with success and a `Log` event, such as
 * "QLFTenjinSendEvent done", without looking at their arguments; a name outside the list fails
 * through the base `respond`, so a new call has to be added to `kCalls`.
 */
#include "platform/ext/TenjinStandIn.h"

#include <string>

namespace platform {

ExtensionResult TenjinStandIn::respond(std::string_view name, const std::vector<ExtensionValue>& args) {
  static const std::string_view kCalls[] = {"QLFTenjinInitialize", "QLFTenjinAppActivated",
                                            "QLFTenjinRegisterAppForAdNetworkAttribution",
                                            "QLFTenjinUpdateConversionValue", "QLFTenjinSendEvent",
                                            "QLFTenjinSendEventWithValue"};
  for (std::string_view call : kCalls) {
    if (call == name) {
      emitStatus({"Log", std::string(name) + " done"});
      return ExtensionResult::success();
    }
  }
  return ExtensionStandIn::respond(name, args);
}

}  // namespace platform
