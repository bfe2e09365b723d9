/*
 * Turns a value into a compact tagged text and back, keeping its exact kind, so an Int 1, a Number
 * 1 and a text "1" stay distinct. Writing recurses through arrays and appends to one string.
 * Reading moves a single position forward, choosing by the leading letter how to go on, and the
 * first mismatch abandons the whole read. Shared collections are written out by content, so one
 * that occurs twice reads back as two separate ones.
 */
#include "store/ValueText.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace mellowcap {

namespace {

// The form, one letter a kind:
//   N null, X undefined, T true, F false, i<int>; u<uint>; d<double>; s<length>:<bytes>,
//   A<count>: and that many values, and the typed vectors as their letter, <count>: and their
//   elements in their own scalar form (a text element of a text vector may be N).
constexpr char kVI = 'I', kVUI = 'W', kVN = 'D', kVB = 'B', kVS = 'Z';
// Reader::value() chooses by these letters, so each must differ from the others and from the
// scalar letters. Changing one makes texts written earlier unreadable or read as another kind.
constexpr char kVVI = 'J', kVVUI = 'K', kVVN = 'E', kVVB = 'C', kVVS = 'Y';

void putCount(std::string& out, char tag, size_t n) {
  out += tag;
  out += std::to_string(n);
  out += ':';
}

// to_chars without a precision gives the shortest text that reads back to the same double, which
// fits the buffer easily. NaN and infinities come out as words that from_chars accepts again.
void putDouble(std::string& out, double d) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, d);
  out += 'd';
  out.append(buf, r.ptr);
  out += ';';
}

// The length counts bytes and comes first, so the text needs no escaping and may hold any
// separator: "a;b" is written as "s3:a;b".
void putText(std::string& out, const std::string& s) {
  out += 's';
  out += std::to_string(s.size());
  out += ':';
  out += s;
}

void put(std::string& out, int32_t i) { out += 'i' + std::to_string(i) + ';'; }
void put(std::string& out, uint32_t u) { out += 'u' + std::to_string(u) + ';'; }
void put(std::string& out, double d) { putDouble(out, d); }
void put(std::string& out, bool b) { out += b ? 'T' : 'F'; }
void put(std::string& out, const std::optional<std::string>& s) {
  if (s) {
    putText(out, *s);
  } else {
    out += 'N';
  }
}

// The cast selects the put overload by the vector's element type, even if iterating a vector<bool>
// yields a proxy. {1, 2} as a VI becomes "I2:i1;i2;".
template <class V>
void putVector(std::string& out, char tag, const V& v) {
  putCount(out, tag, v.size());
  for (const auto& e : v) put(out, static_cast<typename V::value_type>(e));
}

// Each row carries its own letter and count, so rows may differ in length or be empty: {{1}, {}}
// as a VVI becomes "J2:I1:i1;I0:".
template <class VV>
void putVectors(std::string& out, char tag, char innerTag, const VV& vv) {
  putCount(out, tag, vv.size());
  for (const auto& v : vv) putVector(out, innerTag, v);
}

// Array elements are written as complete values with their own letters, so kinds can mix: {1,
// null, "ab"} with an Int 1 becomes "A3:i1;Ns2:ab".
void writeValue(std::string& out, const Value& v) {
  using K = Value::Kind;
  switch (v.kind()) {
    case K::Null: out += 'N'; return;
    case K::Undefined: out += 'X'; return;
    case K::Boolean: put(out, *v.boolValue()); return;
    case K::Int: put(out, v.toInt()); return;
    case K::UInt: put(out, v.toUInt()); return;
    case K::Number: putDouble(out, v.toNumber()); return;
    case K::String: putText(out, *v.stringValue()); return;
    case K::Array:
      putCount(out, 'A', v.array()->size());
      for (const auto& e : *v.array()) writeValue(out, e);
      return;
    case K::VI: putVector(out, kVI, *v.vi()); return;
    case K::VUI: putVector(out, kVUI, *v.vui()); return;
    case K::VN: putVector(out, kVN, *v.vn()); return;
    case K::VB: putVector(out, kVB, *v.vb()); return;
    case K::VS: putVector(out, kVS, *v.vs()); return;
    case K::VVI: putVectors(out, kVVI, kVI, *v.vvi()); return;
    case K::VVUI: putVectors(out, kVVUI, kVUI, *v.vvui()); return;
    case K::VVN: putVectors(out, kVVN, kVN, *v.vvn()); return;
    case K::VVB: putVectors(out, kVVB, kVB, *v.vvb()); return;
    case K::VVS: putVectors(out, kVVS, kVS, *v.vvs()); return;
  }
}

// A reader over the text; every step fails softly (false) on anything unexpected.
class Reader {
 public:
  explicit Reader(std::string_view t, size_t pos) : t_(t), p_(pos) {}
  size_t pos() const { return p_; }

  bool letter(char& c) {
    if (p_ >= t_.size()) return false;
    c = t_[p_++];
    return true;
  }
  // The letter is consumed even when it does not match. That does no harm, as a mismatch ends the
  // whole read and the caller's position is left alone.
  bool expect(char c) {
    char got;
    return letter(got) && got == c;
  }
  // Digits up to the terminator, parsed as T.
  template <class T>
  bool number(T& out, char end) {
    const size_t stop = t_.find(end, p_);
    if (stop == std::string_view::npos) return false;
    const auto r = std::from_chars(t_.data() + p_, t_.data() + stop, out);
    // The digits must fill everything up to the terminator, so "i12x;" and "i;" fail, as does a
    // number too large for its type.
    if (r.ec != std::errc() || r.ptr != t_.data() + stop) return false;
    p_ = stop + 1;
    return true;
  }
  bool count(size_t& n) {
    // A count can never exceed what is left to read: every element takes at least one letter.
    return number(n, ':') && n <= t_.size() - p_;
  }
  bool text(std::string& out) {
    size_t n;
    if (!count(n)) return false;
    // count() has already checked that n bytes remain, so substr cannot come back shorter than the
    // length announced.
    out.assign(t_.substr(p_, n));
    p_ += n;
    return true;
  }

  bool scalar(int32_t& v) { return expect('i') && number(v, ';'); }
  bool scalar(uint32_t& v) { return expect('u') && number(v, ';'); }
  bool scalar(double& v) { return expect('d') && number(v, ';'); }
  bool scalar(bool& v) {
    char c;
    if (!letter(c) || (c != 'T' && c != 'F')) return false;
    v = c == 'T';
    return true;
  }
  bool scalar(std::optional<std::string>& v) {
    char c;
    if (!letter(c)) return false;
    if (c == 'N') {
      v.reset();
      return true;
    }
    std::string s;
    if (c != 's' || !text(s)) return false;
    v = std::move(s);
    return true;
  }

  // Reads the letter, the count and then that many elements. The scalar overload is picked by
  // element type; for a nested vector it is one of the row overloads below, which call back into
  // this method with the row's letter.
  template <class V>
  bool vector(char tag, V& out) {
    size_t n;
    if (!expect(tag) || !count(n)) return false;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      typename V::value_type e{};
      if (!scalar(e)) return false;
      out.push_back(e);
    }
    return true;
  }
  bool scalar(VI& v) { return vector(kVI, v); }
  bool scalar(VUI& v) { return vector(kVUI, v); }
  bool scalar(VN& v) { return vector(kVN, v); }
  bool scalar(VB& v) { return vector(kVB, v); }
  bool scalar(VS& v) { return vector(kVS, v); }

  // The typed vector after its letter has been read.
  template <class V>
  std::optional<Value> rest(char tag) {
    // Steps back onto the letter that value() consumed, because vector() expects to read it
    // itself.
    --p_;
    V v;
    if (!vector(tag, v)) return std::nullopt;
    return Value(std::move(v));
  }

  // Reads one complete value and leaves the position just after it. Only arrays raise the depth,
  // since a typed vector nests at most one level of rows. An element that fails makes the
  // enclosing array fail too, so no partial collection is returned.
  std::optional<Value> value(int depth) {
    // Nesting this deep is no value the game writes; stop before the stack does.
    if (depth > 64) return std::nullopt;
    char c;
    if (!letter(c)) return std::nullopt;
    switch (c) {
      case 'N': return Value();
      case 'X': return Value::undefined();
      case 'T': return Value(true);
      case 'F': return Value(false);
      case 'i': {
        int32_t i;
        if (!number(i, ';')) return std::nullopt;
        return Value(i);
      }
      case 'u': {
        uint32_t u;
        if (!number(u, ';')) return std::nullopt;
        return Value(u);
      }
      case 'd': {
        double d;
        if (!number(d, ';')) return std::nullopt;
        return Value(d);
      }
      case 's': {
        std::string s;
        if (!text(s)) return std::nullopt;
        return Value(std::move(s));
      }
      case 'A': {
        size_t n;
        if (!count(n)) return std::nullopt;
        Array a;
        a.reserve(n);
        for (size_t i = 0; i < n; ++i) {
          auto e = value(depth + 1);
          if (!e) return std::nullopt;
          a.push_back(std::move(*e));
        }
        return Value(std::move(a));
      }
      case kVI: return rest<VI>(kVI);
      case kVUI: return rest<VUI>(kVUI);
      case kVN: return rest<VN>(kVN);
      case kVB: return rest<VB>(kVB);
      case kVS: return rest<VS>(kVS);
      case kVVI: return rest<VVI>(kVVI);
      case kVVUI: return rest<VVUI>(kVVUI);
      case kVVN: return rest<VVN>(kVVN);
      case kVVB: return rest<VVB>(kVVB);
      case kVVS: return rest<VVS>(kVVS);
      default: return std::nullopt;
    }
  }

 private:
  std::string_view t_;
  size_t p_;
};

}  // namespace

std::string ValueText::write(const Value& value) {
  std::string out;
  writeValue(out, value);
  return out;
}

// On success pos moves just past the value, so values written one after another can be read in
// turn: "i1;T" from 0 gives an Int 1 and leaves pos at 3. On failure pos stays put. Text left over
// is no error, so a caller expecting a single value has to compare pos with the length.
std::optional<Value> ValueText::read(std::string_view text, size_t& pos) {
  Reader r(text, pos);
  auto v = r.value(0);
  if (v) pos = r.pos();
  return v;
}

}  // namespace mellowcap
