// Hostile saves, built with the database engine's own API, and what the player gets from each:
// the game or a page, what is on disk afterwards in the database and in its backup, and what
// the log says. A tester who damages, locks, fills or write-protects the save must never lose
// more than the session in progress.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainShori.h"
#include "app/StoreErrorPage.h"
#include "app/StoreErrorPresenter.h"
#include "game/main_scene/GameSave.h"
#include "game/main_scene/MainScene.h"
#include "platform/io/FileLock.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlFaults.h"
#include "platform/sql/SqlStatement.h"
#include "store/MySqlLite.h"
#include "store/StoreCodec.h"
#include "store/ValueMap.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;
using platform::SqlConnection;
using platform::SqlFaults;
using Rows = std::map<std::string, std::pair<std::string, std::string>>;  // key -> (type, value)

const char* const kTable = "etc_data_ruvo";

// A game played a while: money, a best rank and unlocked levels that a new game would not have.
Rows savedGame() {
  MainScene played;
  played.wallet().money = 5000;
  played.board().kinokoMaxRank = 14;
  played.board().pageNoMax = 12;
  played.board().pageNo = 12;
  ValueMap data;
  GameSave::write(played, data);
  Rows rows;
  for (const auto& [key, value] : data) rows[key] = {StoreCodec::tagOf(value), StoreCodec::encode(value)};
  for (const char* key : {"op", "ed", "review", "soundNg", "tutorial"}) rows[key] = {"P", "0"};
  rows["ini"] = {"P", "1"};
  return rows;
}

void writeDatabase(const std::string& path, const Rows& rows,
                   const std::string& create = "CREATE TABLE etc_data_ruvo (key  TEXT NOT NULL, value  TEXT, type  TEXT, "
                                               "PRIMARY KEY (key ASC))") {
  fs::remove(path);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO etc_data_ruvo VALUES (?, ?, ?)", -1, &insert, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  for (const auto& [key, row] : rows) {
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, row.second.c_str(), static_cast<int>(row.second.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, row.first.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A row's value as the file holds it, or nothing (no file, no table, no row).
std::optional<std::string> rawValue(const std::string& path, const std::string& key) {
  if (!fs::exists(path)) return std::nullopt;
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_ruvo WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        out = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(q, 0)));
      }
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return out;
}

// What a case leaves: the page text ("" for none), whether it has its button, and the log.
struct Outcome {
  std::string page;
  bool button = false;
  std::string log;
};

class HostileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/mellowcap-hostile-XXXXXX";
    root = mkdtemp(tmpl);
    storage = root + "/storage";
    fs::create_directories(storage);
    previousSink = platform::setLogSink([this](platform::LogLevel, std::string_view tag, std::string_view text) {
      logged += std::string(tag) + ": " + std::string(text) + "\n";
    });
  }
  void TearDown() override {
    SqlFaults::reset();
    platform::setLogSink(previousSink);
    if (HasFailure()) std::cerr << logged;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }

  std::string database() const { return storage + "/ruvoDB.db"; }
  std::string backup() const { return storage + "/ruvoDB_BACKUP.db"; }
  std::string replaced() const { return storage + "/ruvoDB_REPLACED.db"; }

  // The saved game in the database and, older, in the backup.
  void savedGameWithBackup(const Rows& database = savedGame()) {
    writeDatabase(backup(), savedGame());
    writeDatabase(this->database(), database);
    ages(2'000'000'000'000, 1'000'000'000'000);
  }
  void ages(int64_t databaseMs, int64_t backupMs) {
    platform::Files files(root, storage);
    using Folder = platform::Files::Folder;
    ASSERT_EQ(files.setModificationTime(Folder::Storage, "ruvoDB.db", databaseMs), platform::FileError::None);
    ASSERT_EQ(files.setModificationTime(Folder::Storage, "ruvoDB_BACKUP.db", backupMs), platform::FileError::None);
  }

  Outcome outcomeOf(Main& main) {
    Outcome o;
    const auto& page = main.storeErrorPresenter->page();
    if (page->visible) {
      o.page = page->messageHtml();
      o.button = page->buttonShown();
    }
    o.log = logged;
    return o;
  }
  static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  std::string root, storage, logged;
  platform::LogSink previousSink;
};

const char* const kInUse = "別に起動しているこのゲームが使用中です";
const char* const kFolder = "保存先フォルダを作成できないか、書き込みできません";
const char* const kSaveData = "セーブデータの読み込みに失敗しました";

// The saved game is played on: the main scene loads it and saves it back.
TEST_F(HostileStoreTest, DamagedRowsOfASavedGameLoadItAllTheSame) {
  struct Case {
    const char* name;
    std::function<void(Rows&)> damage;
    std::map<std::string, std::string> afterwards;  // rows of the database once the game saved
    std::vector<std::string> logMentions;
  };
  const std::string big(2 * 1024 * 1024, '7');
  const Case cases[] = {
      {"ini missing", [](Rows& r) { r.erase("ini"); }, {{"ini", "1"}, {"loadOK", "1"}, {"soundNg", "0"}},
       {"ini was missing; kept as they were: op, ed, review, soundNg, loadOK, tutorial"}},
      {"loadOK missing", [](Rows& r) { r.erase("loadOK"); }, {{"ini", "1"}, {"loadOK", "1"}}, {"repaired"}},
      {"loadOK and ini garbage",
       [](Rows& r) {
         r["loadOK"] = {"P", "\x1b[31mno"};
         r["ini"] = {"P", "0"};
       },
       {{"ini", "1"}, {"loadOK", "1"}},
       {"repaired", "\\x1b[31mno"}},
      {"every overflow key at its bound",
       [](Rows& r) {
         for (const char* key : {"feverInterval", "orderInterval", "spoInterval"}) r[key] = {"P", "-2147483648"};
         for (const char* key : {"exp", "feverComboNum", "feverKinokoMergeNum", "feverKinokoSyutsugenMax"}) {
           r[key] = {"P", "2147483647"};
         }
       },
       {{"feverInterval", "0"}, {"orderInterval", "0"}, {"spoInterval", "0"}, {"exp", "0"}, {"feverComboNum", "0"}},
       {"save key feverInterval:", "save key orderInterval:", "save key spoInterval:", "save key exp:",
        "save key feverComboNum:", "save key feverKinokoMergeNum:", "save key feverKinokoSyutsugenMax:"}},
      {"a 2 MiB row under an unknown key", [&](Rows& r) { r["zzHuge"] = {"P", big}; }, {}, {"\"zzHuge\" holds 2097152 bytes"}},
      {"garbage in a board row",
       [](Rows& r) { r["jissekiFlg"].second.replace(0, 2, "x\n"); },
       {},
       {"\"jissekiFlg\" (\"VI\"): 1 entries that are no number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    Rows rows = savedGame();
    c.damage(rows);
    savedGameWithBackup(rows);
    {
      testing::MainSceneRig rig(storage);
      ASSERT_NE(rig.enter(), nullptr);
      const Outcome o = outcomeOf(*rig.app.main);
      EXPECT_EQ(o.page, "");
      for (const auto& m : c.logMentions) EXPECT_TRUE(has(o.log, m)) << m;
    }
    // The player's progress is kept, in the database and (after the session) in the backup.
    for (const std::string& file : {database(), backup()}) {
      EXPECT_EQ(rawValue(file, "money"), "5000") << file;
      EXPECT_EQ(rawValue(file, "kinokoMaxRank"), "14") << file;
      EXPECT_EQ(rawValue(file, "pageNoMax"), "12") << file;
    }
    for (const auto& [key, value] : c.afterwards) EXPECT_EQ(rawValue(database(), key), value) << key;
    // A skipped row is left as it was, not deleted.
    if (rows.count("zzHuge")) {
      EXPECT_EQ(rawValue(database(), "zzHuge").value_or("").size(), big.size());
    }
    fs::remove(database());
    fs::remove(backup());
  }
}

// Saves the game must not open as they are: the page the player gets, and both files untouched
// by it (or restored, keeping the replaced one).
TEST_F(HostileStoreTest, SavesThatCannotBeUsedAsTheyAreGetTheirPage) {
  struct Case {
    const char* name;
    std::function<void()> arrange;   // after the saved game with its backup is in place
    std::function<void()> during;    // while the game runs (before it is looked at)
    const char* page;                // a part of the page's text
    bool button;
    const char* log;
    // What the files hold afterwards: untouched by the run, restored from the backup (the
    // replaced database kept), or written by the run until the failure (the game kept).
    enum class Files { Untouched, Restored, Kept } files;
  };
  platform::FileLock otherCopy;
  sqlite3* holder = nullptr;
  const std::string renamed =
      "CREATE TABLE etc_data_ruvo (name TEXT NOT NULL, value TEXT, type TEXT, PRIMARY KEY (name ASC))";
  const Case cases[] = {
      {"renamed columns, newer than the backup",
       [&] {
         writeDatabase(database(), savedGame(), renamed);
         ages(2'000'000'000'000, 1'000'000'000'000);
       },
       {}, kSaveData, true, "not in the save's shape", Case::Files::Untouched},
      {"renamed columns, not newer than the backup",
       [&] {
         writeDatabase(database(), savedGame(), renamed);
         ages(1'000'000'000'000, 1'000'000'000'000);
       },
       {}, nullptr, false, "kept as ruvoDB_REPLACED.db", Case::Files::Restored},
      {"garbage database with a garbage backup",
       [&] {
         std::ofstream(database(), std::ios::binary | std::ios::trunc) << std::string(8192, 'Z');
         std::ofstream(backup(), std::ios::binary | std::ios::trunc) << std::string(8192, 'B');
         ages(1'000'000'000'000, 1'000'000'000'000);
       },
       {}, kSaveData, true, "its backup fails its check too", Case::Files::Untouched},
      {"locked by another process",
       [&] {
         ASSERT_EQ(sqlite3_open(database().c_str(), &holder), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       {}, kInUse, false, "stays locked", Case::Files::Untouched},
      {"a second copy of the game on the folder",
       [&] { ASSERT_EQ(otherCopy.acquire(storage + "/ruvoDB.lock"), platform::FileLock::Result::Acquired); },
       {}, kInUse, false, "in use by another copy", Case::Files::Untouched},
      {"a write-protected database",
       [] { SqlFaults::failOpen("/ruvoDB.db", SQLITE_READONLY, -1, SqlFaults::OpenKind::ReadWrite); },
       {}, kFolder, false, "write-protected", Case::Files::Untouched},
      // The same through the file's and the folder's permissions (the superuser writes anyway).
      {"a database without write permission",
       [&] { fs::permissions(database(), fs::perms::owner_read, fs::perm_options::replace); },
       {}, kFolder, false, "write-protected", Case::Files::Untouched},
      {"a folder without write permission",
       [&] { fs::permissions(storage, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace); },
       {}, kFolder, false, "cannot be made or written", Case::Files::Untouched},
      {"locked while playing",
       {},
       [&] {
         ASSERT_EQ(sqlite3_open(database().c_str(), &holder), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
         BaseClass::setForDB("soundNg", Value(1), true);
       },
       kInUse, false, "SQLITE_BUSY", Case::Files::Kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (geteuid() == 0 && std::string(c.name).find("permission") != std::string::npos) continue;
    logged.clear();
    savedGameWithBackup();
    if (c.arrange) c.arrange();
    const std::string databaseBefore = bytesOf(database());
    const std::string backupBefore = bytesOf(backup());
    {
      testing::MainSceneRig rig(storage);
      // Played a while: the saves of the first scene change are done (another process could not
      // lock the file while the store's worker writes it).
      if (c.during) {
        rig.app.main->so->layer().settle();
        c.during();
      }
      rig.frames(2);
      const Outcome o = outcomeOf(*rig.app.main);
      if (c.page) {
        EXPECT_TRUE(has(o.page, c.page)) << o.page;
      } else {
        EXPECT_EQ(o.page, "");
      }
      EXPECT_EQ(o.button, c.button);
      EXPECT_TRUE(has(o.log, c.log)) << c.log;
      // The game goes on under a page, in memory: nothing of it is written.
      rig.enter();
      rig.app.runtime->appEvents().close();
    }
    if (holder) {
      sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(holder);
      holder = nullptr;
    }
    otherCopy.release();
    SqlFaults::reset();
    fs::permissions(storage, fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(database(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    switch (c.files) {
      case Case::Files::Untouched:
        EXPECT_EQ(bytesOf(database()), databaseBefore);
        EXPECT_EQ(bytesOf(backup()), backupBefore);
        EXPECT_FALSE(fs::exists(replaced()));
        break;
      case Case::Files::Restored:
        EXPECT_EQ(bytesOf(replaced()), databaseBefore);
        EXPECT_EQ(rawValue(database(), "money"), "5000");
        break;
      case Case::Files::Kept:
        EXPECT_FALSE(fs::exists(replaced()));
        for (const std::string& file : {database(), backup()}) EXPECT_EQ(rawValue(file, "money"), "5000") << file;
        break;
    }
    for (const std::string& file : {database(), backup(), replaced()}) fs::remove(file);
  }
}

// The page's restore button: the backup is checked first, and the database it replaces is kept.
TEST_F(HostileStoreTest, TheRestoreButtonKeepsTheReplacedDatabase) {
  for (const bool backupGood : {true, false}) {
    SCOPED_TRACE(backupGood ? "a good backup" : "a garbage backup");
    savedGameWithBackup();
    std::ofstream(database(), std::ios::binary | std::ios::trunc) << std::string(8192, 'Z');
    if (!backupGood) std::ofstream(backup(), std::ios::binary | std::ios::trunc) << std::string(8192, 'B');
    ages(2'000'000'000'000, 1'000'000'000'000);
    {
      testing::MainSceneRig rig(storage);
      auto& page = *rig.app.main->storeErrorPresenter->page();
      ASSERT_TRUE(page.buttonShown());
      page.pressButton();
      EXPECT_TRUE(has(page.messageHtml(), backupGood ? "復旧に成功しました" : "復旧できませんでした"));
    }
    if (backupGood) {
      EXPECT_EQ(bytesOf(replaced()), std::string(8192, 'Z'));
      EXPECT_EQ(rawValue(database(), "money"), "5000");
    } else {
      EXPECT_EQ(bytesOf(database()), std::string(8192, 'Z'));
      EXPECT_FALSE(fs::exists(replaced()));
    }
    for (const std::string& file : {database(), backup(), replaced()}) fs::remove(file);
  }
}

// Storage the game cannot write at all: a page of its own, naming the folder, and nothing made.
TEST_F(HostileStoreTest, AFolderThatCannotBeMadeHasItsOwnPage) {
  std::ofstream(root + "/file") << "not a folder";
  const std::string unmakeable = root + "/file/storage";
  testing::AppRig rig(platform::DeviceProfile::desktop(), unmakeable);
  Main& main = rig.start();
  rig.runUntilStarted();
  const Outcome o = outcomeOf(main);
  EXPECT_TRUE(has(o.page, kFolder)) << o.page;
  EXPECT_TRUE(has(o.page, unmakeable)) << o.page;
  EXPECT_FALSE(has(o.page, " byte"));  // no longer a low-space page reading "0 byte"
  EXPECT_FALSE(fs::exists(unmakeable));
}

// The desktop reports a Windows OS and keeps its rules: a missing master is no error, it is made.
TEST_F(HostileStoreTest, AMissingMasterOnTheDesktopIsMade) {
  const std::string app = root + "/app";
  fs::create_directories(app);
  testing::AppRig rig(platform::DeviceProfile::desktop(), storage);
  platform::Files::setCurrent(std::make_shared<platform::Files>(app, storage));
  Main& main = rig.start();
  rig.runUntilStarted();
  EXPECT_EQ(outcomeOf(main).page, "");
  EXPECT_TRUE(fs::exists(app + "/ruvoDB_Master.db"));
  EXPECT_EQ(rawValue(database(), "ini"), "1");
}

// While an import waits for the restart, a suspend leaves the backup alone; otherwise the backup
// follows the suspend's save.
TEST_F(HostileStoreTest, ASuspendRefreshesTheBackupUnlessAnImportWaits) {
  for (const bool importWaits : {false, true}) {
    SCOPED_TRACE(importWaits ? "an import waits" : "no import");
    savedGameWithBackup();
    {
      testing::MainSceneRig rig(storage);
      rig.enter();
      rig.seconds(2);
      if (importWaits) rig.app.main->so->torikomiSaikidou = true;
      rig.app.main->mainShori->deactivate(false);
      rig.app.main->mainShori->activate(false);
    }
    EXPECT_EQ(rawValue(backup(), "lastAppData").has_value(), !importWaits);
    EXPECT_EQ(rawValue(backup(), "playTime").value_or("") == "0", importWaits);
    for (const std::string& file : {database(), backup()}) fs::remove(file);
  }
}

}  // namespace
}  // namespace mellowcap
