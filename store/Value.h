#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mellowcap {

class Value;

// Collections a Value can hold. They are held by shared reference: copying a Value shares the
// collection, so a vector put into the save store's data and changed in place afterwards is seen
// by the next flush. deepCopy() gives an unshared copy.
using Array = std::vector<Value>;
using VI = std::vector<int32_t>;
using VUI = std::vector<uint32_t>;
using VN = std::vector<double>;
using VB = std::vector<bool>;
using VS = std::vector<std::optional<std::string>>;  // an element may be null
using VVI = std::vector<VI>;
using VVUI = std::vector<VUI>;
using VVN = std::vector<VN>;
using VVB = std::vector<VB>;
using VVS = std::vector<VS>;

// The game's one dynamic value: what the save store keeps per key and what other loosely typed
// data is passed around as. Conversions follow the loose rules the game relies on: the text "1"
// read as an integer is 1, the text "true" is not the Boolean true (only the store turns it into
// one when it reads a row back), a missing value reads as 0, "" or false.
class Value {
 public:
  enum class Kind {
    Null,
    Undefined,  // an unset element, or a key that is not there
    Boolean,
    Int,
    UInt,
    Number,
    String,
    Array,
    VI, VS, VB, VN, VUI,
    VVI, VVS, VVB, VVN, VVUI,
  };

  Value() = default;  // null
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  Value(int32_t i) : v_(i) {}
  Value(uint32_t u) : v_(u) {}
  Value(double d) : v_(d) {}
  // Wider integers are kept as Numbers.
  Value(long n) : v_(static_cast<double>(n)) {}
  Value(long long n) : v_(static_cast<double>(n)) {}
  Value(unsigned long n) : v_(static_cast<double>(n)) {}
  Value(unsigned long long n) : v_(static_cast<double>(n)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::shared_ptr<Array> a) : v_(std::move(a)) {}
  Value(std::shared_ptr<VI> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VUI> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VN> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VB> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VS> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VVI> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VVUI> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VVN> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VVB> v) : v_(std::move(v)) {}
  Value(std::shared_ptr<VVS> v) : v_(std::move(v)) {}
  // A new collection owned by this value (not shared with anything yet).
  Value(Array a) : v_(std::make_shared<Array>(std::move(a))) {}
  Value(VI v) : v_(std::make_shared<VI>(std::move(v))) {}
  Value(VUI v) : v_(std::make_shared<VUI>(std::move(v))) {}
  Value(VN v) : v_(std::make_shared<VN>(std::move(v))) {}
  Value(VB v) : v_(std::make_shared<VB>(std::move(v))) {}
  Value(VS v) : v_(std::make_shared<VS>(std::move(v))) {}
  Value(VVI v) : v_(std::make_shared<VVI>(std::move(v))) {}
  Value(VVUI v) : v_(std::make_shared<VVUI>(std::move(v))) {}
  Value(VVN v) : v_(std::make_shared<VVN>(std::move(v))) {}
  Value(VVB v) : v_(std::make_shared<VVB>(std::move(v))) {}
  Value(VVS v) : v_(std::make_shared<VVS>(std::move(v))) {}

  static Value undefined();

  Kind kind() const;
  bool isUndefined() const { return kind() == Kind::Undefined; }
  // True for null and for undefined (a missing key), as the game tests "no value".
  bool isNull() const;
  bool isBool() const { return kind() == Kind::Boolean; }
  bool isString() const { return kind() == Kind::String; }
  // An int, uint or Number.
  bool isNumber() const;
  // An Array or any typed vector.
  bool isCollection() const;

  // Loose conversions.
  // Number: texts are read as decimal numbers (blanks around ignored, "" is 0, no number is NaN);
  // true is 1, false and null 0, undefined and collections NaN.
  double toNumber() const;
  // toNumber cut to a 32-bit integer the way the game's integer fields store numbers: fraction
  // dropped, wrapped modulo 2^32, NaN and infinities 0.
  int32_t toInt() const;
  uint32_t toUInt() const;
  // Numbers in the shortest text that reads back to the same double ("0.1", "1e+21", "NaN"),
  // true/false as "true"/"false", null as "null", undefined as "undefined", collections as their
  // elements joined with ",".
  std::string toString() const;
  // Numbers: not 0 and not NaN; texts: not empty; null and undefined false; collections true.
  bool toBool() const;

  // The collection held, or nullptr when the value is of another kind.
  std::shared_ptr<Array> array() const { return get<Array>(); }
  std::shared_ptr<VI> vi() const { return get<VI>(); }
  std::shared_ptr<VUI> vui() const { return get<VUI>(); }
  std::shared_ptr<VN> vn() const { return get<VN>(); }
  std::shared_ptr<VB> vb() const { return get<VB>(); }
  std::shared_ptr<VS> vs() const { return get<VS>(); }
  std::shared_ptr<VVI> vvi() const { return get<VVI>(); }
  std::shared_ptr<VVUI> vvui() const { return get<VVUI>(); }
  std::shared_ptr<VVN> vvn() const { return get<VVN>(); }
  std::shared_ptr<VVB> vvb() const { return get<VVB>(); }
  std::shared_ptr<VVS> vvs() const { return get<VVS>(); }

  // The scalar held as it is (no conversion); nullopt for other kinds.
  std::optional<bool> boolValue() const;
  std::optional<std::string> stringValue() const;

  // A copy that shares nothing with this value (arrays copied recursively).
  Value deepCopy() const;
  // Same kind and same contents all the way down (5 and "5" differ; NaN equals NaN).
  bool deepEquals(const Value& other) const;

  // Shortest decimal text that reads back to the same double, in the game's number notation:
  // plain from 1e-6 up to below 1e21, exponent form ("1e+21", "1.5e-7") outside.
  static std::string numberText(double d);
  // A text read as a decimal number: blanks around ignored, "" gives 0, anything else NaN.
  static double parseNumber(std::string_view s);

 private:
  struct UndefinedTag {
    bool operator==(const UndefinedTag&) const = default;
  };
  template <class T>
  std::shared_ptr<T> get() const {
    if (auto p = std::get_if<std::shared_ptr<T>>(&v_)) return *p;
    return nullptr;
  }

  std::variant<std::monostate, UndefinedTag, bool, int32_t, uint32_t, double, std::string,
               std::shared_ptr<Array>, std::shared_ptr<VI>, std::shared_ptr<VS>, std::shared_ptr<VB>,
               std::shared_ptr<VN>, std::shared_ptr<VUI>, std::shared_ptr<VVI>, std::shared_ptr<VVS>,
               std::shared_ptr<VVB>, std::shared_ptr<VVN>, std::shared_ptr<VVUI>>
      v_;
};

}  // namespace mellowcap
