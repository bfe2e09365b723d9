#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <thread>

#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/DeviceProfile.h"
#include "platform/sql/SqlStatus.h"
#include "app/StoreErrorPage.h"
#include "tests/store/StoreFixture.h"

namespace mellowcap {
namespace {

using platform::SqlFaults;
using OpenKind = platform::SqlFaults::OpenKind;
using testing::StoreFixture;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class OneSQLTest : public StoreFixture {
 protected:
  // A saved game with a backup, then later writes that only the database holds.
  void saveWithBackup(size_t fillerRows = 0) {
    MySqlLite& so = start();
    so.data.set("money", Value(100));
    so.data.set("board", Value(VI{1, 2, 3}));
    // Enough rows make the table span several pages, so that a cut really loses some.
    if (fillerRows) so.data.set("filler", Value(VS(fillerRows, std::string(40, 'f'))));
    so.flush();
    so.backupEXE();
    so.data.set("money", Value(200));
    so.flush();
    stop();
  }
  std::string pageText() { return layer->failure().html; }
  bool pageButton() { return !layer->failure().buttonLabel.empty(); }
  // The page's button, as the player presses it.
  void pressPageButton() {
    ASSERT_TRUE(pageButton());
    auto action = layer->failure().action;
    action();
  }
  void expectBackupState(MySqlLite& so) {
    EXPECT_EQ(so.data.get("money").toInt(), 100);
    EXPECT_TRUE(so.data.get("board").deepEquals(Value(VI{1, 2, 3})));
  }
};

TEST_F(OneSQLTest, OpenFailuresShowTheirCodes) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, OpenKind>> failing;
    int code;
    bool button;
    bool databaseNewer;  // else as old as the backup, which would allow the automatic restore
  };
  const Case cases[] = {
      {"read", {{"/ruvoDB.db", OpenKind::ReadOnly}}, 1, true, true},
      {"write", {{"/ruvoDB.db", OpenKind::ReadWrite}}, 2, true, true},
      {"master", {{"/ruvoDB_Master.db", OpenKind::Any}}, 3, false, false},
      {"write and master", {{"/ruvoDB.db", OpenKind::ReadWrite}, {"/ruvoDB_Master.db", OpenKind::Any}}, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    saveWithBackup();
    setAges(c.databaseNewer ? 2'000'000'000'000 : 1'000'000'000'000, 1'000'000'000'000);
    for (const auto& [file, kind] : c.failing) SqlFaults::failOpen(file, SQLITE_CANTOPEN, -1, kind);
    MySqlLite& so = start();
    SqlFaults::reset();
    EXPECT_EQ(layer->autoRekabari(), c.databaseNewer ? 1 : 0);  // tried (and refused) only for codes 1 and 2
    EXPECT_EQ(layer->openErrFlg(), OneSQL::ERR_PAGE);
    EXPECT_TRUE(layer->pageShown());
    EXPECT_TRUE(contains(pageText(), "エラーコード：" + std::to_string(c.code) + "\u3000"));
    EXPECT_EQ(pageButton(), c.button);
    if (c.button) {
      EXPECT_EQ(layer->failure().buttonLabel, "バックアップデータを使う");
      EXPECT_TRUE(contains(pageText(), "【手順その3】"));
      EXPECT_TRUE(contains(pageText(), "年"));  // the backup's date
    } else {
      EXPECT_TRUE(contains(pageText(), "マスターデータの読み込みに失敗しました。"));
    }
    // The game goes on in memory; nothing is loaded or written.
    EXPECT_TRUE(so.data.empty());
    so.data.set("money", Value(999));
    so.flush();
    so.backupEXE();
    EXPECT_EQ(rawRow("money").second, "200");
    EXPECT_EQ(rawRow("money", backupPath()).second, "100");
    stop();
    std::filesystem::remove(dbPath());
    std::filesystem::remove(backupPath());
  }
}

TEST_F(OneSQLTest, UnreadableDatabaseNotNewerThanBackupIsRestoredOnce) {
  saveWithBackup();
  setAges(1'000'000'000'000, 1'000'000'000'000);  // equal ages count as not newer
  SqlFaults::failOpen("/ruvoDB.db", SQLITE_CANTOPEN, 1, OpenKind::ReadOnly);
  MySqlLite& so = start();
  EXPECT_EQ(layer->openErrFlg(), 0);
  EXPECT_EQ(layer->autoRekabari(), 1);
  EXPECT_FALSE(layer->pageShown());
  expectBackupState(so);

  // Still failing after the restore: the page.
  stop();
  setAges(1'000'000'000'000, 1'000'000'000'000);
  SqlFaults::failOpen("/ruvoDB.db", SQLITE_CANTOPEN, -1, OpenKind::ReadOnly);
  start();
  EXPECT_EQ(layer->autoRekabari(), 1);
  EXPECT_EQ(layer->openErrFlg(), OneSQL::ERR_PAGE);
  EXPECT_TRUE(contains(pageText(), "エラーコード：1"));
}

TEST_F(OneSQLTest, DamagedDatabaseComesBackFromTheBackup) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a'); }},
      {"truncated", [](const std::string& p) { std::filesystem::resize_file(p, 4096); }},
      {"empty", [](const std::string& p) { std::filesystem::resize_file(p, 0); }},
      {"table dropped",
       [](const std::string& p) {
         platform::SqlConnection c;
         ASSERT_TRUE(c.open(p, platform::SqlConnection::Mode::ReadWriteCreate).ok());
         ASSERT_TRUE(c.exec("DROP TABLE etc_data_ruvo").ok());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    saveWithBackup(400);
    c.damage(dbPath());
    setAges(1'000'000'000'000, 1'500'000'000'000);
    MySqlLite& so = start();
    EXPECT_EQ(layer->openErrFlg(), 0) << pageText();
    expectBackupState(so);
    EXPECT_EQ(so.data.get("filler").vs()->size(), 400u);
    // And it keeps working.
    so.data.set("money", Value(300));
    so.flush();
    EXPECT_EQ(start().data.get("money").toInt(), 300);
    stop();
    std::filesystem::remove(dbPath());
    std::filesystem::remove(backupPath());
  }
}

// A file that opens but fails its check is damaged; the log says what the check found, and a
// damaged database never overwrites the backup.
TEST_F(OneSQLTest, ADamagedPageIsLoggedWithTheChecksOwnWords) {
  saveWithBackup();
  MySqlLite& so = start();
  so.data.set("money", Value(300));
  so.flush();  // written since the last copy: a backup copy is due
  {
    // The key index's page (the third) gets a cell count its page cannot hold.
    std::fstream f(dbPath(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 * 2 + 3);
    f.write("\x7f\xff", 2);
  }
  const std::string backupBefore = rawRow("money", backupPath()).second;
  so.backupEXE();
  EXPECT_EQ(rawRow("money", backupPath()).second, backupBefore);
  EXPECT_EQ(layer->backUpupdFlg(), 1);  // tried again at the next copy
  EXPECT_TRUE(contains(logged, "backup: the database fails its check")) << logged;
  stop();

  logged.clear();
  setAges(2'000'000'000'000, 1'000'000'000'000);
  start();
  EXPECT_TRUE(contains(pageText(), "エラーコード：1"));
  EXPECT_TRUE(contains(logged, "fails its check: \"*** in database main ***\\x0aPage 3: btreeInitPage()")) << logged;
}

TEST_F(OneSQLTest, BothFilesDamagedShowThePageAndTheGameGoesOn) {
  saveWithBackup();
  std::ofstream(dbPath(), std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
  std::ofstream(backupPath(), std::ios::binary | std::ios::trunc) << std::string(8192, 'y');
  setAges(1'000'000'000'000, 1'500'000'000'000);
  MySqlLite& so = start();
  EXPECT_EQ(layer->autoRekabari(), 1);
  EXPECT_EQ(layer->openErrFlg(), OneSQL::ERR_PAGE);
  EXPECT_TRUE(contains(pageText(), "エラーコード：1"));
  EXPECT_TRUE(pageButton());
  so.data.set("money", Value(5));
  so.flush();
  EXPECT_EQ(so.data.get("money").toInt(), 5);
  // The button cannot help: the backup is damaged too.
  pressPageButton();
  EXPECT_EQ(pageText(), "バックアップデータから復旧できませんでした。");
  EXPECT_FALSE(pageButton());
}

TEST_F(OneSQLTest, RestoreButtonActsOnce) {
  saveWithBackup();
  setAges(2'000'000'000'000, 1'000'000'000'000);
  SqlFaults::failOpen("/ruvoDB.db", SQLITE_CANTOPEN, -1, OpenKind::ReadOnly);
  start();
  SqlFaults::reset();
  ASSERT_TRUE(pageButton());
  // The connections to the database are closed before the backup is copied over it.
  pressPageButton();
  EXPECT_FALSE(layer->writeOpen());
  EXPECT_EQ(pageText(), "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
  EXPECT_FALSE(pageButton());
  EXPECT_EQ(layer->backFlg(), 1);
  EXPECT_EQ(layer->backUpupdFlg(), 0);
  EXPECT_EQ(rawRow("money").second, "100");
  // A second press does nothing, even with the backup changed meanwhile.
  std::ofstream(backupPath(), std::ios::binary | std::ios::trunc) << std::string(100, 'z');
  layer->restoreFromBackup();
  EXPECT_EQ(rawRow("money").second, "100");
  EXPECT_TRUE(contains(pageText(), "成功"));
  stop();
  std::filesystem::copy_file(dbPath(), backupPath(), std::filesystem::copy_options::overwrite_existing);
  expectBackupState(start());
}

TEST_F(OneSQLTest, SavePageWithoutBackupStillShows) {
  start();
  stop();
  std::filesystem::remove(backupPath());
  SqlFaults::failOpen("/ruvoDB.db", SQLITE_CANTOPEN, -1, OpenKind::ReadWrite);
  start();
  EXPECT_TRUE(contains(pageText(), "エラーコード：2"));
  EXPECT_TRUE(contains(pageText(), "【不明】"));
  pressPageButton();
  EXPECT_EQ(pageText(), "バックアップデータから復旧できませんでした。");
}

TEST_F(OneSQLTest, FreeSpaceAndMasterChecks) {
  files->setFreeSpaceOverride(49'999'999);
  MySqlLite& low = start();
  EXPECT_EQ(layer->openErrFlg(), OneSQL::ERR_PAGE);
  EXPECT_EQ(pageText(), "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：49,999,999 byte");
  EXPECT_FALSE(layer->writeOpen());
  EXPECT_FALSE(std::filesystem::exists(dbPath()));
  low.data.set("a", Value(1));
  low.flush();

  files->setFreeSpaceOverride(50'000'000);
  start();
  EXPECT_EQ(layer->openErrFlg(), 0);
  EXPECT_FALSE(layer->pageShown());

  // A missing master: a page on the phones; on Windows (the desktop) no error, and the master is
  // made.
  for (const auto& device : {platform::DeviceProfile::ios(), platform::DeviceProfile::android()}) {
    SCOPED_TRACE(device.name);
    platform::DeviceProfile::setCurrent(device);
    std::filesystem::remove(root + "/app/ruvoDB_Master.db");
    start();
    EXPECT_EQ(pageText(), "マスターデータが存在しません");
    EXPECT_FALSE(layer->writeOpen());
  }
  platform::DeviceProfile::reset();
  ASSERT_TRUE(platform::DeviceProfile::current().isWindows());
  std::filesystem::remove(root + "/app/ruvoDB_Master.db");
  start();
  EXPECT_FALSE(layer->pageShown()) << pageText();
  EXPECT_TRUE(layer->writeOpen());
  EXPECT_TRUE(std::filesystem::exists(root + "/app/ruvoDB_Master.db"));
}

TEST_F(OneSQLTest, WriteFaultsDuringFlushRollBackAndShowTheWritePage) {
  struct Case {
    const char* sql;
    int code;
    const char* pageStart;
  };
  const Case cases[] = {
      {"UPDATE", SQLITE_IOERR_WRITE, "データの書き込みに失敗しました。"},
      {"UPDATE", SQLITE_FULL, "データの書き込みに失敗しました。"},
      {"COMMIT", SQLITE_IOERR_FSYNC, "データの書き込みに失敗しました。"},
      {"COMMIT", SQLITE_FULL, "データの書き込みに失敗しました。"},
      {"INSERT", SQLITE_CONSTRAINT, "SQLエラー<br>"},
      {"DELETE", SQLITE_ERROR, "SQLエラー<br>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sql) + " " + std::to_string(c.code));
    MySqlLite& so = start();
    so.data.set("a", Value(1));
    so.data.set("b", Value(1));
    so.data.set("c", Value(1));
    so.flush();
    files->setFreeSpaceOverride(1234567);
    SqlFaults::failStatement(c.sql, c.code);
    so.data.set("a", Value(2));  // update
    so.data.set("b", Value());   // delete
    so.data.set("d", Value(2));  // insert
    so.flush();
    SqlFaults::reset();
    EXPECT_EQ(layer->openErrFlg(), OneSQL::ERR_PAGE);
    EXPECT_EQ(pageText().rfind(c.pageStart, 0), 0u) << pageText();
    if (std::string(c.pageStart).find("データ") == 0) {
      EXPECT_TRUE(contains(pageText(), "残容量：1,234,567 byte"));
    }
    EXPECT_FALSE(layer->writeConnection().inTransaction());
    // Nothing of the failed flush reached the file, and nothing more does.
    EXPECT_EQ(rawRow("a").second, "1");
    EXPECT_EQ(rawRow("b").second, "1");
    EXPECT_EQ(rawRow("d").first, "<none>");
    SqlFaults::reset();
    so.flush();
    so.backupEXE();
    EXPECT_FALSE(layer->execute("DELETE FROM etc_data_ruvo"));
    EXPECT_FALSE(layer->selectAction("select * from etc_data_ruvo"));
    EXPECT_FALSE(layer->fetchRow().has_value());
    EXPECT_EQ(SqlFaults::statementsRun(), 0u);
    EXPECT_EQ(rawRowCount(), 3);
    files->setFreeSpaceOverride(8'000'000'000ULL);
    stop();
    std::filesystem::remove(dbPath());
  }
}

TEST_F(OneSQLTest, EngineMessageIsEscapedInThePage) {
  start();
  platform::SqlStatus s;
  s.code = SQLITE_ERROR;
  s.message = "near \"<font size='99'>\": syntax error & more";
  layer->showStatementError(s);
  EXPECT_FALSE(contains(pageText(), "<font size='99'>"));
  EXPECT_TRUE(contains(pageText(), "&lt;font"));
  EXPECT_TRUE(contains(pageText(), "&amp; more"));
  EXPECT_EQ(pageText().rfind("SQLエラー<br>-------------------<br><br>1<br>", 0), 0u);
}

TEST_F(OneSQLTest, BackupLeavesTheWriteConnectionAsFound) {
  MySqlLite& so = start();
  so.data.set("a", Value(1));
  so.flush();
  so._close();
  so.backupEXE();
  EXPECT_FALSE(layer->writeOpen());
  EXPECT_EQ(rawRow("a", backupPath()).second, "1");
  EXPECT_EQ(layer->backUpupdFlg(), 0);
  // Closed, flushes write nothing and report nothing.
  so.data.set("a", Value(5));
  so.flush();
  EXPECT_EQ(rawRow("a").second, "1");
  EXPECT_EQ(layer->openErrFlg(), 0);
  // A failed copy keeps the flag for the next try.
  so._open();
  so.data.set("a", Value(2));
  so.flush();
  SqlFaults::failOpen("/ruvoDB.db", SQLITE_CANTOPEN, 1, OpenKind::ReadWrite);
  so.backupEXE();
  EXPECT_EQ(layer->backUpupdFlg(), 1);
  EXPECT_EQ(rawRow("a", backupPath()).second, "1");
  // The write connection is lost with the failed reopen; the next flush opens it again.
  so.data.set("a", Value(2.5));
  so.flush();
  EXPECT_EQ(rawRow("a").second, "2.5");
  so.data.set("a", Value(2));
  so.flush();
  so.backupEXE();
  EXPECT_EQ(layer->backUpupdFlg(), 0);
  EXPECT_EQ(rawRow("a", backupPath()).second, "2");
  // The store's statements work after the reopen.
  so.data.set("a", Value(3));
  so.flush();
  EXPECT_EQ(rawRow("a").second, "3");
  EXPECT_EQ(layer->openErrFlg(), 0);
}

TEST_F(OneSQLTest, FlushesAndCopiesOffTheFrameReachTheFilesInTheirOrder) {
  MySqlLite& so = start();
  so.data.set("a", Value(1));
  so.flush();
  so.backupEXE();
  {
    OneSQL::InBackground offTheFrame(*layer);
    so.data.set("a", Value(2));
    so.data.set("b", Value(VI{3, 4}));
    so.flush();
    so.backupEXE();
    so.data.set("a", Value(5));
    so.flush();
  }
  // A call on the game's thread waits for them: its read sees every flush before it.
  ASSERT_TRUE(layer->selectAction("select * from etc_data_ruvo where key = 'a'"));
  auto row = layer->fetchRow();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->value, "5");
  EXPECT_FALSE(layer->settling());
  EXPECT_EQ(rawRow("b").second, rawRow("b", backupPath()).second);
  // The copy was taken between the two flushes, as asked.
  EXPECT_EQ(rawRow("a", backupPath()).second, "2");
  EXPECT_EQ(layer->backUpupdFlg(), 1);
  // The store knows what it wrote: nothing is written again.
  SqlFaults::reset();
  so.flush();
  EXPECT_EQ(SqlFaults::statementsRun(), 0u);
  EXPECT_EQ(layer->openErrFlg(), 0);
  // Outside the scope, a flush and a copy are done when they return.
  so.data.set("a", Value(6));
  so.flush();
  so.backupEXE();
  EXPECT_EQ(rawRow("a", backupPath()).second, "6");
}

TEST_F(OneSQLTest, AFailureOffTheFrameIsReportedOnTheGamesThreadAndStopsTheWrites) {
  MySqlLite& so = start();
  so.data.set("a", Value(1));
  so.flush();
  so.backupEXE();
  std::vector<std::pair<std::thread::id, std::string>> heard;
  layer->setFailureListener([&](const OneSQL::Failure& f) { heard.emplace_back(std::this_thread::get_id(), f.html); });
  SqlFaults::failStatement("COMMIT", SQLITE_IOERR_FSYNC, 1);
  {
    OneSQL::InBackground offTheFrame(*layer);
    so.data.set("a", Value(2));
    so.flush();
    // The copy after a failed flush keeps the backup as it was.
    so.backupEXE();
  }
  layer->settle();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, std::this_thread::get_id());
  EXPECT_EQ(heard[0].second.rfind("データの書き込みに失敗しました。", 0), 0u) << heard[0].second;
  EXPECT_EQ(pageText(), heard[0].second);
  EXPECT_EQ(layer->openErrFlg(), OneSQL::ERR_PAGE);
  EXPECT_EQ(rawRow("a").second, "1");
  EXPECT_EQ(rawRow("a", backupPath()).second, "1");
  // Nothing more is written, on either thread, and the failure is not told twice.
  SqlFaults::reset();
  {
    OneSQL::InBackground offTheFrame(*layer);
    so.data.set("a", Value(3));
    so.flush();
  }
  so.flush();
  layer->settle();
  EXPECT_EQ(SqlFaults::statementsRun(), 0u);
  EXPECT_EQ(rawRow("a").second, "1");
  EXPECT_EQ(heard.size(), 1u);
}

// The loop that looks for the worker's end is the one running when the save was handed over,
// even when a newer loop runs by the time the work is done or the store goes.
TEST_F(OneSQLTest, TheLoopWatchingTheWorkerIsTheOneTheSaveWasHandedOn) {
  platform::VirtualClock clock;
  platform::FrameLoop game(clock);
  MySqlLite& so = start();
  {
    OneSQL::InBackground offTheFrame(*layer);
    so.data.set("a", Value(1));
    so.flush();
  }
  EXPECT_TRUE(game.hasPoller(layer.get()));
  {
    platform::FrameLoop newer(clock);
    // Settled under the newer loop: the game's loop stops polling.
    layer->settle();
    EXPECT_FALSE(game.hasPoller(layer.get()));
    {
      OneSQL::InBackground offTheFrame(*layer);
      so.data.set("a", Value(2));
      so.flush();
    }
    EXPECT_TRUE(newer.hasPoller(layer.get()));
  }
  // The newer loop went first; the store going afterwards touches no loop that is gone.
  const void* key = layer.get();
  stop();
  EXPECT_FALSE(game.hasPoller(key));
  EXPECT_EQ(rawRow("a").second, "2");
  game.runFrame();
}

}  // namespace
}  // namespace mellowcap
