/*
 * Converts, copies and compares the dynamic value, mostly by switching on the kind its variant
 * holds. Integer conversions go through the double conversion: a text is parsed, its fraction cut
 * and the rest wrapped into 32 bits. Text conversion of a collection runs its elements through the
 * scalar conversion, so a number looks the same alone and in a list. None of these methods changes
 * the value it is called on, and a plain copy goes on sharing its collection.
 */
#include "store/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "platform/io/NumberFormat.h"

namespace mellowcap {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Brings a number into the range of uint32_t, where the cast to that type is defined. fmod keeps
// the sign of its operand, so negative remainders are lifted by 2^32: -1.5 is cut to -1 and
// becomes 4294967295, while 4294967297 becomes 1. NaN and infinities leave early as 0, since fmod
// of an infinity is NaN.
double wrapTo32(double d) {
  if (!std::isfinite(d)) return 0;
  double t = std::trunc(d);
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return m;  // 0 .. 2^32-1
}

template <class T>
std::string joinScalars(const std::vector<T>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    out += Value(v[i]).toString();
  }
  return out;
}

// A null text is spelled out as "null" here, whereas a null element of an Array leaves nothing
// between its commas.
std::string joinTexts(const VS& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    out += v[i] ? *v[i] : std::string("null");
  }
  return out;
}

// Rows are joined with the same comma as their cells, so the row borders are lost: {{1,2},{3}}
// gives "1,2,3".
template <class Row>
std::string joinRows(const std::vector<Row>& rows) {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) out += ',';
    if constexpr (std::is_same_v<Row, VS>) {
      out += joinTexts(rows[i]);
    } else {
      out += joinScalars(rows[i]);
    }
  }
  return out;
}

// Plain == says NaN differs from itself; this treats two NaNs as equal. 0 and -0 still compare
// equal.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Stands in for the vector's own == wherever doubles are inside, because that would find a list
// holding NaN unequal to its own copy. Rows of doubles recurse down to sameNumber.
template <class T>
bool sameVector(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if constexpr (std::is_same_v<T, double>) {
      if (!sameNumber(a[i], b[i])) return false;
    } else if constexpr (std::is_same_v<T, VN>) {
      if (!sameVector(a[i], b[i])) return false;
    } else {
      if (!(a[i] == b[i])) return false;
    }
  }
  return true;
}

}  // namespace

// A default Value is null, so the tag has to be put in explicitly. isNull() is true for both, and
// only isUndefined() tells them apart.
Value Value::undefined() {
  Value v;
  v.v_ = UndefinedTag{};
  return v;
}

// The variant's index is cast straight to Kind, so the enum and the variant's alternatives must
// keep the same order. A kind added to one needs its place in the other.
Value::Kind Value::kind() const { return static_cast<Kind>(v_.index()); }

bool Value::isNull() const { return kind() == Kind::Null || kind() == Kind::Undefined; }

bool Value::isNumber() const {
  Kind k = kind();
  return k == Kind::Int || k == Kind::UInt || k == Kind::Number;
}

// Relies on Array being the first collection in Kind and on no scalar kind coming after it.
bool Value::isCollection() const { return v_.index() >= static_cast<size_t>(Kind::Array); }

double Value::toNumber() const {
  switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Int: return std::get<int32_t>(v_);
    case Kind::UInt: return std::get<uint32_t>(v_);
    case Kind::Number: return std::get<double>(v_);
    case Kind::String: return parseNumber(std::get<std::string>(v_));
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

// An Int is returned as it is. Everything else is wrapped to unsigned first and then reinterpreted
// as signed: a UInt of 4294967295 gives -1. Undefined, collections and texts that are no number
// arrive as NaN and give 0.
int32_t Value::toInt() const {
  if (kind() == Kind::Int) return std::get<int32_t>(v_);
  double m = wrapTo32(toNumber());
  return static_cast<int32_t>(static_cast<uint32_t>(m));
}

uint32_t Value::toUInt() const {
  if (kind() == Kind::UInt) return std::get<uint32_t>(v_);
  return static_cast<uint32_t>(wrapTo32(toNumber()));
}

std::string Value::toString() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Undefined: return "undefined";
    case Kind::Boolean: return std::get<bool>(v_) ? "true" : "false";
    case Kind::Int: return std::to_string(std::get<int32_t>(v_));
    case Kind::UInt: return std::to_string(std::get<uint32_t>(v_));
    case Kind::Number: return numberText(std::get<double>(v_));
    case Kind::String: return std::get<std::string>(v_);
    case Kind::Array: {
      std::string out;
      const Array& a = *array();
      for (size_t i = 0; i < a.size(); ++i) {
        if (i) out += ',';
        // Null and undefined elements add no text but keep their comma, so {1, null, 2} gives
        // "1,,2".
        if (!a[i].isNull()) out += a[i].toString();
      }
      return out;
    }
    case Kind::VI: return joinScalars(*vi());
    case Kind::VUI: return joinScalars(*vui());
    case Kind::VN: return joinScalars(*vn());
    case Kind::VB: return joinScalars(*vb());
    case Kind::VS: return joinTexts(*vs());
    case Kind::VVI: return joinRows(*vvi());
    case Kind::VVUI: return joinRows(*vvui());
    case Kind::VVN: return joinRows(*vvn());
    case Kind::VVB: return joinRows(*vvb());
    case Kind::VVS: return joinRows(*vvs());
  }
  return {};
}

bool Value::toBool() const {
  switch (kind()) {
    case Kind::Null:
    case Kind::Undefined: return false;
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Int:
    case Kind::UInt:
    case Kind::Number: {
      double d = toNumber();
      return d != 0 && !std::isnan(d);
    }
    case Kind::String: return !std::get<std::string>(v_).empty();
    default: return true;
  }
}

std::optional<bool> Value::boolValue() const {
  if (auto p = std::get_if<bool>(&v_)) return *p;
  return std::nullopt;
}

std::optional<std::string> Value::stringValue() const {
  if (auto p = std::get_if<std::string>(&v_)) return *p;
  return std::nullopt;
}

// Each collection is rebuilt from its contents into a new shared pointer. Array elements need the
// recursive call, as copying them plainly would share any collections nested in them. Scalars and
// texts hold no shared storage, so an ordinary copy is enough.
Value Value::deepCopy() const {
  switch (kind()) {
    case Kind::Array: {
      Array copy;
      copy.reserve(array()->size());
      for (const Value& e : *array()) copy.push_back(e.deepCopy());
      return Value(std::move(copy));
    }
    case Kind::VI: return Value(VI(*vi()));
    case Kind::VUI: return Value(VUI(*vui()));
    case Kind::VN: return Value(VN(*vn()));
    case Kind::VB: return Value(VB(*vb()));
    case Kind::VS: return Value(VS(*vs()));
    case Kind::VVI: return Value(VVI(*vvi()));
    case Kind::VVUI: return Value(VVUI(*vvui()));
    case Kind::VVN: return Value(VVN(*vvn()));
    case Kind::VVB: return Value(VVB(*vvb()));
    case Kind::VVS: return Value(VVS(*vvs()));
    default: return *this;
  }
}

// The kinds are compared before the contents, so an Int 5 and a Number 5 are not equal.
// Collections are compared by content, not by whether they share storage.
bool Value::deepEquals(const Value& other) const {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case Kind::Null:
    case Kind::Undefined: return true;
    case Kind::Boolean: return std::get<bool>(v_) == std::get<bool>(other.v_);
    case Kind::Int: return std::get<int32_t>(v_) == std::get<int32_t>(other.v_);
    case Kind::UInt: return std::get<uint32_t>(v_) == std::get<uint32_t>(other.v_);
    case Kind::Number: return sameNumber(std::get<double>(v_), std::get<double>(other.v_));
    case Kind::String: return std::get<std::string>(v_) == std::get<std::string>(other.v_);
    case Kind::Array: {
      const Array& a = *array();
      const Array& b = *other.array();
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].deepEquals(b[i])) return false;
      }
      return true;
    }
    case Kind::VI: return *vi() == *other.vi();
    case Kind::VUI: return *vui() == *other.vui();
    case Kind::VN: return sameVector(*vn(), *other.vn());
    case Kind::VB: return *vb() == *other.vb();
    case Kind::VS: return *vs() == *other.vs();
    case Kind::VVI: return *vvi() == *other.vvi();
    case Kind::VVUI: return *vvui() == *other.vvui();
    case Kind::VVN: return sameVector(*vvn(), *other.vvn());
    case Kind::VVB: return *vvb() == *other.vvb();
    case Kind::VVS: return *vvs() == *other.vvs();
  }
  return false;
}

std::string Value::numberText(double d) { return platform::NumberFormat::shortest(d); }

// Trims blanks, takes off one sign, checks the whole remainder against the number form and only
// then lets from_chars convert it. The check comes first because from_chars would also accept
// "inf" and "nan" and would stop quietly at trailing characters. So " -12.5 " gives -12.5, "5."
// gives 5, and "12px", "--5" and "1e" give NaN.
double Value::parseNumber(std::string_view s) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  if (b == e) return 0;
  std::string_view t(s.data() + b, e - b);
  bool negative = false;
  // The sign is removed here because from_chars accepts no leading plus; the result is negated at
  // the end. A lone sign leaves an empty text, which fails the digit check below.
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t == "Infinity") return negative ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
  // digits [. digits] [e [sign] digits], at least one digit in the mantissa
  size_t i = 0, mantissaDigits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++mantissaDigits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return nan;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++expDigits;
    if (expDigits == 0) return nan;
  }
  // Anything left after the number makes the whole text invalid; no leading part is accepted.
  if (i != t.size()) return nan;
  double out = 0;
  // from_chars wants a digit before the point: ".5" is read as "0.5".
  const std::string body = t[0] == '.' ? "0" + std::string(t) : std::string(t);
  auto r = std::from_chars(body.data(), body.data() + body.size(), out);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value untouched on overflow and underflow
    bool tiny = body.find_first_of("eE") != std::string::npos &&
                body[body.find_first_of("eE") + 1] == '-';
    out = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -out : out;
}

}  // namespace mellowcap
