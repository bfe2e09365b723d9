/*
 * Checks which addresses the shared browser opener accepts and what becomes of them. With no mode
 * set it only records them; in spawn mode it starts the set program with the address as an
 * argument. Refused addresses are neither recorded nor passed over in silence.
 */
#include "platform/io/BrowserOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/io/Log.h"

namespace platform {
namespace {

// Puts the shared opener and the log sink back after each test, also when an ASSERT ended it
// early. The refusal test's sink refers to a local counter, so it must not stay in place.
class BrowserOpenerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    BrowserOpener::current().reset();
    setLogSink(nullptr);
  }
};

TEST_F(BrowserOpenerTest, RecordsWebAddressesHeadless) {
  BrowserOpener& b = BrowserOpener::current();
  EXPECT_EQ(b.open("https://example.test/privacy.html"), BrowserOpener::Result::Recorded);
  // The scheme matches in upper case too, and the address is recorded as given, not normalised.
  EXPECT_EQ(b.open("HTTP://example.test/a?b=c&d=e"), BrowserOpener::Result::Recorded);
  EXPECT_EQ(b.requests(), (std::vector<std::string>{"https://example.test/privacy.html", "HTTP://example.test/a?b=c&d=e"}));
}

TEST_F(BrowserOpenerTest, RefusesEverythingButHttpAndHttps) {
  int warnings = 0;
  setLogSink([&](LogLevel level, std::string_view, std::string_view) { warnings += level == LogLevel::Warning; });
  BrowserOpener& b = BrowserOpener::current();
  const char* refused[] = {
      "javascript:alert(1)", "JavaScript:alert(1)", "file:///etc/passwd", "-https://example.test",
      "--help",              "",                    "example.test/page",  "ftp://example.test",
      "httpx://example.test", "https://example.test/\nsecond", "data:text/html,hi",
  };
  for (const char* address : refused) EXPECT_EQ(b.open(address), BrowserOpener::Result::Refused) << address;
  EXPECT_TRUE(b.requests().empty());
  // Exactly one warning for each refused address, the empty one included.
  EXPECT_EQ(warnings, static_cast<int>(std::size(refused)));
}

TEST_F(BrowserOpenerTest, SpawnsTheProgramWithTheAddressAsOneArgument) {
  const auto dir = std::filesystem::temp_directory_path() / ("browser-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto out = dir / "args.txt";
  const auto program = dir / "fake-open";
  {
    // The inner scope flushes and closes the script before it is run.
    std::ofstream script(program);
    // Prints each argument in brackets on a line of its own, so an address split at its blank
    // would show up as several lines.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << out.string() << "'\n";
  }
  chmod(program.c_str(), 0755);

  BrowserOpener& b = BrowserOpener::current();
  b.setMode(BrowserOpener::Mode::Spawn);
  b.setProgram(program.string());
  // Shell syntax in the address stays inert text.
  const std::string address = "https://example.test/a b;touch '" + (dir / "pwned").string() + "'&x=$(id)";
  ASSERT_EQ(b.open(address), BrowserOpener::Result::Opened);

  std::string written;
  // The output may appear only after open has returned, so look for it up to 200 times, 10 ms
  // apart: about two seconds at most.
  for (int i = 0; i < 200 && written.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    written = ss.str();
  }
  EXPECT_EQ(written, "[" + address + "]\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  // A program that cannot be started is reported by open itself.
  b.setProgram((dir / "no-such-program").string());
  EXPECT_EQ(b.open("https://example.test/"), BrowserOpener::Result::Failed);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
