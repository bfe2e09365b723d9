#pragma once
#include <string>

namespace platform {

// A status event of a native extension: a code and a level text (the extension's own format,
// such as a comma-separated list of keys and values).
struct ExtensionStatus {
  std::string code;
  std::string level;
};

}  // namespace platform
