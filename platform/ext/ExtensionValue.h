#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace platform {

class BitmapData;

// An argument or answer of a native extension call: none, a Boolean, an integer, a real number,
// a text or a picture (shared with the caller, never copied or changed by the extension).
using ExtensionValue =
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<const BitmapData>>;

// The value as the log shows it: none, true, 42, 0.5, "text", picture 200x200.
std::string describeExtensionValue(const ExtensionValue& value);

}  // namespace platform
