/*
 * Answers two calls by name and leaves other names to the base class.
 */
#include "tests/support/EchoStandIn.h"

namespace platform::testkit {

ExtensionResult EchoStandIn::respond(std::string_view name, const std::vector<ExtensionValue>& args) {
  if (name == "echo") return ExtensionResult::success(args.empty() ? ExtensionValue{} : args.front());
  if (name == "ping") {
    std::string level;
    if (!args.empty()) {
      const auto* text = std::get_if<std::string>(&args.front());
      // An argument that is not text is described as text; with no argument the level stays empty.
      level = text ? *text : describeExtensionValue(args.front());
    }
    emitStatus({"pong", level});
    return ExtensionResult::success(true);
  }
  return ExtensionStandIn::respond(name, args);
}

}  // namespace platform::testkit
