#pragma once
#include <string>
#include <utility>

#include "platform/ext/ExtensionValue.h"

namespace platform {

// What a native extension call gives back: its answer, or the error that stopped it (an
// unknown call, a disposed context, a failure inside the extension).
struct ExtensionResult {
  bool ok = true;
  ExtensionValue value;
  std::string error;

  static ExtensionResult success(ExtensionValue v = {}) { return {true, std::move(v), {}}; }
  static ExtensionResult failure(std::string message) { return {false, {}, std::move(message)}; }
};

}  // namespace platform
