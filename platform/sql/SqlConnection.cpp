/*
 * Opens and closes a SQLite handle and runs whole statements on it, turning engine results into
 * SqlStatus. Even open() goes through exec(), which makes a temporary SqlStatement that registers
 * itself here and is stepped to its end. close() finalizes the registered statements but leaves
 * them registered, so they can prepare again under the next generation.
 */
#include "platform/sql/SqlConnection.h"

#include <sqlite3.h>

#include <vector>

#include "platform/sql/SqlFaults.h"
#include "platform/sql/SqlStatement.h"

namespace platform {

SqlConnection::~SqlConnection() {
  close();
  // Statements that outlive the connection lose their pointer to it here, so their destructors
  // don't detach from a dead object.
  for (SqlStatement* s : statements_) s->connection_ = nullptr;
}

SqlStatus SqlConnection::open(const std::string& path, Mode mode) {
  close();
  path_ = path;
  std::string what = std::string(mode == Mode::ReadOnly ? "open read-only " : "open read-write ") + path;
  int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (int fault = SqlFaults::openFault(path, mode == Mode::ReadOnly)) {
    // A write-protected file: the engine opens it read-only without a word.
    if (fault != SQLITE_READONLY || mode == Mode::ReadOnly) return SqlStatus::failure(fault, what);
    flags = SQLITE_OPEN_READONLY;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still leave a handle; its code and message must be read before it is
    // closed.
    SqlStatus s = SqlStatus::failure(db ? sqlite3_extended_errcode(db) : rc, what);
    if (db) s.message = sqlite3_errmsg(db);
    sqlite3_close(db);
    return s;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  db_ = db;
  ++generation_;
  // A garbage file opens without error: read the schema to find out.
  SqlStatus check = exec("SELECT count(*) FROM sqlite_master");
  if (check.ok() && mode == Mode::ReadWriteCreate) check = exec("PRAGMA journal_mode=DELETE");
  if (!check.ok()) {
    check.detail = what + ": " + check.detail;
    close();
    return check;
  }
  return SqlStatus::success();
}

bool SqlConnection::readOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

void SqlConnection::close() {
  if (!db_) return;
  std::vector<SqlStatement*> live(statements_.begin(), statements_.end());
  for (SqlStatement* s : live) s->release();
  // The plain close refuses while a statement is unfinalized; the v2 close then defers the release
  // until the last one is gone.
  if (sqlite3_close(db_) != SQLITE_OK) sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqlStatus SqlConnection::exec(const std::string& sql) {
  SqlStatement st(*this, sql);
  for (;;) {
    SqlStatement::Step r = st.step();
    if (r == SqlStatement::Step::Done) return SqlStatus::success();
    if (r == SqlStatement::Step::Error) return st.status();
  }
}

SqlStatus SqlConnection::begin() { return exec("BEGIN IMMEDIATE"); }

SqlStatus SqlConnection::commit() { return exec("COMMIT"); }

SqlStatus SqlConnection::rollback() {
  // The engine can end a transaction by itself on errors such as a full disk, and a ROLLBACK would
  // then fail.
  if (!inTransaction()) return SqlStatus::success();
  return exec("ROLLBACK");
}

bool SqlConnection::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

SqlStatus SqlConnection::lastError(const std::string& detail) const {
  if (!db_) return SqlStatus::failure(SQLITE_MISUSE, detail + " (connection not open)");
  SqlStatus s;
  s.code = sqlite3_extended_errcode(db_);
  // The result has to read as a failure even when the engine has no error recorded, so code 0
  // becomes SQLITE_ERROR.
  if (s.code == SQLITE_OK) s.code = SQLITE_ERROR;
  s.message = sqlite3_errmsg(db_);
  s.detail = detail;
  return s;
}

}  // namespace platform
