/*
 * Checks how settings are gathered from the command line and from a key=value file. Arguments are
 * parsed first and a file is read into the result afterwards, so it fills in what they left open.
 * Bad input does not throw: it leaves an error that turns ok() false. The file cases work in a
 * temporary folder, and the last case covers the shared current settings.
 */
#include "platform/io/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

TEST(SettingsTest, ParsesEveryFlagAndKeepsUnknownOnes) {
  // Both spellings are mixed, a value in the next argument and one after the equals sign.
  // --headless takes no value, so the --frames behind it still has to count as a flag.
  const char* argv[] = {"mellowcap", "--device", "ios",   "--storage=/tmp/save", "--server", "http://127.0.0.1:8080",
                        "--headless", "--frames", "240", "--script", "play.txt", "--screenshot=out.png",
                        "--dump-tree", "tree.txt", "--seed", "42"};
  const Settings s = Settings::fromCommandLine(static_cast<int>(std::size(argv)), argv);
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(s.device, "ios");
  EXPECT_EQ(s.storage, "/tmp/save");
  EXPECT_EQ(s.server, "http://127.0.0.1:8080");
  EXPECT_TRUE(s.headless);
  EXPECT_EQ(s.frames, 240);
  EXPECT_EQ(s.script, "play.txt");
  EXPECT_EQ(s.screenshot, "out.png");
  EXPECT_EQ(s.dumpTree, "tree.txt");
  EXPECT_EQ(s.seed, 42u);
  EXPECT_FALSE(s.help);

  const Settings defaults = Settings::fromArguments({});
  EXPECT_EQ(defaults.device, "desktop");
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.frames, 0);
}

// A rejected value leaves the default in place: 12x is an error and not 12, and windows leaves
// desktop.
TEST(SettingsTest, BadArgumentsAreReportedNotThrown) {
  const struct {
    std::vector<std::string> args;
    const char* field;
  } cases[] = {
      {{"--device", "windows"}, "device"}, {{"--frames", "ten"}, "frames"}, {{"--frames", "-3"}, "frames"},
      {{"--frames", "12x"}, "frames"},     {{"--storage"}, "storage"},      {{"--device"}, "device"},
      // An empty folder or script would silently mean "not given": the player's own save.
      {{"--storage", ""}, "storage"},      {{"--storage="}, "storage"},     {{"--script", ""}, "script"},
  };
  for (const auto& c : cases) {
    const Settings s = Settings::fromArguments(c.args);
    EXPECT_FALSE(s.ok()) << c.field;
    EXPECT_EQ(s.device, "desktop") << c.field;
    EXPECT_EQ(s.frames, 0) << c.field;
  }
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps the line endings as the test wrote them. The temporary stream closes at the
  // end of its statement, so the text is in the file before the path is returned.
  std::filesystem::path write(const std::string& text) {
    const auto file = dir_ / Settings::kFileName;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  std::filesystem::path dir_;
};

TEST_F(SettingsFileTest, ReadsKeyValueLinesAndTheCommandLineWins) {
  const auto file = write(
      "# addresses\r\n"
      "server = http://files.example.test\r\n"
      "device=android\n"
      "\n"
      "privacyPolicyUrl=https://example.test/privacy.html?a=b\n"
      "not a setting\n"
      "=novalue\n");
  Settings s = Settings::fromArguments({"--server", "http://127.0.0.1:9"});
  EXPECT_TRUE(s.readFile(file));
  EXPECT_EQ(s.server, "http://127.0.0.1:9");
  EXPECT_EQ(s.device, "android");
  // The line splits at its first equals sign, so the one in the address stays in the value.
  EXPECT_EQ(s.value("privacyPolicyUrl"), "https://example.test/privacy.html?a=b");
  // value() gives what the file said, even where the field kept the command line's choice.
  EXPECT_EQ(s.value("server"), "http://files.example.test");
  EXPECT_EQ(s.value("missing", "fallback"), "fallback");
  EXPECT_EQ(s.errors.size(), 2u);  // the two lines that are not key=value

  Settings ios = Settings::fromArguments({"--device", "ios"});
  ios.readFile(file);
  EXPECT_EQ(ios.device, "ios");
}

TEST_F(SettingsFileTest, MissingFileIsNothingToReadAndUnreadableIsAnError) {
  Settings s;
  EXPECT_TRUE(s.readFile(dir_ / "nothing.txt"));
  EXPECT_TRUE(s.ok());
  // A folder exists but cannot be read as a file, whatever rights the tests run with.
  std::filesystem::create_directories(dir_ / "folder.txt");
  EXPECT_FALSE(s.readFile(dir_ / "folder.txt"));
  EXPECT_FALSE(s.ok());
}

TEST_F(SettingsFileTest, OnlyARegularFileOfSensibleSizeIsRead) {
  // A leading byte order mark is no part of the first key.
  {
    Settings s;
    // The literal is split because the d of domain is a hex digit and would be taken into the
    // escape before it.
    EXPECT_TRUE(s.readFile(write("\xEF\xBB\xBF" "domain=example.test\n")));
    EXPECT_EQ(s.value("domain"), "example.test");
  }
  // Larger than any real settings file: nothing of it is taken.
  {
    Settings s;
    // The valid first line puts the file 20 bytes over the limit, and even that line is not taken.
    EXPECT_FALSE(s.readFile(write("domain=example.test\n" + std::string(Settings::kMaxFileBytes, '#'))));
    EXPECT_EQ(s.value("domain", "none"), "none");
  }
  // A pipe would block the start and a link to an endless device would read until memory runs
  // out: neither is opened.
  const auto fifo = dir_ / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto zero = dir_ / "zero.txt";
  std::filesystem::create_symlink("/dev/zero", zero);
  for (const auto& file : {fifo, zero}) {
    SCOPED_TRACE(file.string());
    Settings s;
    EXPECT_FALSE(s.readFile(file));
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.values.empty());
  }
}

TEST(SettingsCurrentTest, SetAndReset) {
  Settings::setCurrent(Settings::fromArguments({"--device", "android"}));
  EXPECT_EQ(Settings::current().device, "android");
  // The current settings outlive a test, so the defaults are put back for whatever runs next.
  Settings::reset();
  EXPECT_EQ(Settings::current().device, "desktop");
}

}  // namespace
}  // namespace platform
