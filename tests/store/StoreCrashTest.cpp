#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/store/StoreFixture.h"

namespace mellowcap {
namespace {

using testing::StoreFixture;

class StoreCrashTest : public StoreFixture {
 protected:
  static constexpr int KEYS = 10;

  // The child: flushes ever new values (every key and a board vector the same number) and
  // reports each committed number on the pipe; copies the backup now and then. Off the frame,
  // the flush and the copy run on the layer's worker and are reported once they are done, as
  // the game's frames find them. Never returns.
  [[noreturn]] void flushForever(int reportFd, bool offTheFrame) {
    auto layer = std::make_shared<OneSQL>(files, "ruvo");
    MySqlLite so(layer, "ruvo");
    if (layer->openErrFlg() != 0) _exit(3);
    int32_t v = so.data.get("counter").toInt();
    auto board = std::make_shared<VI>(26, v);
    so.data.set("board", Value(board));
    for (;;) {
      ++v;
      for (int k = 0; k < KEYS; ++k) so.data.set("k" + std::to_string(k), Value(v));
      so.data.set("counter", Value(v));
      so.data.set("text", Value(Array{Value("v"), Value(v)}));
      std::fill(board->begin(), board->end(), v);  // changed in place
      if (offTheFrame) {
        OneSQL::InBackground worker(*layer);
        so.flush();
        if (v % 5 == 0) so.backupEXE();
      } else {
        so.flush();
      }
      layer->settle();
      if (layer->openErrFlg() != 0) _exit(4);
      if (write(reportFd, &v, sizeof v) != sizeof v) _exit(5);
      if (!offTheFrame && v % 5 == 0) so.backupEXE();
    }
  }

  // Kills the child at random moments, round after round, and checks what the next start finds.
  void killRounds(int rounds, bool offTheFrame);
};

void StoreCrashTest::killRounds(int rounds, bool offTheFrame) {
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> delayUs(0, 40000);
  int32_t committed = 0;  // the value every key must hold at least
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      flushForever(fds[1], offTheFrame);
    }
    close(fds[1]);
    int32_t reported;
    // Every other round the kill comes only once the child is flushing, so that most kills
    // land in flushes and copies whatever the machine's speed; the others may hit the open.
    if (round % 2 == 1 && read(fds[0], &reported, sizeof reported) == sizeof reported) committed = reported;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) committed = reported;
    close(fds[0]);

    MySqlLite& so = start();
    ASSERT_EQ(layer->openErrFlg(), 0) << layer->failure().html;
    int32_t now = so.data.get("counter").toInt();
    ASSERT_TRUE(now == committed || now == committed + 1) << now << " after " << committed;
    for (int k = 0; k < KEYS; ++k) ASSERT_EQ(so.data.get("k" + std::to_string(k)).toInt(), now) << k;
    if (now > 0) {
      ASSERT_TRUE(so.data.get("board").deepEquals(Value(VI(26, now))));
      ASSERT_TRUE(so.data.get("text").deepEquals(Value(Array{Value("v"), Value(std::to_string(now))})));
    }
    committed = now;
    stop();
    // The backup, when there is one, is always a whole database.
    platform::SqlConnection backup;
    if (std::filesystem::exists(backupPath())) {
      ASSERT_TRUE(backup.open(backupPath(), platform::SqlConnection::Mode::ReadOnly).ok());
      platform::SqlStatement check(backup, "PRAGMA quick_check");
      ASSERT_EQ(check.step(), platform::SqlStatement::Step::Row);
      ASSERT_EQ(check.columnText(0), "ok");
    }
  }
  EXPECT_GE(committed, rounds / 2) << "the child hardly ever got to flush";
}

TEST_F(StoreCrashTest, KilledMidFlushTheStoreOpensWithOldOrNewValues) { killRounds(200, false); }

TEST_F(StoreCrashTest, KilledMidFlushOffTheFrameTheStoreOpensWithOldOrNewValues) { killRounds(100, true); }

}  // namespace
}  // namespace mellowcap
