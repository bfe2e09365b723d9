#include "store/OneSQL.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/display/TextField.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Log.h"
#include "platform/io/NumberFormat.h"
#include "platform/sql/SqlTransaction.h"
#include "store/SaveFileCheck.h"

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

const std::string IN_USE_PAGE =
    "セーブデータは、別に起動しているこのゲームが使用中です。<br>"
    "もう一方のゲームを終了してから、アプリを再起動してください。<br><br>"
    "このまま遊んだ内容は保存されません。";
const std::string FOLDER_PAGE_HEAD =
    "セーブデータの保存先フォルダを作成できないか、書き込みできません。<br>保存先：";
const std::string FOLDER_PAGE_TAIL =
    "<br><br>フォルダの書き込み権限を確認してから、アプリを再起動してください。<br>"
    "このまま遊んだ内容は保存されません。";

bool isBusy(const platform::SqlStatus& s) { return s.errorClass() == platform::SqlStatus::ErrorClass::Busy; }

// A file can open as a database and still be damaged (truncated pages, a broken index); the
// check's own text says what is wrong.
OneSQL::Check quickCheck(platform::SqlConnection& c) {
  platform::SqlStatement check(c, "PRAGMA quick_check");
  std::string found;
  for (int lines = 0;; ++lines) {
    const platform::SqlStatement::Step step = check.step();
    if (step == platform::SqlStatement::Step::Error) {
      platform::logWarning(kTag, c.path() + " cannot be checked: " + check.status().describe());
      return isBusy(check.status()) ? OneSQL::Check::Busy : OneSQL::Check::Damaged;
    }
    if (step == platform::SqlStatement::Step::Done) break;
    const std::string line = check.columnText(0);
    if (lines == 0 && line == "ok") continue;
    if (lines < 3) found += (found.empty() ? "" : "; ") + platform::logExcerpt(line, 200);
  }
  check.reset();
  if (found.empty()) return OneSQL::Check::Fine;
  platform::logWarning(kTag, c.path() + " fails its check: " + found);
  return OneSQL::Check::Damaged;
}

}  // namespace

OneSQL::OneSQL(std::shared_ptr<platform::Files> files, std::string appPrefix)
    : files_(std::move(files)), appPrefix_(std::move(appPrefix)) {
  make();
}

OneSQL::~OneSQL() {
  // The saves handed over are made before the layer goes; no one is left to hear of a failure.
  worker_.waitIdle();
  stopPolling();
}

void OneSQL::hand(std::function<void()> task) {
  worker_.post(std::move(task));
  if (pollingLoop_) return;
  pollingLoop_ = platform::FrameLoop::current();
  if (pollingLoop_) {
    pollingLoop_->addPoller(this, [this] {
      if (worker_.idle()) settle();
    });
  }
}

void OneSQL::stopPolling() {
  if (pollingLoop_ && platform::FrameLoop::alive(pollingLoop_)) pollingLoop_->removePoller(this);
  pollingLoop_ = nullptr;
}

void OneSQL::settle() {
  if (worker_.onWorker()) return;
  worker_.waitIdle();
  stopPolling();
  std::optional<Failure> met;
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    met.swap(pendingFailure_);
  }
  if (!met) return;
  failure_ = std::move(*met);
  // The listener may be replaced while it runs: call a copy.
  if (auto listener = failureListener_) listener(failure_);
}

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

void OneSQL::resetInstanceForTest() {
  // The forgotten layer may live on in its holders: it lets go of the save for the next one.
  if (g_instance) {
    g_instance->settle();
    g_instance->lock_.release();
  }
  g_instance.reset();
}

void OneSQL::make() {
  windowsRules_ = platform::DeviceProfile::current().isWindows();
  if (!files_->exists(Folder::Storage, backupName())) firstFLg_ = 1;
  // The engine makes a missing database file, not a missing folder; a folder that cannot be
  // made or written would only be found out when the session's first save is lost.
  if (files_->makeFolder(Folder::Storage) != platform::FileError::None || !files_->writable(Folder::Storage)) {
    platform::logWarning(kTag, "the storage folder " + files_->folderPath(Folder::Storage) + " cannot be made or written");
    showFolderPage();
    return;
  }
  // A second copy of the game on the same save would overwrite this one's progress (and its
  // own would be overwritten in turn).
  switch (lock_.acquire(files_->folderPath(Folder::Storage) + "/" + lockName())) {
    case platform::FileLock::Result::Acquired: break;
    case platform::FileLock::Result::HeldElsewhere:
      platform::logWarning(kTag, "the save is in use by another copy of the game");
      showPage(IN_USE_PAGE, "", {});
      return;
    case platform::FileLock::Result::Failed:
      showFolderPage();
      return;
  }

  uint64_t free = files_->freeSpace(Folder::Storage);
  if (free < FREE_SPACE_MIN) {
    showPage("空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" + platform::NumberFormat::grouped(static_cast<double>(free)) + " byte", "", {});
    return;
  }
  masterPresent_ = files_->exists(Folder::Application, masterName());
  // On Windows the master is made when it is missing.
  if (!masterPresent_ && !windowsRules_) showPage("マスターデータが存在しません", "", {});
  _open();
}

void OneSQL::showFolderPage() {
  showPage(FOLDER_PAGE_HEAD + platform::TextField::escapeHtml(files_->folderPath(Folder::Storage)) + FOLDER_PAGE_TAIL,
           "", {});
}

void OneSQL::_open() {
  settle();
  if (pageShown()) return;
  writeWanted_ = true;
  // A database locked by another process is not damaged: wait a while, and never restore over it.
  int code = ERR_NONE;
  for (int attempt = 1;; ++attempt) {
    bool busy = false;
    code = openConnections(busy);
    if (pageShown()) return;
    if (!busy) break;
    closeDatabaseConnections();
    if (attempt >= BUSY_TRIES) {
      platform::logWarning(kTag, "the database stays locked by another process");
      showPage(IN_USE_PAGE, "", {});
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(BUSY_WAIT_MS));
  }
  openErrFlg_ = code;
  if (code == ERR_NONE) return;

  if ((code == ERR_READ_OPEN || code == ERR_WRITE_OPEN) && autoRekabari_ == 0) {
    autoRekabari_ = 1;
    auto dbTime = files_->modificationTime(Folder::Storage, databaseName());
    auto backupTime = files_->modificationTime(Folder::Storage, backupName());
    if (dbTime && backupTime && dbTime.value <= backupTime.value) {
      if (!backupUsable()) {
        platform::logWarning(kTag, "database unreadable, and its backup fails its check too: not restored");
      } else {
        platform::logWarning(kTag, "database unreadable and not newer than its backup: restoring the backup");
        openErrFlg_ = ERR_NONE;
        closeDatabaseConnections();
        if (!replaceDatabaseWithBackup()) platform::logWarning(kTag, "automatic restore: copying the backup failed");
        _open();
        return;
      }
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

int OneSQL::openConnections(bool& busy) {
  int code = ERR_NONE;
  const std::string database = files_->path(Folder::Storage, databaseName()).value;
  if (!connIns_.isOpen()) {
    platform::SqlStatus s = connIns_.open(database, Mode::ReadWriteCreate);
    if (!s) {
      platform::logWarning(kTag, "write connection: " + s.describe());
      code = ERR_WRITE_OPEN;
      // The read connection would only wait for the same lock.
      if (isBusy(s)) {
        busy = true;
        return code;
      }
    } else if (connIns_.readOnly()) {
      // A write-protected save opens without a word; the session's first save would fail.
      platform::logWarning(kTag, database + " is write-protected");
      closeDatabaseConnections();
      showFolderPage();
      return ERR_PAGE;
    } else if (!writeOpenedOnce_) {
      writeOpenedOnce_ = true;
      // A first start: the new database is the first backup.
      if (firstFLg_ == 1) files_->copy(Folder::Storage, databaseName(), Folder::Storage, backupName());
    }
  }
  if (!conn_.isOpen()) {
    platform::SqlStatus s = conn_.open(database, Mode::ReadOnly);
    if (!s) {
      platform::logWarning(kTag, "read connection: " + s.describe());
      busy = busy || isBusy(s);
      code = ERR_READ_OPEN;
    } else if (Check c = checkReadable(conn_); c != Check::Fine) {
      conn_.close();
      busy = busy || c == Check::Busy;
      code = ERR_READ_OPEN;
    }
  }
  if (!connMaster_.isOpen()) {
    platform::SqlStatus s = connMaster_.open(files_->path(Folder::Application, masterName()).value,
                                             windowsRules_ ? Mode::ReadWriteCreate : Mode::ReadOnly);
    if (!s) {
      platform::logWarning(kTag, "master connection: " + s.describe());
      code = ERR_MASTER_OPEN;
    }
  }
  return code;
}

OneSQL::Check OneSQL::checkReadable(platform::SqlConnection& c) {
  if (Check q = quickCheck(c); q != Check::Fine) return q;
  const SaveFileCheck::TableShape schema = SaveFileCheck::tableShape(c, tableName());
  switch (schema.shape) {
    case SaveFileCheck::Shape::Sound: return Check::Fine;
    case SaveFileCheck::Shape::Unreadable:
      platform::logWarning(kTag, "the save table cannot be read: " + schema.status.describe());
      return isBusy(schema.status) ? Check::Busy : Check::Damaged;
    case SaveFileCheck::Shape::Foreign:
      // The store's statements would fail on it at every start.
      platform::logWarning(kTag, "the save table is not in the save's shape: " + schema.why);
      return Check::Damaged;
    case SaveFileCheck::Shape::Missing: break;
  }
  // A database that lost its save table while the backup has one is damaged, not new.
  if (firstFLg_ == 1 || !backupHasSaveTable()) return Check::Fine;
  platform::logWarning(kTag, "the save table is missing from the database but not from its backup");
  return Check::Damaged;
}

bool OneSQL::backupHasSaveTable() {
  platform::SqlConnection backup;
  if (!backup.open(files_->path(Folder::Storage, backupName()).value, Mode::ReadOnly)) return false;
  return SaveFileCheck::tableShape(backup, tableName()).shape == SaveFileCheck::Shape::Sound;
}

bool OneSQL::backupUsable() {
  platform::SqlConnection test;
  platform::SqlStatus opened = test.open(files_->path(Folder::Storage, backupName()).value, Mode::ReadOnly);
  if (!opened) {
    platform::logWarning(kTag, "the backup does not open: " + opened.describe());
    return false;
  }
  if (quickCheck(test) != Check::Fine) return false;
  const SaveFileCheck::TableShape schema = SaveFileCheck::tableShape(test, tableName());
  if (schema.shape == SaveFileCheck::Shape::Foreign || schema.shape == SaveFileCheck::Shape::Unreadable) {
    platform::logWarning(kTag, "the backup's save table is not usable: " +
                                   (schema.why.empty() ? schema.status.describe() : schema.why));
    return false;
  }
  return true;
}  // the test connection is closed here, before anything is copied

void OneSQL::closeDatabaseConnections() {
  connIns_.close();
  conn_.close();
}

bool OneSQL::replaceDatabaseWithBackup() {
  // The database that is replaced is kept beside it (one, replaced each time), with the journal
  // that belongs to it: nothing is lost that could still be read.
  const std::string journal = databaseName() + "-journal";
  const std::string keptJournal = replacedName() + "-journal";
  if (files_->exists(Folder::Storage, databaseName())) {
    if (files_->exists(Folder::Storage, keptJournal)) files_->remove(Folder::Storage, keptJournal);
    if (files_->rename(Folder::Storage, databaseName(), replacedName()) != platform::FileError::None) {
      platform::logWarning(kTag, "the replaced database cannot be kept as " + replacedName());
      return false;
    }
    if (files_->exists(Folder::Storage, journal)) files_->rename(Folder::Storage, journal, keptJournal);
    platform::logWarning(kTag, "the replaced database is kept as " + replacedName());
  }
  return files_->copy(Folder::Storage, backupName(), Folder::Storage, databaseName()) == platform::FileError::None;
}

void OneSQL::_close() {
  settle();
  if (pageShown()) return;
  writeWanted_ = false;
  connIns_.close();
  conn_.close();
  connMaster_.close();
}

bool OneSQL::execute(const std::string& sql) {
  settle();
  if (pageShown()) return false;
  platform::SqlStatement st(connIns_, sql);
  return executeNow(st, {});
}

bool OneSQL::selectAction(const std::string& sql) {
  settle();
  if (pageShown()) return false;
  platform::SqlStatement st(conn_, sql);
  return executeNow(st, {});
}

bool OneSQL::execute_in(platform::SqlStatement& statement,
                        const std::vector<std::pair<std::string, std::string>>& params) {
  settle();
  return executeNow(statement, params);
}

bool OneSQL::executeNow(platform::SqlStatement& statement,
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
    if (valueCol >= 0) {
      row.valueBytes = statement.columnBytes(valueCol);
      // Far beyond any real save: not read at all, so it cannot exhaust the memory.
      if (row.valueBytes > ROW_VALUE_MAX) {
        row.oversized = true;
      } else {
        row.value = statement.columnText(valueCol);
      }
    }
    if (typeCol >= 0) row.type = statement.columnText(typeCol);
    resultRows_.push_back(std::move(row));
  }
}

std::optional<OneSQL::Row> OneSQL::fetchRow() {
  settle();
  if (pageShown() || fetchCnt_ >= resultRows_.size()) return std::nullopt;
  return resultRows_[fetchCnt_++];
}

bool OneSQL::flush(const std::vector<Write>& writes) {
  if (backgroundDepth_ == 0) {
    settle();
    return flushNow(writes);
  }
  if (writes.empty()) return !pageShown();
  // What the worker would find at once; a write connection to open again is its part.
  if (pageShown() || !writeWanted_) return false;
  hand([this, writes] { flushNow(writes); });
  return true;
}

bool OneSQL::flushNow(const std::vector<Write>& writes) {
  if (writes.empty()) return !pageShown();
  if (!writeAvailableNow()) return false;
  platform::SqlTransaction transaction(connIns_);
  if (!transaction.status()) {
    showStatementError(transaction.status());
    return false;
  }
  for (const Write& w : writes) {
    if (!executeNow(*w.statement, w.params)) {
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
  settle();
  return writeAvailableNow();
}

bool OneSQL::writeAvailableNow() {
  if (pageShown() || !writeWanted_) return false;
  if (connIns_.isOpen()) return true;
  // Closed behind our back (a reopen for a backup copy failed): writes must not vanish unseen.
  platform::SqlStatus s = connIns_.open(files_->path(Folder::Storage, databaseName()).value, Mode::ReadWriteCreate);
  if (s) return true;
  showStatementError(s);
  return false;
}

void OneSQL::backupEXE() {
  if (backgroundDepth_ == 0) {
    settle();
    backupNow();
    return;
  }
  if (pageShown()) return;
  hand([this] { backupNow(); });
}

void OneSQL::backupNow() {
  if (pageShown() || backUpupdFlg_ == 0) return;
  // Open, or meant to be open after an earlier failed reopen.
  const bool wasOpen = connIns_.isOpen() || writeWanted_;
  if (wasOpen) connIns_.close();
  platform::SqlStatus opened = connIns_.open(files_->path(Folder::Storage, databaseName()).value, Mode::ReadWriteCreate);
  bool copied = false;
  if (opened && quickCheck(connIns_) != Check::Fine) {
    // A damaged database never overwrites a good backup.
    platform::logWarning(kTag, "backup: the database fails its check; the backup is kept as it is");
  } else if (opened) {
    copied = files_->copy(Folder::Storage, databaseName(), Folder::Storage, backupName()) == platform::FileError::None;
  } else {
    platform::logWarning(kTag, "backup: the database does not open: " + opened.describe());
  }
  if (!wasOpen) connIns_.close();
  if (copied) backUpupdFlg_ = 0;
}

void OneSQL::restoreFromBackup() {
  settle();
  if (backFlg_ == 1) return;
  backFlg_ = 1;
  if (backupUsable()) {
    closeDatabaseConnections();
    connMaster_.close();
    if (replaceDatabaseWithBackup()) {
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
  if (cls == platform::SqlStatus::ErrorClass::Busy) {
    // Another process holds the database: nothing is damaged, nothing more is written.
    showPage(IN_USE_PAGE, "", {});
    return;
  }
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
  if (worker_.onWorker()) {
    // Reported on the game's thread when the worker is done.
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pendingFailure_ = Failure{html, buttonLabel, std::move(action)};
    return;
  }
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
