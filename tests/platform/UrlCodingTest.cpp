/*
 * Pins down percent-encoding in both directions, first for single strings and then for name=value
 * lists joined by &. Malformed input yields no value at all, which differs from an empty result.
 */
#include "platform/io/UrlCoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(UrlCodingTest, EncodesAllButUnreservedBytes) {
  EXPECT_EQ(UrlCoding::encode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(UrlCoding::encode("a b+c/d=e&f?g%"), "a%20b%2Bc%2Fd%3De%26f%3Fg%25");
  EXPECT_EQ(UrlCoding::encode("セーブ"), "%E3%82%BB%E3%83%BC%E3%83%96");
  EXPECT_EQ(UrlCoding::encode(std::string_view("\0\n", 2)), "%00%0A");
}

TEST(UrlCodingTest, DecodesEscapesAndPlus) {
  EXPECT_EQ(UrlCoding::decode("a%20b+c%2b%2F"), "a b c+/");
  EXPECT_EQ(UrlCoding::decode("%E3%82%BB"), "セ");
  for (const char* bad : {"%", "%4", "%G0", "abc%2"}) EXPECT_FALSE(UrlCoding::decode(bad).has_value()) << bad;
}

TEST(UrlCodingTest, FormFieldsRoundTripThroughPairs) {
  // The + and = inside values must be escaped, since decoding turns a bare + into a space.
  const UrlCoding::Pairs fields = {{"jsonStr", "U1FM+aXRl/Zm9y=="}, {"savekey", "a&b=c"}, {"empty", ""}};
  const std::string form = UrlCoding::encodeForm(fields);
  EXPECT_EQ(form, "jsonStr=U1FM%2BaXRl%2FZm9y%3D%3D&savekey=a%26b%3Dc&empty=");
  EXPECT_EQ(UrlCoding::decodePairs(form), fields);
}

TEST(UrlCodingTest, PairsOfServerReplies) {
  using P = UrlCoding::Pairs;
  EXPECT_EQ(UrlCoding::decodePairs("res_stat=ok&savekey=AB12&rand_id=77"),
            (P{{"res_stat", "ok"}, {"savekey", "AB12"}, {"rand_id", "77"}}));
  // Empty input is a valid list with no pairs, and empty segments between or after & are skipped.
  EXPECT_EQ(UrlCoding::decodePairs(""), P{});
  EXPECT_EQ(UrlCoding::decodePairs("a=1&&b=2&"), (P{{"a", "1"}, {"b", "2"}}));
  // Only the first = separates name from value.
  EXPECT_EQ(UrlCoding::decodePairs("a=x=y"), (P{{"a", "x=y"}}));
  EXPECT_EQ(UrlCoding::decodePairs("a=1&a=2"), (P{{"a", "1"}, {"a", "2"}}));
  // Not name/value pairs at all: nothing.
  for (const char* bad : {"ok", "<html>error</html>", "a=1&b", "a=%zz"}) {
    // One bad segment rejects the whole reply: "a=1&b" does not even return a=1.
    EXPECT_FALSE(UrlCoding::decodePairs(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace platform
