#include "store/OneSQL.h"

#include <ctime>

#include "platform/display/TextField.h"
#include "platform/io/Log.h"
#include "platform/io/NumberFormat.h"
#include "platform/sql/SqlTransaction.h"

namespace mellowcap {

namespace {

using Folder = platform::Files::Folder;
using Mode = platform::SqlConnection::Mode;

const char* kTag = "OneSQL";

std::shared_ptr<OneSQL> g_instance;

// The page texts, as the player reads them.
const std::string STEP1 = "<br> 【手順その１】<br>アプリを再起動してください。<br>";
const std::string STEP2 =
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>端末の電源を再起動し、アプリを起動してください。<br>";
const std::string STEP3 =
    "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>バックアップデータを使用します。<br>";
const std::string IDEOGRAPHIC_SPACE = "\u3000";
const std::string RESTORE_BUTTON = "バックアップデータを使う";

// A file can open as a database and still be damaged (truncated pages, a broken index).
bool passesQuickCheck(platform::SqlConnection& c) {
  platform::SqlStatement check(c, "PRAGMA quick_check");
  bool fine = check.step() == platform::SqlStatement::Step::Row && check.columnText(0) == "ok";
  if (!fine) platform::logWarning(kTag, c.path() + " fails its check: " + check.status().describe());
  check.reset();
  return fine;
}

bool hasTable(platform::SqlConnection& c, const std::string& table) {
  platform::SqlStatement q(c, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = :name");
  q.bind(":name", table);
  bool present = q.step() == platform::SqlStatement::Step::Row && q.columnInt(0) > 0;
  q.reset();
  return present;
}

}  // namespace

OneSQL::OneSQL(std::shared_ptr<platform::Files> files, std::string appPrefix)
    : files_(std::move(files)), appPrefix_(std::move(appPrefix)) {
  make();
}

OneSQL::~OneSQL() = default;

std::shared_ptr<OneSQL> OneSQL::getInstance(const std::string& appPrefix) {
  if (!g_instance) {
    auto files = platform::Files::current();
    if (!files) {
      files = std::make_shared<platform::Files>(platform::Files::defaultApplicationDir(),
                                                platform::Files::defaultStorageDir());
      platform::Files::setCurrent(files);
    }
    g_instance = std::make_shared<OneSQL>(files, appPrefix);
  }
  return g_instance;
}

void OneSQL::resetInstanceForTest() { g_instance.reset(); }

void OneSQL::make() {
  if (!files_->exists(Folder::Storage, backupName())) firstFLg_ = 1;
  // The engine makes a missing database file, not a missing folder.
  if (files_->makeFolder(Folder::Storage) != platform::FileError::None) {
    platform::logWarning(kTag, "cannot make the storage folder " + files_->folderPath(Folder::Storage));
  }

  uint64_t free = files_->freeSpace(Folder::Storage);
  if (free < FREE_SPACE_MIN) {
    showPage("空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" + platform::NumberFormat::grouped(static_cast<double>(free)) + " byte", "", {});
    return;
  }
  masterPresent_ = files_->exists(Folder::Application, masterName());
  if (!masterPresent_) showPage("マスターデータが存在しません", "", {});
  _open();
}

void OneSQL::_open() {
  if (pageShown()) return;
  writeWanted_ = true;
  int code = ERR_NONE;
  if (!connIns_.isOpen()) {
    platform::SqlStatus s = connIns_.open(files_->path(Folder::Storage, databaseName()).value, Mode::ReadWriteCreate);
    if (!s) {
      platform::logWarning(kTag, "write connection: " + s.describe());
      code = ERR_WRITE_OPEN;
    } else if (!writeOpenedOnce_) {
      writeOpenedOnce_ = true;
      // A first start: the new database is the first backup.
      if (firstFLg_ == 1) files_->copy(Folder::Storage, databaseName(), Folder::Storage, backupName());
    }
  }
  if (!conn_.isOpen()) {
    platform::SqlStatus s = conn_.open(files_->path(Folder::Storage, databaseName()).value, Mode::ReadOnly);
    if (!s) {
      platform::logWarning(kTag, "read connection: " + s.describe());
      code = ERR_READ_OPEN;
    } else if (!checkReadable(conn_)) {
      conn_.close();
      code = ERR_READ_OPEN;
    }
  }
  if (!connMaster_.isOpen()) {
    platform::SqlStatus s = connMaster_.open(files_->path(Folder::Application, masterName()).value, Mode::ReadOnly);
    if (!s) {
      platform::logWarning(kTag, "master connection: " + s.describe());
      code = ERR_MASTER_OPEN;
    }
  }
  openErrFlg_ = code;
  if (code == ERR_NONE) return;

  if ((code == ERR_READ_OPEN || code == ERR_WRITE_OPEN) && autoRekabari_ == 0) {
    autoRekabari_ = 1;
    auto dbTime = files_->modificationTime(Folder::Storage, databaseName());
    auto backupTime = files_->modificationTime(Folder::Storage, backupName());
    if (dbTime && backupTime && dbTime.value <= backupTime.value) {
      platform::logWarning(kTag, "database unreadable and not newer than its backup: restoring the backup");
      openErrFlg_ = ERR_NONE;
      closeDatabaseConnections();
      if (!copyOverDatabase()) platform::logWarning(kTag, "automatic restore: copying the backup failed");
      _open();
      return;
    }
  }
  if (code == ERR_MASTER_OPEN) {
    showPage("<br> エラーコード：" + std::to_string(code) + IDEOGRAPHIC_SPACE +
                 "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + STEP1 + STEP2,
             "", {});
    return;
  }
  showPage("<br> エラーコード：" + std::to_string(code) + IDEOGRAPHIC_SPACE + "\t" +
               "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + STEP1 + STEP2 + STEP3 +
               "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" + backupDateText() +
               "】 までのデータになります。以降のデータは消失します。<br>" +
               "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。",
           RESTORE_BUTTON, [this] { restoreFromBackup(); });
}

bool OneSQL::checkReadable(platform::SqlConnection& c) {
  if (!passesQuickCheck(c)) return false;
  // A database that lost its save table while the backup has one is damaged, not new.
  if (firstFLg_ == 1 || hasTable(c, tableName()) || !backupHasSaveTable()) return true;
  platform::logWarning(kTag, "the save table is missing from the database but not from its backup");
  return false;
}

bool OneSQL::backupHasSaveTable() {
  platform::SqlConnection backup;
  if (!backup.open(files_->path(Folder::Storage, backupName()).value, Mode::ReadOnly)) return false;
  return hasTable(backup, tableName());
}

void OneSQL::closeDatabaseConnections() {
  connIns_.close();
  conn_.close();
}

bool OneSQL::copyOverDatabase() {
  if (files_->copy(Folder::Storage, backupName(), Folder::Storage, databaseName()) != platform::FileError::None) {
    return false;
  }
  // A journal left beside the old database belongs to it, not to the restored one.
  const std::string journal = databaseName() + "-journal";
  if (files_->exists(Folder::Storage, journal)) files_->remove(Folder::Storage, journal);
  return true;
}

void OneSQL::_close() {
  if (pageShown()) return;
  writeWanted_ = false;
  connIns_.close();
  conn_.close();
  connMaster_.close();
}

bool OneSQL::execute(const std::string& sql) {
  if (pageShown()) return false;
  platform::SqlStatement st(connIns_, sql);
  return execute_in(st, {});
}

bool OneSQL::selectAction(const std::string& sql) {
  if (pageShown()) return false;
  platform::SqlStatement st(conn_, sql);
  return execute_in(st, {});
}

bool OneSQL::execute_in(platform::SqlStatement& statement,
                        const std::vector<std::pair<std::string, std::string>>& params) {
  resultRows_.clear();
  fetchCnt_ = 0;
  if (pageShown()) return false;
  for (const auto& [name, text] : params) {
    platform::SqlStatus s = statement.bind(name, text);
    if (!s) {
      showStatementError(s);
      return false;
    }
  }
  int keyCol = -1, valueCol = -1, typeCol = -1;
  for (;;) {
    platform::SqlStatement::Step r = statement.step();
    if (r == platform::SqlStatement::Step::Done) return true;
    if (r == platform::SqlStatement::Step::Error) {
      resultRows_.clear();
      showStatementError(statement.status());
      return false;
    }
    if (resultRows_.empty()) {
      keyCol = statement.columnIndex("key");
      valueCol = statement.columnIndex("value");
      typeCol = statement.columnIndex("type");
    }
    Row row;
    if (keyCol >= 0) row.key = statement.columnText(keyCol);
    if (valueCol >= 0) row.value = statement.columnText(valueCol);
    if (typeCol >= 0) row.type = statement.columnText(typeCol);
    resultRows_.push_back(std::move(row));
  }
}

std::optional<OneSQL::Row> OneSQL::fetchRow() {
  if (pageShown() || fetchCnt_ >= resultRows_.size()) return std::nullopt;
  return resultRows_[fetchCnt_++];
}

bool OneSQL::flush(const std::vector<Write>& writes) {
  if (writes.empty()) return !pageShown();
  if (!writeAvailable()) return false;
  platform::SqlTransaction transaction(connIns_);
  if (!transaction.status()) {
    showStatementError(transaction.status());
    return false;
  }
  for (const Write& w : writes) {
    if (!execute_in(*w.statement, w.params)) {
      transaction.rollback();  // the page is up already
      return false;
    }
  }
  platform::SqlStatus committed = transaction.commit();
  if (!committed) {
    showStatementError(committed);
    return false;
  }
  backUpupdFlg_ = 1;
  return true;
}

bool OneSQL::writeAvailable() {
  if (pageShown() || !writeWanted_) return false;
  if (connIns_.isOpen()) return true;
  // Closed behind our back (a reopen for a backup copy failed): writes must not vanish unseen.
  platform::SqlStatus s = connIns_.open(files_->path(Folder::Storage, databaseName()).value, Mode::ReadWriteCreate);
  if (s) return true;
  showStatementError(s);
  return false;
}

void OneSQL::backupEXE() {
  if (pageShown() || backUpupdFlg_ == 0) return;
  // Open, or meant to be open after an earlier failed reopen.
  const bool wasOpen = connIns_.isOpen() || writeWanted_;
  if (wasOpen) connIns_.close();
  platform::SqlStatus opened = connIns_.open(files_->path(Folder::Storage, databaseName()).value, Mode::ReadWriteCreate);
  bool copied = false;
  if (opened) {
    copied = files_->copy(Folder::Storage, databaseName(), Folder::Storage, backupName()) == platform::FileError::None;
  } else {
    platform::logWarning(kTag, "backup: the database does not open: " + opened.describe());
  }
  if (!wasOpen) connIns_.close();
  if (copied) backUpupdFlg_ = 0;
}

void OneSQL::restoreFromBackup() {
  if (backFlg_ == 1) return;
  backFlg_ = 1;
  bool usable = false;
  {
    platform::SqlConnection test;
    usable = test.open(files_->path(Folder::Storage, backupName()).value, Mode::ReadOnly) && passesQuickCheck(test);
  }  // the test connection is closed here, before anything is copied
  if (usable) {
    closeDatabaseConnections();
    connMaster_.close();
    if (copyOverDatabase()) {
      backUpupdFlg_ = 0;
      showPage("バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。", "", {});
      return;
    }
  }
  showPage("バックアップデータから復旧できませんでした。", "", {});
}

void OneSQL::showStatementError(const platform::SqlStatus& status) {
  platform::logError(kTag, status.describe());
  auto cls = status.errorClass();
  if (cls == platform::SqlStatus::ErrorClass::Io || cls == platform::SqlStatus::ErrorClass::Full) {
    showPage("データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>残容量：" +
                 freeBytesText() + " byte",
             "", {});
    return;
  }
  using platform::TextField;
  showPage("SQLエラー<br>-------------------<br>" + std::string("<br>") + std::to_string(status.code) + "<br>" +
               TextField::escapeHtml(status.message) + "<br>" + TextField::escapeHtml(status.describe()),
           "", {});
}

void OneSQL::showPage(const std::string& html, const std::string& buttonLabel, std::function<void()> action) {
  openErrFlg_ = ERR_PAGE;
  platform::logWarning(kTag, "error page: " + html);
  failure_ = Failure{html, buttonLabel, std::move(action)};
  // The listener may be replaced while it runs: call a copy.
  if (auto listener = failureListener_) listener(failure_);
}

std::string OneSQL::backupDateText() {
  auto t = files_->modificationTime(Folder::Storage, backupName());
  if (!t) return "不明";
  std::time_t secs = static_cast<std::time_t>(t.value / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return std::to_string(tm.tm_year + 1900) + "年" + std::to_string(tm.tm_mon + 1) + "月" + std::to_string(tm.tm_mday) +
         "日 " + std::to_string(tm.tm_hour) + "時" + std::to_string(tm.tm_min) + "分" + std::to_string(tm.tm_sec) + "秒";
}

std::string OneSQL::freeBytesText() { return platform::NumberFormat::grouped(static_cast<double>(files_->freeSpace(Folder::Storage))); }

}  // namespace mellowcap
