/*
 * Checks the shared clipboard with its in-memory store and with a plugged-in setter and getter.
 */
#include "platform/io/Clipboard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

// Resets after each test, because the plugged backend refers to locals of a test body that has
// ended.
class ClipboardTest : public ::testing::Test {
 protected:
  void TearDown() override { Clipboard::current().reset(); }
};

TEST_F(ClipboardTest, InMemoryHoldsNoTextUntilSet) {
  Clipboard& c = Clipboard::current();
  EXPECT_FALSE(c.text().has_value());
  EXPECT_TRUE(c.setText("ABCD1234\nline"));
  EXPECT_EQ(c.text(), "ABCD1234\nline");
  EXPECT_TRUE(c.setText(""));
  EXPECT_EQ(c.text(), "");
  c.reset();
  EXPECT_FALSE(c.text().has_value());
}

TEST_F(ClipboardTest, PluggedBackendIsUsedAndItsFailuresAreContained) {
  Clipboard& c = Clipboard::current();
  std::optional<std::string> system;
  bool refuse = false;
  bool explode = false;
  c.setBackend(
      [&](std::string_view t) {
        if (explode) throw std::runtime_error("no display");
        if (refuse) return false;
        system = std::string(t);
        return true;
      },
      [&]() -> std::optional<std::string> {
        if (explode) throw std::runtime_error("no display");
        return system;
      });
  EXPECT_TRUE(c.setText("key"));
  EXPECT_EQ(system, "key");
  system = "pasted elsewhere";
  // The text was changed without setText, so the clipboard has to ask the backend rather than
  // remember its own last text.
  EXPECT_EQ(c.text(), "pasted elsewhere");
  refuse = true;
  EXPECT_FALSE(c.setText("x"));
  explode = true;
  // The setter checks explode before refuse, so this call throws inside the backend and still
  // comes back as false.
  EXPECT_FALSE(c.setText("x"));
  EXPECT_FALSE(c.text().has_value());
}

}  // namespace
}  // namespace platform
