#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/FileLock.h"
#include "platform/io/Files.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlStatement.h"
#include "platform/sql/SqlStatus.h"
#include "store/StoreWorker.h"

namespace platform {
class FrameLoop;
}

namespace mellowcap {

// The files and connections under the save store: the database, its backup and the shipped
// master; the open sequence with its automatic restore from the backup; and the backup copy.
// Once storage has failed, the layer reports the failure (what the error page must say, and its
// one button, if any) and every later call does nothing for the rest of the run: the game goes
// on in memory. Showing the page is the application's part (StoreErrorPresenter).
//
// While an `InBackground` stands, flushes and backup copies are handed to the layer's worker
// thread and run there in order, off the frame (a commit's file syncs and a copy's can take tens
// of milliseconds on a busy disk). Every other call, and every flush or copy outside it, first
// waits for them; their failure reaches the listener on the game's thread, at that wait or at
// the first frame after they are done (the running loop polls for it).
class OneSQL {
 public:
  // openErrFlg values.
  static constexpr int ERR_NONE = 0;
  static constexpr int ERR_READ_OPEN = 1;
  static constexpr int ERR_WRITE_OPEN = 2;
  static constexpr int ERR_MASTER_OPEN = 3;
  static constexpr int ERR_PAGE = 4;
  static constexpr uint64_t FREE_SPACE_MIN = 50'000'000;
  // A row's value larger than this is no real save's: the load skips it as damage.
  static constexpr size_t ROW_VALUE_MAX = 1 << 20;
  // How often the open is tried while another process holds the database, and the wait between.
  static constexpr int BUSY_TRIES = 2;
  static constexpr int BUSY_WAIT_MS = 200;

  // What a look at a database found.
  enum class Check { Fine, Damaged, Busy };

  // A storage failure as the player must read it: the page's text (the runtime's HTML subset)
  // and, with a label, the one button and what it does. A later failure replaces the one before.
  struct Failure {
    std::string html;
    std::string buttonLabel;
    std::function<void()> action;
  };
  using FailureListener = std::function<void(const Failure&)>;

  // A row of the last result: the save table's columns.
  struct Row {
    std::string key;
    std::string value;
    std::string type;
    size_t valueBytes = 0;
    // The value was larger than ROW_VALUE_MAX and was not read (`value` is empty).
    bool oversized = false;
  };

  // One write of a flush: a prepared statement on the write connection and its parameters.
  struct Write {
    platform::SqlStatement* statement;
    std::vector<std::pair<std::string, std::string>> params;
  };

  // Makes the layer for the app prefix over the given folders: runs the free-space and master
  // checks and the open sequence (which may put up a page).
  OneSQL(std::shared_ptr<platform::Files> files, std::string appPrefix);
  ~OneSQL();
  OneSQL(const OneSQL&) = delete;
  OneSQL& operator=(const OneSQL&) = delete;

  // Flushes and backup copies asked for while this stands run on the worker (scopes nest).
  class InBackground {
   public:
    explicit InBackground(OneSQL& layer) : layer_(layer) { ++layer_.backgroundDepth_; }
    ~InBackground() { --layer_.backgroundDepth_; }
    InBackground(const InBackground&) = delete;
    InBackground& operator=(const InBackground&) = delete;

   private:
    OneSQL& layer_;
  };
  // Waits for the flushes and copies handed to the worker, then reports a failure they met.
  void settle();
  // Whether flushes or copies handed to the worker are still under way.
  bool settling() const { return !worker_.idle(); }

  // The single layer, made on the first call over Files::current() (or the default folders).
  static std::shared_ptr<OneSQL> getInstance(const std::string& appPrefix);
  static void resetInstanceForTest();

  // Who hears of each failure from now on (one listener; an empty one stops it). A failure
  // reported before is not repeated: read it from failure().
  void setFailureListener(FailureListener listener) { failureListener_ = std::move(listener); }
  // The last failure (empty text before any).
  const Failure& failure() const { return failure_; }

  // File names.
  const std::string& appPrefix() const { return appPrefix_; }
  std::string databaseName() const { return appPrefix_ + "DB.db"; }
  std::string backupName() const { return appPrefix_ + "DB_BACKUP.db"; }
  std::string scratchName() const { return databaseName() + "tmp"; }
  std::string masterName() const { return appPrefix_ + "DB_Master.db"; }
  // The database a restore replaced, kept beside it.
  std::string replacedName() const { return appPrefix_ + "DB_REPLACED.db"; }
  // The advisory lock that keeps a second copy of the game off the save.
  std::string lockName() const { return appPrefix_ + "DB.lock"; }
  platform::Files& files() { return *files_; }

  int openErrFlg() const { return openErrFlg_; }
  bool pageShown() const { return openErrFlg_ == ERR_PAGE; }
  int backUpupdFlg() {
    settle();
    return backUpupdFlg_;
  }
  int firstFLg() const { return firstFLg_; }
  int autoRekabari() const { return autoRekabari_; }
  int backFlg() const { return backFlg_; }

  // Opens the connections that are not open (the open sequence). Nothing while a page stands.
  void _open();
  // Closes the read, write and master connections. Nothing while a page stands.
  void _close();

  platform::SqlConnection& writeConnection() {
    settle();
    return connIns_;
  }
  platform::SqlConnection& readConnection() {
    settle();
    return conn_;
  }
  bool writeOpen() {
    settle();
    return connIns_.isOpen();
  }
  // Whether writes can go ahead: false while a page stands or after _close(); a write
  // connection that was lost otherwise is opened again, and failing that the page goes up.
  bool writeAvailable();

  // A statement without parameters on the write connection (true on success).
  bool execute(const std::string& sql);
  // A statement on the read connection; its rows are kept for fetchRow().
  bool selectAction(const std::string& sql);
  // A prepared statement with its named parameters; its rows are kept for fetchRow().
  bool execute_in(platform::SqlStatement& statement, const std::vector<std::pair<std::string, std::string>>& params);
  // The next row of the last result, or nothing.
  std::optional<Row> fetchRow();
  size_t rowCount() {
    settle();
    return pageShown() ? 0 : resultRows_.size();
  }

  // Runs the writes in one transaction. Nothing to write touches nothing. Any failure rolls
  // back, leaves no transaction open and puts up the page; the result tells whether all of it
  // was committed.
  bool flush(const std::vector<Write>& writes);

  // Copies the database over the backup when something was written since the last copy.
  void backupEXE();

  // The restore button of the save-data page: copies the backup over the database, once a run.
  void restoreFromBackup();

  // Reports the statement-error or write-failure page for a failed statement.
  void showStatementError(const platform::SqlStatus& status);

 private:
  void make();
  // The calls as they run, on the game's thread or on the worker.
  bool flushNow(const std::vector<Write>& writes);
  void backupNow();
  bool writeAvailableNow();
  bool executeNow(platform::SqlStatement& statement, const std::vector<std::pair<std::string, std::string>>& params);
  // Hands a flush or copy to the worker, and has the running loop look for its end.
  void hand(std::function<void()> task);
  // The loop that polls for the worker's end is the one it was asked of, even once another
  // loop runs.
  void stopPolling();
  // Opens what is not open; the code of the last failure, and whether a failure was only a lock
  // held by another process.
  int openConnections(bool& busy);
  Check checkReadable(platform::SqlConnection& c);
  bool backupHasSaveTable();
  // The backup as a restore needs it: it opens, passes its check and holds no foreign save table.
  bool backupUsable();
  // Keeps the database aside and copies the backup in its place.
  bool replaceDatabaseWithBackup();
  void closeDatabaseConnections();
  void showFolderPage();
  void showPage(const std::string& html, const std::string& buttonLabel, std::function<void()> action);
  std::string tableName() const { return "etc_data_" + appPrefix_; }
  std::string backupDateText();
  std::string freeBytesText();

  std::shared_ptr<platform::Files> files_;
  std::string appPrefix_;
  platform::SqlConnection connIns_;
  platform::SqlConnection conn_;
  platform::SqlConnection connMaster_;
  platform::FileLock lock_;
  bool windowsRules_ = false;  // the device is Windows: the master may be missing, and is made
  bool masterPresent_ = false;
  bool writeOpenedOnce_ = false;
  bool writeWanted_ = false;  // from _open() until _close()
  std::vector<Row> resultRows_;
  size_t fetchCnt_ = 0;
  // Read on the game's thread while the worker may set them.
  std::atomic<int> openErrFlg_ = ERR_NONE;
  std::atomic<int> backUpupdFlg_ = 0;
  int firstFLg_ = 0;
  int autoRekabari_ = 0;
  int backFlg_ = 0;
  Failure failure_;
  FailureListener failureListener_;
  int backgroundDepth_ = 0;
  platform::FrameLoop* pollingLoop_ = nullptr;
  // A failure met on the worker, reported on the game's thread.
  std::mutex pendingMutex_;
  std::optional<Failure> pendingFailure_;
  // Last member: its thread stops, after the work handed over, before the rest is taken down.
  StoreWorker worker_;
};

}  // namespace mellowcap
