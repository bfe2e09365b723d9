/*
 * Pins down how a value that can hold many kinds converts, copies and compares. Tables drive the
 * checks between numbers and text in both directions, and single checks cover scalars, shared
 * collections, strict equality and map lookups.
 */
#include "store/Value.h"
#include "store/ValueMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using mellowcap::Value;

TEST(ValueTest, NumberTextIsShortestRoundTrip) {
  struct Case { double d; const char* text; };
  // Plain digits are used from 0.000001 up to below 1e21, an exponent beyond either end: 1e20 is
  // written out in full, 1e21 becomes "1e+21". Negative zero loses its sign.
  const Case cases[] = {
      {0, "0"}, {-0.0, "0"}, {5, "5"}, {-12, "-12"}, {0.1, "0.1"}, {0.1 + 0.2, "0.30000000000000004"},
      {1.5, "1.5"}, {123456789012, "123456789012"}, {1e20, "100000000000000000000"},
      {1e21, "1e+21"}, {1.5e22, "1.5e+22"}, {0.000001, "0.000001"}, {1e-7, "1e-7"},
      {1.25e-7, "1.25e-7"}, {9.99999e+158, "9.99999e+158"}, {2147483648.0, "2147483648"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Value::numberText(c.d), c.text) << c.text;
    // NaN is unequal even to itself, so only finite numbers are compared after the round trip.
    // -0.0 passes because the two zeros compare equal.
    if (std::isfinite(c.d)) {
      EXPECT_EQ(Value::parseNumber(Value::numberText(c.d)), c.d) << c.text;
    }
  }
}

TEST(ValueTest, TextsReadAsNumbers) {
  struct Case { const char* text; double number; int32_t integer; };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Blank text counts as 0, but one stray character makes the whole text NaN. Integers wrap at 32
  // bits: 4294967297 is 2^32 + 1 and gives 1, while 2147483648 gives the lowest int. NaN and
  // infinities give 0.
  const Case cases[] = {
      {"1", 1, 1}, {" 12 ", 12, 12}, {"", 0, 0}, {"  ", 0, 0}, {"-3.7", -3.7, -3}, {"abc", nan, 0},
      {"1e3", 1000, 1000}, {".5", 0.5, 0}, {"12abc", nan, 0}, {"4294967297", 4294967297.0, 1},
      {"2147483648", 2147483648.0, -2147483647 - 1}, {"0x10", nan, 0}, {"true", nan, 0},
      {"-Infinity", -std::numeric_limits<double>::infinity(), 0}, {"1e999", std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) {
    Value v(c.text);
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(v.toNumber())) << c.text;
    } else {
      EXPECT_EQ(v.toNumber(), c.number) << c.text;
    }
    EXPECT_EQ(v.toInt(), c.integer) << c.text;
  }
  EXPECT_EQ(Value("-1").toUInt(), 4294967295u);
}

TEST(ValueTest, ScalarConversions) {
  EXPECT_EQ(Value(true).toInt(), 1);
  EXPECT_EQ(Value(false).toString(), "false");
  EXPECT_EQ(Value().toInt(), 0);
  EXPECT_EQ(Value().toString(), "null");
  EXPECT_TRUE(Value().isNull());
  // Undefined passes isNull as null does, yet as a number it is NaN.
  EXPECT_TRUE(Value::undefined().isNull());
  EXPECT_TRUE(std::isnan(Value::undefined().toNumber()));
  EXPECT_EQ(Value::undefined().toInt(), 0);
  EXPECT_EQ(Value(3.99).toInt(), 3);
  EXPECT_EQ(Value(-3.99).toInt(), -3);
  EXPECT_FALSE(Value("").toBool());
  // Text is judged by being empty or not, so the word "false" is true.
  EXPECT_TRUE(Value("false").toBool());
  EXPECT_FALSE(Value(std::numeric_limits<double>::quiet_NaN()).toBool());
  EXPECT_EQ(Value(uint32_t{4000000000u}).toString(), "4000000000");
  EXPECT_EQ(Value(int64_t{1} << 40).toNumber(), 1099511627776.0);
}

TEST(ValueTest, CollectionsAreSharedUntilDeepCopied) {
  Value a(mellowcap::VI{1, 2, 3});
  Value shared = a;
  // Taken before the write below, so the copy keeps 2 while the shared handle sees 20.
  Value copy = a.deepCopy();
  a.vi()->at(1) = 20;
  EXPECT_EQ(shared.vi()->at(1), 20);
  EXPECT_EQ(copy.vi()->at(1), 2);
  EXPECT_FALSE(a.deepEquals(copy));
  EXPECT_TRUE(a.deepEquals(shared));

  Value nested(mellowcap::Array{Value(mellowcap::Array{Value(1)}), Value("x")});
  Value nestedCopy = nested.deepCopy();
  // Writes to the inner array, which a copy of the outer level alone would still share.
  nested.array()->at(0).array()->at(0) = Value(2);
  EXPECT_EQ(nestedCopy.array()->at(0).array()->at(0).toInt(), 1);
  EXPECT_EQ(nested.toString(), "2,x");
  // Asking for another list kind gives a null pointer, not a conversion.
  EXPECT_EQ(a.vs(), nullptr);
}

TEST(ValueTest, DeepEqualsIsStrictAboutKinds) {
  EXPECT_FALSE(Value(5).deepEquals(Value("5")));
  // An int and a double differ even when both are 5, and empty lists differ by element kind. NaN
  // inside a list does equal NaN here, unlike with ==.
  EXPECT_FALSE(Value(5).deepEquals(Value(5.0)));
  EXPECT_FALSE(Value(mellowcap::VI{}).deepEquals(Value(mellowcap::VUI{})));
  EXPECT_FALSE(Value(mellowcap::Array{Value(5)}).deepEquals(Value(mellowcap::Array{Value("5")})));
  EXPECT_TRUE(Value(mellowcap::VN{std::nan("")}).deepEquals(Value(mellowcap::VN{std::nan("")})));
  EXPECT_FALSE(Value().deepEquals(Value::undefined()));
}

TEST(ValueTest, MapReadsOfMissingKeysAddNothing) {
  mellowcap::ValueMap m;
  EXPECT_TRUE(m.get("x").isUndefined());
  EXPECT_FALSE(m.has("x"));
  m.set("v", Value(mellowcap::VI{1}));
  // The value from get shares its list with the map, so the push is seen by the next get without a
  // set.
  m.get("v").vi()->push_back(2);
  EXPECT_EQ(m.get("v").vi()->size(), 2u);
}
