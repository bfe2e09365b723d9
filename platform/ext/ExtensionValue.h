#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// An argument or answer of a native extension call: none, a Boolean, an integer, a real number
// or a text.
using ExtensionValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

// The value as the log shows it: none, true, 42, 0.5, "text".
std::string describeExtensionValue(const ExtensionValue& value);

}  // namespace platform
