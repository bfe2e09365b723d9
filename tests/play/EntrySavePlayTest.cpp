// What entering the main scene leaves on the disk: the whole game, saved, and the backup a copy
// of it, by the time the cover has opened over the board; a process killed at that moment finds
// both when it starts again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/Loading.h"
#include "store/MySqlLite.h"
#include "store/StoreCodec.h"
#include "tests/support/AppRig.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;
using testing::AppRig;

// Every row of the save table, read straight from the file: key -> (type, value).
std::map<std::string, std::pair<std::string, std::string>> rowsOf(const fs::path& file) {
  std::map<std::string, std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM etc_data_ruvo", -1, &q, nullptr) == SQLITE_OK) {
      auto text = [q](int col) {
        const unsigned char* t = sqlite3_column_text(q, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      while (sqlite3_step(q) == SQLITE_ROW) rows[text(0)] = {text(1), text(2)};
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return rows;
}

// The title, Start, and frames until the main scene has started and its cover is gone.
bool enterTheBoard(AppRig& rig, bool pastTutorials) {
  rig.start();
  if (pastTutorials) rig.putPastTutorials();
  rig.runUntilStarted();
  rig.frames(testing::kTitleReadyFrames);
  rig.agreeToConsent();
  if (!rig.driver->tap("startButton")) return false;
  bool changing = false;
  for (int frame = 0; frame < 400; ++frame) {
    rig.frames(1);
    changing = changing || rig.controller().loading->isShown();
    if (changing && rig.controller().isStarted() && !rig.controller().loading->isShown()) return true;
  }
  return false;
}

TEST(EntrySavePlay, TheBoardShownTheSaveAndItsBackupHoldTheWholeGame) {
  for (const bool pastTutorials : {false, true}) {
    SCOPED_TRACE(pastTutorials ? "a saved game" : "a new game");
    AppRig rig;
    ASSERT_TRUE(enterTheBoard(rig, pastTutorials));
    const fs::path storage = rig.storageDir;
    const auto saved = rowsOf(storage / "ruvoDB.db");
    // Every value the game holds is in the file as the store last wrote it.
    std::shared_ptr<MySqlLite> so = rig.main->so;
    ASSERT_NE(so, nullptr);
    size_t held = 0;
    for (const auto& [key, value] : so->data) {
      if (value.isNull()) continue;
      ++held;
      auto row = saved.find(key);
      ASSERT_NE(row, saved.end()) << key;
      EXPECT_EQ(row->second.second, StoreCodec::encode(value)) << key;
    }
    EXPECT_EQ(saved.size(), held);
    EXPECT_EQ(saved.at("loadOK").second, "1");
    // The backup is the copy taken at the scene change, after the entry's saves.
    EXPECT_EQ(rowsOf(storage / "ruvoDB_BACKUP.db"), saved);
  }
}

TEST(EntrySavePlay, AProcessKilledAsTheBoardShowsFindsItsGameAndTheBackup) {
  char pattern[] = "/tmp/mellowcap-entry-XXXXXX";
  const fs::path storage = mkdtemp(pattern);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    AppRig rig(platform::DeviceProfile::desktop(), storage.string());
    if (!enterTheBoard(rig, false)) _exit(3);
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
  const auto saved = rowsOf(storage / "ruvoDB.db");
  ASSERT_GT(saved.size(), 50u);
  EXPECT_EQ(saved.at("loadOK").second, "1");
  EXPECT_EQ(rowsOf(storage / "ruvoDB_BACKUP.db"), saved);
  {
    // The next start loads that game: the first save's keys come back as they were written.
    AppRig rig(platform::DeviceProfile::desktop(), storage.string());
    rig.start();
    ASSERT_NE(rig.main->so, nullptr);
    EXPECT_EQ(rig.main->so->data.get("loadOK").toInt(), 1);
    for (const auto& [key, row] : saved) {
      EXPECT_EQ(StoreCodec::encode(rig.main->so->data.get(key)), row.second) << key;
    }
  }
  fs::remove_all(storage);
}

}  // namespace
}  // namespace mellowcap
