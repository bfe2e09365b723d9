/*
 * Exercises the shell from the command line inwards: which runs end before the start callback is
 * reached, how a seed is chosen, how headless scripts are checked and run, and how a hang-up
 * signal is caught. runShell gets a callback that only records that it was called, which tells a
 * refused run from a started one. The last test launches the built program as a process of its
 * own, because static initialisation is over before a test body runs.
 */
#include "platform/shell/Runtime.h"
#include "platform/shell/Shell.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/shell/HangupSignal.h"
#include "platform/events/RandomSource.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/PlatformServices.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // of one process share the name, so TearDown has to remove the folder between them.
    dir_ = fs::temp_directory_path() / ("shell-test-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Passing ec_ picks the overload that does not throw, so a test that never wrote locked.txt
    // gets through here with the failure left unread.
    fs::permissions(dir_ / "locked.txt", fs::perms::owner_all, fs::perm_options::replace, ec_);
    fs::remove_all(dir_);
  }
  // The temporary stream is closed at the end of its statement, so the text is in the file before
  // the path is handed out.
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  fs::path dir_;
  std::error_code ec_;
};

// A run whose command line cannot be carried out ends with code 2 before the game starts, so no
// save folder is made or written.
TEST_F(ShellTest, BadScriptOrStorageEndsTheRunBeforeAnythingIsOpened) {
  // Only a path so far. The test never creates it, so a folder found there later was made by the
  // run.
  const fs::path storage = dir_ / "storage";
  fs::create_directories(dir_ / "folder.txt");
  const fs::path locked = write("locked.txt", "frames 1\n");
  fs::permissions(locked, fs::perms::none, fs::perm_options::replace);
  const bool canReadAnyway = ::access(locked.c_str(), R_OK) == 0;  // run as the superuser
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"empty storage", {"--headless", "--storage", ""}},
      {"script is a folder", {"--headless", "--storage", storage, "--script", dir_ / "folder.txt"}},
      {"script missing", {"--headless", "--storage", storage, "--script", dir_ / "none.txt"}},
      {"script unreadable", {"--headless", "--storage", storage, "--script", locked}},
      {"script malformed", {"--headless", "--storage", storage, "--script", write("bad.txt", "frames 2\nfly 3\n")}},
  };
  for (const auto& c : cases) {
    // The superuser can read the file whatever its permission bits say, so this case cannot be set
    // up for that user.
    if (c.name == std::string("script unreadable") && canReadAnyway) continue;
    SCOPED_TRACE(c.name);
    bool started = false;
    const int rc = runShell(Settings::fromArguments(c.args), [&](Runtime&) -> std::shared_ptr<void> {
      started = true;
      return nullptr;
    });
    EXPECT_EQ(rc, 2);
    EXPECT_FALSE(started);
    // The cases share this path, so a folder left by one of them also fails those after it.
    EXPECT_FALSE(fs::exists(storage));
  }
}

// What a newcomer types, and what the program answers: the exit code, and the first line it
// prints on each stream. Nothing starts for a help or an error.
TEST_F(ShellTest, TheCommandLineAnswersWithAnExitCodeAndOneClearFirstLine) {
  // The last row shows that a bad option wins over --help: the answer is code 2 and the error, not
  // the help with code 0.
  const struct {
    std::vector<std::string> args;
    int rc;
    const char* out;  // start of the first line on standard output ("" for none)
    const char* err;  // start of the first line on standard error ("" for none)
  } cases[] = {
      {{"--help"}, 0, "usage: mellowcap", ""},
      {{"-h"}, 0, "usage: mellowcap", ""},
      {{"--bogus"}, 2, "", "mellowcap: unknown option --bogus"},
      {{"extra"}, 2, "", "mellowcap: unexpected argument \"extra\""},
      {{"--headless=yes"}, 2, "", "mellowcap: unknown option --headless=yes"},
      {{"--frames"}, 2, "", "mellowcap: --frames needs a value"},
      {{"--frames", "ten"}, 2, "", "mellowcap: --frames needs a whole number"},
      {{"--seed", "-1"}, 2, "", "mellowcap: --seed needs a whole number"},
      {{"--device=tv"}, 2, "", "mellowcap: unknown device \"tv\""},
      {{"--storage="}, 2, "", "mellowcap: --storage needs a folder"},
      {{"--help", "--bogus"}, 2, "", "mellowcap: unknown option --bogus"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    bool started = false;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int rc = runShell(Settings::fromArguments(c.args), [&](Runtime&) -> std::shared_ptr<void> {
      started = true;
      return nullptr;
    });
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, c.rc);
    EXPECT_FALSE(started);
    // Without a newline, find gives npos and substr keeps the whole text. rfind from position 0
    // can match only at the start, which makes this a prefix test.
    EXPECT_EQ(out.substr(0, out.find('\n')).rfind(c.out, 0), 0u) << out;
    EXPECT_EQ(err.substr(0, err.find('\n')).rfind(c.err, 0), 0u) << err;
    // The search from index 1 steps over the match at the very start, so a hit means that the
    // error was printed twice.
    if (c.rc == 2) {
      // Each error once, then the usage line.
      EXPECT_EQ(err.find(c.err, 1), std::string::npos) << err;
      EXPECT_NE(err.find(usageLine()), std::string::npos) << err;
    } else {
      EXPECT_TRUE(err.empty()) << err;
      // The help names every option and script line a player can use.
      for (const char* word : {"--device", "--storage", "--server", "--data-transfer", "--headless", "--frames",
                               "--script", "--screenshot", "--dump-tree", "--seed", "tap", "tap-if", "type", "wait-net",
                               "wait-ms", "new game"}) {
        EXPECT_NE(out.find(word), std::string::npos) << word;
      }
    }
  }
}

// With no seed given, two window starts must draw different numbers and two headless starts the
// same ones, so a scripted run can be repeated. A given seed, here 7, comes back unchanged in both
// modes.
TEST(PlatformServicesSeed, TheWindowDrawsAFreshGameEachStartHeadlessRepeats) {
  using Mode = PlatformServices::Mode;
  auto draws = [](uint64_t seed) {
    RandomSource source(seed);
    return std::vector<uint64_t>{source.nextU64(), source.nextU64(), source.nextU64()};
  };
  EXPECT_NE(draws(PlatformServices::seedFor(Mode::Window, std::nullopt)),
            draws(PlatformServices::seedFor(Mode::Window, std::nullopt)));
  EXPECT_EQ(draws(PlatformServices::seedFor(Mode::Headless, std::nullopt)),
            draws(PlatformServices::seedFor(Mode::Headless, std::nullopt)));
  EXPECT_EQ(PlatformServices::seedFor(Mode::Window, 7u), 7u);
  EXPECT_EQ(PlatformServices::seedFor(Mode::Headless, 7u), 7u);
}

TEST(HeadlessScript, CheckingCarriesNothingOut) {
  std::string error;
  EXPECT_TRUE(HeadlessDriver::checkScript("frames 5\ntap nowhere\nwait-ms 10 # away\nscreenshot /nonexistent/x.png\n",
                                          error))
      << error;
  EXPECT_FALSE(HeadlessDriver::checkScript("frames 5\n\npress 1\n", error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST(HangupSignal, AHangUpIsNotedInsteadOfEndingTheProcess) {
  // Ignoring the signal first gives HangupSignal a known handler to put back, one that differs
  // from the default.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGHUP, &ignore, &before);
  {
    HangupSignal hangup;
    EXPECT_FALSE(hangup.received());
    // raise returns only after the handler has run on this thread, so the flag can be read on the
    // next line.
    std::raise(SIGHUP);
    EXPECT_TRUE(hangup.received());
  }
  // The handler that was there before comes back.
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  // Gives the test program back the handler it had before this test.
  sigaction(SIGHUP, &before, nullptr);
}

TEST(HeadlessScript, RejectsNumbersThatAreNotWholeNumbers) {
  Runtime rt;
  HeadlessDriver driver(rt);
  struct Bad {
    const char* script;
    const char* expected;
  } bad[] = {
      {"frames 3x\n", "line 1"},       {"frames 1\nframes 2.5\n", "line 2"}, {"frames nan\n", "line 1"},
      {"frames inf\n", "line 1"},      {"frames 1e12\n", "line 1"},          {"wait-ms 1e30\n", "line 1"},
      {"wait-ms 15min\n", "line 1"},   {"press 10 20y\n", "line 1"},         {"move nan 3\n", "line 1"},
      {"\nrelease 1 inf\n", "line 2"},
  };
  std::string error;
  // One driver and one runtime serve all the scripts, so the frames they run add up in the count
  // checked below.
  for (const auto& b : bad) {
    error.clear();
    EXPECT_FALSE(driver.runScript(b.script, error)) << b.script;
    EXPECT_NE(error.find(b.expected), std::string::npos) << b.script << " -> " << error;
  }
  EXPECT_EQ(rt.loop().framesRun(), 1u);  // only the one good line before "frames 2.5"
  EXPECT_TRUE(driver.runScript("frames 2\nwait-ms 900000\npress 320.5 560\nrelease 320.5 560\n", error)) << error;
  // One frame from the loop above plus the two here. The wait adds none, and fractional
  // coordinates are accepted where a fractional frame count is not.
  EXPECT_EQ(rt.loop().framesRun(), 3u);
}

TEST(ShellStart, ProgramStartsUnderStrictInitialisationOrderChecks) {
  // The art modules register with the library while the program is still being initialised; in
  // the sanitizer build this run fails when one of them touches the library before it exists.
  const std::string dir = MELLOWCAP_BINARY_DIR;
  const std::string exe = dir + "/mellowcap";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << exe << " is not built";
  const std::string out = dir + "/review-init-order.txt";
  // The options matter only to a sanitizer build; in an ordinary build the test checks just that
  // the program exits with 0. Leak detection is off so that a leak cannot fail a test about
  // initialisation order.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0:check_initialization_order=1:strict_init_order=1 '" + exe +
                          "' --headless --frames 2 --storage '" + dir + "/review-init-order-storage' > '" + out +
                          "' 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream f(out);
  std::stringstream text;
  text << f.rdbuf();
  EXPECT_EQ(rc, 0) << text.str();
}

}  // namespace
}  // namespace platform
