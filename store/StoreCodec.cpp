/*
 * Converts values to a type tag plus a text for the save table, and back. tagOf() picks the tag
 * and encode() the matching layout: a line for each element, or for nested collections a line for
 * each row with its cells ended by tabs. The text does not describe itself, so decode() needs the
 * tag stored beside it. Encoding also normalizes some elements in place, and changed() tells
 * whether a value differs from an earlier one under looser rules for numbers.
 */
#include "store/StoreCodec.h"

#include <cmath>
#include <type_traits>

namespace mellowcap {

namespace {

using Kind = Value::Kind;

// ---- writing ---------------------------------------------------------------------------------

// The text of one element of an array; an unset element, a NaN or the text "undefined" is
// written empty and becomes the empty text in the array.
std::string arrayElementText(Value& e) {
  // The element is replaced as well as its text returned, so the array in memory agrees with what
  // was written.
  switch (e.kind()) {
    case Kind::Undefined:
      e = Value("");
      return "";
    case Kind::Null: return "null";
    case Kind::Number:
      if (std::isnan(e.toNumber())) {
        e = Value("");
        return "";
      }
      return e.toString();
    case Kind::String:
      if (*e.stringValue() == "undefined") {
        e = Value("");
        return "";
      }
      return *e.stringValue();
    default: return e.toString();
  }
}

std::string cellText(int32_t v) { return std::to_string(v); }
std::string cellText(uint32_t v) { return std::to_string(v); }
std::string cellText(double& v) {
  // In a typed number vector NaN becomes 0, in the vector too, whereas an untyped array turns it
  // into the empty text.
  if (std::isnan(v)) v = 0;
  return Value::numberText(v);
}
// std::vector<bool> hands out proxy objects instead of bool references, so it needs this overload,
// and the loops below bind their elements with auto&&.
std::string cellText(std::vector<bool>::reference v) { return v ? "true" : "false"; }
std::string cellText(std::optional<std::string>& v) {
  if (!v) return "null";
  // An unset text is written "null", which stringCell() turns back into unset; the text
  // "undefined" is emptied in the vector as well.
  if (*v == "undefined") v = std::string();
  return *v;
}

// Each element is ended by a line feed, not separated by one: {1, 2} gives "1\n2\n". An empty
// vector gives "", while a vector of one empty text gives "\n", so the two stay distinct.
template <class Vec>
std::string flat(Vec& v) {
  std::string out;
  for (auto&& e : v) {
    out += cellText(e);
    out += '\n';
  }
  return out;
}

// Every cell is ended by a tab and the row by a line feed: {1, 2} gives "1\t2\t\n". An empty row
// is still a line of its own and is not lost on reading.
template <class Vec>
std::string row(Vec& v) {
  std::string out;
  for (auto&& e : v) {
    out += cellText(e);
    out += '\t';
  }
  out += '\n';
  return out;
}

template <class Rows>
std::string nested(Rows& rows) {
  std::string out;
  for (auto& r : rows) out += row(r);
  return out;
}

// Only one level of nesting has a layout: a collection inside this row is written through its
// toString().
std::string arrayRow(Array& cells) {
  std::string out;
  for (Value& c : cells) {
    out += arrayElementText(c);
    out += '\t';
  }
  out += '\n';
  return out;
}

// A typed vector inside an "AA" array is written as a row of its cells.
bool vectorRow(const Value& e, std::string& out) {
  // On false nothing has been added to `out`, so encode() can go on to write the element as a
  // single line.
  switch (e.kind()) {
    case Kind::VI: out += row(*e.vi()); return true;
    case Kind::VUI: out += row(*e.vui()); return true;
    case Kind::VN: out += row(*e.vn()); return true;
    case Kind::VB: out += row(*e.vb()); return true;
    case Kind::VS: out += row(*e.vs()); return true;
    default: return false;
  }
}

// ---- reading ---------------------------------------------------------------------------------

// Calls `each` with every piece of `text` that a separator ends (the piece after the last
// separator is dropped), as views into the text: no copy of the text or of its pieces.
template <class Each>
void forEachPiece(std::string_view text, char sep, Each each) {
  size_t start = 0;
  // Empty pieces are passed on: "1\t\t" gives "1" and an empty piece, while an empty text gives no
  // piece at all. The views are valid only as long as the text they point into.
  for (size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, start)) {
    each(text.substr(start, at - start));
    start = at + 1;
  }
}

// The lines of a collection's text: a carriage return before a line feed belongs to the line
// feed.
template <class Each>
void forEachLine(std::string_view text, Each each) {
  forEachPiece(text, '\n', [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line);
  });
}

// Only the two boolean words get a type. A number stored in an untyped array or as a single value
// comes back as text, so "12" stays the text "12".
Value textCell(std::string_view s) {
  if (s == "true") return Value(true);
  if (s == "false") return Value(false);
  return Value(std::string(s));
}

// Number cells: a text that is no number reads as 0 and is counted.
struct NumberCells {
  size_t* garbage;
  double read(std::string_view s) const {
    // read() returns the NaN itself. Integer cells then pass through Value's conversion, while the
    // cells of VN and VVN keep it. A null garbage pointer switches the counting off.
    const double d = Value::parseNumber(s);
    if (std::isnan(d) && garbage) ++*garbage;
    return d;
  }
};

// Everything but these four texts is true, including "0".
bool boolCell(std::string_view s) { return !(s == "false" || s == "null" || s == "undefined" || s.empty()); }
std::optional<std::string> stringCell(std::string_view s) {
  // The empty text stays a set, empty text; only the two words mean unset.
  if (s == "null" || s == "undefined") return std::nullopt;
  return std::string(s);
}

template <class Vec, class Convert>
Vec readFlat(std::string_view text, Convert convert) {
  Vec out;
  forEachLine(text, [&](std::string_view piece) { out.push_back(convert(piece)); });
  return out;
}

// Reverses nested(): "1\t2\t\n\n" gives two rows, the first with two cells and the second empty.
template <class Vec, class Convert>
std::vector<Vec> readNested(std::string_view text, Convert convert) {
  std::vector<Vec> out;
  forEachLine(text, [&](std::string_view line) {
    Vec r;
    forEachPiece(line, '\t', [&](std::string_view cell) { r.push_back(convert(cell)); });
    out.push_back(std::move(r));
  });
  return out;
}

// ---- comparing -------------------------------------------------------------------------------

bool sameArrayElement(const Value& a, const Value& b);

bool sameArray(const Array& a, const Array& b) {
  // Unequal lengths settle the answer and keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!sameArrayElement(a[i], b[i])) return false;
  }
  return true;
}

bool sameArrayElement(const Value& a, const Value& b) {
  // int, uint and Number are one kind of element: numbers.
  if (a.isNumber() && b.isNumber()) {
    double x = a.toNumber(), y = b.toNumber();
    // NaN matches NaN here, so an array holding one is not reported as changed each time it is
    // compared.
    return x == y || (std::isnan(x) && std::isnan(y));
  }
  if (a.kind() != b.kind()) return false;
  // Recursing instead of calling deepEquals() keeps the number rule at every depth of nested
  // arrays.
  if (a.kind() == Kind::Array) return sameArray(*a.array(), *b.array());
  return a.deepEquals(b);
}

}  // namespace

std::string StoreCodec::tagOf(const Value& value) {
  switch (value.kind()) {
    // Unset values have no type; the empty tag is not one that isKnownTag() accepts.
    case Kind::Null:
    case Kind::Undefined: return "";
    case Kind::Array:
      // One collection among the elements is enough to give the whole array the nested layout.
      for (const Value& e : *value.array()) {
        if (e.isCollection()) return "AA";
      }
      return "A";
    case Kind::VI: return "VI";
    case Kind::VUI: return "VUI";
    case Kind::VN: return "VN";
    case Kind::VB: return "VB";
    case Kind::VS: return "VS";
    case Kind::VVI: return "VVI";
    case Kind::VVUI: return "VVUI";
    case Kind::VVN: return "VVN";
    case Kind::VVB: return "VVB";
    case Kind::VVS: return "VVS";
    default: return "P";
  }
}

std::string StoreCodec::encode(const Value& value) {
  switch (value.kind()) {
    case Kind::Array: {
      // The value is const, but the array it gives access to is not, and arrayElementText() may
      // rewrite its elements.
      Array& a = *value.array();
      std::string out;
      bool nestedLayout = tagOf(value) == "AA";
      for (Value& e : a) {
        // With [[1, 2], [3]] each inner array becomes a row, giving "1\t2\t\n3\t\n".
        if (nestedLayout && e.kind() == Kind::Array) {
          out += arrayRow(*e.array());
        } else if (nestedLayout && vectorRow(e, out)) {
          // written as a row
        } else {
          out += arrayElementText(e);
          out += '\n';
        }
      }
      return out;
    }
    case Kind::VI: return flat(*value.vi());
    case Kind::VUI: return flat(*value.vui());
    case Kind::VN: return flat(*value.vn());
    case Kind::VB: return flat(*value.vb());
    case Kind::VS: return flat(*value.vs());
    case Kind::VVI: return nested(*value.vvi());
    case Kind::VVUI: return nested(*value.vvui());
    case Kind::VVN: return nested(*value.vvn());
    case Kind::VVB: return nested(*value.vvb());
    case Kind::VVS: return nested(*value.vvs());
    default: return value.toString();
  }
}

bool StoreCodec::isKnownTag(const std::string& tag) {
  // Must list every tag that tagOf() gives to a set value. A tag missing here makes SaveFileCheck
  // refuse any save that uses it.
  static const char* const known[] = {"P",  "A",  "AA",  "VI",  "VS",  "VB",  "VN",
                                      "VUI", "VVI", "VVS", "VVB", "VVN", "VVUI"};
  for (const char* k : known) {
    if (tag == k) return true;
  }
  return false;
}

Value StoreCodec::decode(const std::string& tag, const std::string& text, size_t* garbage) {
  const NumberCells numbers{garbage};
  // Integer cells are parsed as doubles and then narrowed; a double holds every 32-bit integer
  // exactly, so nothing is lost on the way.
  auto intCell = [&](std::string_view s) { return Value(numbers.read(s)).toInt(); };
  auto uintCell = [&](std::string_view s) { return Value(numbers.read(s)).toUInt(); };
  auto numberCell = [&](std::string_view s) { return numbers.read(s); };
  if (tag == "A") return Value(readFlat<Array>(text, textCell));
  if (tag == "AA") {
    Array out;
    // The rows come back as untyped arrays of texts and bools, even where a typed vector was
    // written as a row.
    for (auto& r : readNested<Array>(text, textCell)) out.emplace_back(std::move(r));
    return Value(std::move(out));
  }
  if (tag == "VI") return Value(readFlat<VI>(text, intCell));
  if (tag == "VUI") return Value(readFlat<VUI>(text, uintCell));
  if (tag == "VN") return Value(readFlat<VN>(text, numberCell));
  if (tag == "VB") return Value(readFlat<VB>(text, boolCell));
  if (tag == "VS") return Value(readFlat<VS>(text, stringCell));
  if (tag == "VVI") return Value(readNested<VI>(text, intCell));
  if (tag == "VVUI") return Value(readNested<VUI>(text, uintCell));
  if (tag == "VVN") return Value(readNested<VN>(text, numberCell));
  if (tag == "VVB") return Value(readNested<VB>(text, boolCell));
  if (tag == "VVS") return Value(readNested<VS>(text, stringCell));
  return textCell(text);  // "P", and any tag we do not know
}

bool StoreCodec::changed(const Value& previous, const Value& value) {
  if (previous.isCollection() != value.isCollection()) return true;
  if (!value.isCollection()) return !looselyEqual(previous, value);
  // Collections of different kinds count as changed even with equal contents, because their tags
  // differ.
  if (previous.kind() != value.kind()) return true;
  if (value.kind() == Kind::Array) return !sameArray(*previous.array(), *value.array());
  return !previous.deepEquals(value);
}

bool StoreCodec::looselyEqual(const Value& a, const Value& b) {
  // Null is settled first and equals only null; otherwise it would reach the comparison by number
  // at the end.
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.isString() && b.isString()) return *a.stringValue() == *b.stringValue();
  if (a.isBool() && b.isBool()) return *a.boolValue() == *b.boolValue();
  if (a.isCollection() || b.isCollection()) return a.isCollection() && b.isCollection() && a.deepEquals(b);
  // Values of mixed kinds meet here, so the number 12 equals a text that converts to 12. Unlike
  // inside arrays, a single NaN counts as changed even against another NaN.
  return a.toNumber() == b.toNumber();  // NaN equals nothing
}

}  // namespace mellowcap
