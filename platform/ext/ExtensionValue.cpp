/*
 * Turns an extension value into log text with one visitor overload for each type the variant
 * holds; texts come out whole, so a caller that must hide them does so first, as
 * `ExtensionStandIn::describeArgument` does.
 */
#include "platform/ext/ExtensionValue.h"

#include <sstream>

#include "platform/display/BitmapData.h"

namespace platform {

std::string describeExtensionValue(const ExtensionValue& value) {
  struct Describe {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      // A stream drops trailing zeros, so 0.5 prints as 0.5 where `std::to_string` would give
      // 0.500000.
      std::ostringstream out;
      out << d;
      return out.str();
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const std::shared_ptr<const BitmapData>& picture) const {
      if (!picture) return "no picture";
      return "picture " + std::to_string(picture->width()) + "x" + std::to_string(picture->height());
    }
  };
  return std::visit(Describe{}, value);
}

}  // namespace platform
