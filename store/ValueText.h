#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "store/Value.h"

namespace mellowcap {

// A self-describing text form of a value that reads back to a deeply equal value, whatever its
// kind: scalars keep their kind (5 stays an int, "5" a text), collections their element kinds.
// Values written one after the other can be read one after the other.
class ValueText {
 public:
  ValueText() = delete;

  static std::string write(const Value& value);
  // The value that starts at `pos`, with `pos` moved past it; nullopt (and `pos` unchanged) when
  // the text there is not a value.
  static std::optional<Value> read(std::string_view text, size_t& pos);
};

}  // namespace mellowcap
