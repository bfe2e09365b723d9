/*
 * Checks Base64 encoding and its strict decoding against known pairs, against each other and
 * against malformed texts. Encoding takes text or bytes; decoding gives an optional that is empty
 * when the text is rejected. Each rejection must also log one warning under the tag "base64",
 * which the last test counts through its own log sink.
 */
#include "platform/io/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/Log.h"

namespace platform {
namespace {

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64Test, RfcVectorsBothWays) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::encode(std::string_view(plain)), encoded);
    const auto decoded = Base64::decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(text(*decoded), plain);
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(i));
  // These lengths cover each remainder modulo 3, so all endings occur: 250 = 3 * 83 + 1 ends in
  // "==", 251 in "=", and 252 needs no padding.
  for (size_t len = 250; len <= 256; ++len) {
    const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(len));
    const std::string encoded = Base64::encode(part);
    EXPECT_EQ(encoded.size() % 4, 0u);
    EXPECT_EQ(Base64::decode(encoded), part);
  }
  // The 24 bits split into the values 62, 63, 62, 63, the two whose characters differ in the
  // URL-safe alphabet.
  EXPECT_EQ(Base64::encode(std::vector<uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
}

TEST(Base64Test, MalformedTextsGiveNothingAndALogLine) {
  int warnings = 0;
  setLogSink([&](LogLevel level, std::string_view tag, std::string_view) {
    if (level == LogLevel::Warning && tag == "base64") ++warnings;
  });
  const char* malformed[] = {
      "Zg",        // no padding
      "Zg=",       // short padding
      "Zm9",       // not a multiple of 4
      "Zm9v\n",    // line break
      "Zm 9v",     // blank
      "Zm9v====",  // padding group alone
      "Z===",      // three padding characters
      "Zg==Zm9v",  // padding before the end
      "Zm=v",      // padding inside a group
      "Zh==",      // padding bits not zero
      "Zm9=",      // padding bits not zero
      "Zm9v-_==",  // the URL-safe alphabet
      "Zm9v\xC3\xA9\xC3\xA9",
  };
  for (const char* t : malformed) EXPECT_FALSE(Base64::decode(t).has_value()) << t;
  EXPECT_EQ(warnings, static_cast<int>(std::size(malformed)));
  // The sink refers to the local counter, so it must be gone before the test returns.
  setLogSink(nullptr);
}

}  // namespace
}  // namespace platform
