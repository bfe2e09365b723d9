// The backup is worth restoring: three sessions of the program on one save folder, then the
// save is damaged; the player restores from the backup with the page's button and gets the
// third session's game back, not the first one's nor the start of the third.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

std::optional<std::string> rawValue(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_ruvo WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return out;
}

int playTimeOf(const fs::path& file) { return std::atoi(rawValue(file, "playTime").value_or("-1").c_str()); }

TEST(BackupFreshnessPlay, ARestoreGivesBackTheLastSessionsGame) {
  const fs::path program = fs::path(MELLOWCAP_BINARY_DIR) / "mellowcap";
  if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
  const fs::path work = fs::path(MELLOWCAP_BINARY_DIR) / "backup-freshness";
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "storage");
  const fs::path database = work / "storage" / "ruvoDB.db";
  const fs::path backup = work / "storage" / "ruvoDB_BACKUP.db";
  auto run = [&](const std::string& name, const std::string& script) {
    const fs::path file = work / (name + ".txt");
    std::ofstream(file) << script;
    const std::string command = "'" + program.string() + "' --headless --storage '" + (work / "storage").string() +
                                "' --script '" + file.string() + "' > '" + (work / (name + ".log")).string() + "' 2>&1";
    return std::system(command.c_str());
  };
  // A session: the title, Start, some play in the main scene, then the program ends.
  const std::string session = "frames 100\ntap-if agreeButton\ntap-if ad_waku.close_btn\ntap startButton\nframes 480\n";
  int playTime[3] = {};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(run("session" + std::to_string(i + 1), session), 0) << i;
    playTime[i] = playTimeOf(database);
    // What the session ended with is in the backup too.
    EXPECT_EQ(playTimeOf(backup), playTime[i]) << i;
  }
  ASSERT_GT(playTime[0], 0);
  ASSERT_GT(playTime[2], playTime[1]);
  ASSERT_GT(playTime[1], playTime[0]);

  std::ofstream(database, std::ios::binary | std::ios::trunc) << std::string(8192, 'Z');
  ASSERT_EQ(run("restore", "frames 2\ndump-tree " + (work / "restore-page.txt").string() + "\ntap errBtn\nframes 2\n"), 0);
  EXPECT_EQ(playTimeOf(database), playTime[2]);

  // The next start plays the restored game.
  ASSERT_EQ(run("after", session), 0);
  EXPECT_GT(playTimeOf(database), playTime[2]);
}

}  // namespace
