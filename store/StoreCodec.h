#pragma once
#include <string>

#include "store/Value.h"

namespace mellowcap {

// How the save store writes a Value into a row (its type tag and text) and reads it back, and
// when a value counts as changed since the last write.
//
// Tags: "P" for scalars, "A" for an array of scalars, "AA" for an array holding an array or a
// vector, and the vector kinds "VI", "VUI", "VN", "VS", "VB", "VVI", "VVUI", "VVN", "VVS", "VVB".
// Collections are written one element a line (a line feed after each); rows of a nested
// collection have a tab after each cell. Nothing is escaped.
class StoreCodec {
 public:
  // The tag a value is written under; "" for null and undefined (which are deleted, not written).
  static std::string tagOf(const Value& value);

  // The stored text. Unset elements, NaNs and "undefined" texts inside a collection are written
  // as the empty text and replaced in the collection itself (by "" in arrays and text vectors, by
  // 0 in number vectors, which is then written "0"), so the live collection matches the row.
  static std::string encode(const Value& value);

  // The value a row reads back as. Scalars come back as texts (but "true" and "false" as
  // Booleans), numbers inside arrays as texts, typed vectors typed. A tag we do not know reads
  // as a "P" text, so the row stays usable and its next write is an update.
  // `garbage`, when given, counts the cells of number vectors whose text is no number (they
  // read as 0, or as NaN in "VN").
  static Value decode(const std::string& tag, const std::string& text, size_t* garbage = nullptr);
  static bool isKnownTag(const std::string& tag);

  // Whether `value` differs from the baseline `previous` for the next write (both not null):
  // collections must match in kind, length and every element's kind and value; scalars compare
  // loosely (see looselyEqual).
  static bool changed(const Value& previous, const Value& value);
  // Two numbers by value (NaN equals nothing), two texts by content, two Booleans by value; a
  // number and a text as numbers; a Boolean as 1 or 0 against a number or a text.
  static bool looselyEqual(const Value& a, const Value& b);
};

}  // namespace mellowcap
