/*
 * Exercises the text form of values. What is written must read back with the same kind and
 * content, and each read moves the position past its value so that values can follow one another.
 * Malformed text gives nothing and leaves the position where it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "store/ValueText.h"

namespace mellowcap {
namespace {

TEST(ValueTextTest, EveryKindReadsBackDeeplyEqual) {
  const double inf = std::numeric_limits<double>::infinity();
  // The string of length 18 takes in a zero byte in its middle and the literal's closing one. It
  // also holds colons, semicolons and a false "s3:" prefix, so it survives only if strings are
  // read by their count.
  const Value values[] = {
      Value(),
      Value::undefined(),
      Value(true),
      Value(false),
      Value(int32_t{-2147483647 - 1}),
      Value(uint32_t{4294967295u}),
      Value(0.1),
      Value(-0.0),
      Value(inf),
      Value(std::numeric_limits<double>::quiet_NaN()),
      Value(std::string("")),
      Value(std::string("a:b;c s3:xyz\n\0end", 18)),
      Value(std::string("しいたけ")),
      Value(Array{Value(1), Value("5"), Value(Array{Value(), Value(2.5)})}),
      Value(VI{0, -3, 7}),
      Value(VUI{1, 2}),
      Value(VN{1.5, -inf}),
      Value(VB{true, false, true}),
      Value(VS{std::string("x"), std::nullopt, std::string("")}),
      Value(VVI{{1, 2}, {}, {3}}),
      Value(VVUI{{9}}),
      Value(VVN{{0.25}, {}}),
      Value(VVB{{false}}),
      Value(VVS{{std::nullopt, std::string("y")}}),
      Value(VI{}),
  };
  for (const auto& v : values) {
    const std::string text = ValueText::write(v);
    size_t pos = 0;
    auto back = ValueText::read(text, pos);
    ASSERT_TRUE(back) << text;
    EXPECT_TRUE(back->deepEquals(v)) << text;
    EXPECT_EQ(back->kind(), v.kind()) << text;
    // A position short of the end would make the next value in a row start inside this one.
    EXPECT_EQ(pos, text.size()) << text;
  }
}

TEST(ValueTextTest, ValuesWrittenInARowReadInARow) {
  const std::string text = ValueText::write(Value(5)) + ValueText::write(Value("5"));
  size_t pos = 0;
  auto first = ValueText::read(text, pos);
  auto second = ValueText::read(text, pos);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->kind(), Value::Kind::Int);
  EXPECT_EQ(second->kind(), Value::Kind::String);
  EXPECT_EQ(pos, text.size());
  // Reading at the very end gives nothing, which is how a row of values ends.
  EXPECT_FALSE(ValueText::read(text, pos));
}

TEST(ValueTextTest, TextThatIsNoValueReadsAsNothing) {
  // Among these, "s5:ab" promises five bytes and has two, "A3:i1;" promises three elements and has
  // one, and i99999999999 does not fit 32 bits.
  const std::string broken[] = {
      "",           "Q",          "i12",           "i12x;",          "i99999999999;", "u-1;",
      "s5:ab",      "s-1:",       "A3:i1;",        "A99999999:",     "I2:i1;",        "I1:u1;",
      "Z1:q",       "J1:i1;",     "d;",            "dx;",            "B1:Q",
  };
  for (const auto& text : broken) {
    size_t pos = 0;
    EXPECT_FALSE(ValueText::read(text, pos)) << text;
    EXPECT_EQ(pos, 0u) << text;
  }
  // Nesting deeper than any save is refused rather than followed to the end of the stack.
  std::string deep;
  // Each round opens one more array of one element, so a recursive reader without a depth limit
  // would go 100000 levels down.
  for (int i = 0; i < 100000; ++i) deep += "A1:";
  deep += "N";
  size_t pos = 0;
  EXPECT_FALSE(ValueText::read(deep, pos));
}

}  // namespace
}  // namespace mellowcap
