/*
 * Runs one SQL text through a lazily prepared engine handle. bind() and step() both go through
 * prepare(), which makes a new handle when there is none for the connection's current generation.
 * A run lasts from its first step to Done, Error or reset(), and the column getters read the row
 * that the last step() stopped at, giving empty values when there is no handle.
 */
#include "platform/sql/SqlStatement.h"

#include <sqlite3.h>

#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlFaults.h"

namespace platform {

SqlStatement::SqlStatement(SqlConnection& connection, std::string sql) : connection_(&connection), sql_(std::move(sql)) {
  connection_->attach(this);
}

SqlStatement::~SqlStatement() {
  release();
  if (connection_) connection_->detach(this);
}

void SqlStatement::release() {
  running_ = false;
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

SqlStatus SqlStatement::prepare() {
  if (!connection_ || !connection_->isOpen()) {
    return SqlStatus::failure(SQLITE_MISUSE, "prepare: connection not open: " + sql_);
  }
  // After a reopen the statement gets a new handle whose parameters all start as NULL, so values
  // bound before it must be bound again.
  if (stmt_ && generation_ == connection_->generation()) return SqlStatus::success();
  release();
  int rc = sqlite3_prepare_v2(connection_->handle(), sql_.c_str(), static_cast<int>(sql_.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    stmt_ = nullptr;
    return connection_->lastError("prepare: " + sql_);
  }
  generation_ = connection_->generation();
  return SqlStatus::success();
}

SqlStatus SqlStatement::bindAt(const std::string& name, int& index) {
  SqlStatus s = prepare();
  if (!s) return s;
  index = sqlite3_bind_parameter_index(stmt_, name.c_str());
  // The engine numbers parameters from 1, so index 0 means the name is not in the text. The name
  // is looked up with its prefix, as in ":key".
  if (index == 0) return SqlStatus::failure(SQLITE_RANGE, "no parameter " + name + " in: " + sql_);
  return s;
}

// While a run is stopped at a row the engine refuses new values with SQLITE_MISUSE, so the run
// must end or be reset() first. This holds for the other bind calls too.
SqlStatus SqlStatement::bind(const std::string& name, const std::string& text) {
  int i = 0;
  SqlStatus s = bindAt(name, i);
  if (!s) return s;
  // SQLITE_TRANSIENT makes the engine copy the text, so the caller's string may go away before the
  // step.
  if (sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    return connection_->lastError("bind " + name);
  }
  return s;
}

SqlStatus SqlStatement::bind(const std::string& name, int64_t value) {
  int i = 0;
  SqlStatus s = bindAt(name, i);
  if (!s) return s;
  if (sqlite3_bind_int64(stmt_, i, value) != SQLITE_OK) return connection_->lastError("bind " + name);
  return s;
}

SqlStatus SqlStatement::bind(const std::string& name, double value) {
  int i = 0;
  SqlStatus s = bindAt(name, i);
  if (!s) return s;
  if (sqlite3_bind_double(stmt_, i, value) != SQLITE_OK) return connection_->lastError("bind " + name);
  return s;
}

SqlStatus SqlStatement::bindNull(const std::string& name) {
  int i = 0;
  SqlStatus s = bindAt(name, i);
  if (!s) return s;
  if (sqlite3_bind_null(stmt_, i) != SQLITE_OK) return connection_->lastError("bind " + name);
  return s;
}

void SqlStatement::clearBindings() {
  if (stmt_) sqlite3_clear_bindings(stmt_);
}

SqlStatement::Step SqlStatement::step() {
  status_ = prepare();
  if (!status_) return Step::Error;
  // Faults are asked for only at the first step, so a query that returns three rows counts as one
  // run over its four steps.
  if (!running_) {
    if (int fault = SqlFaults::statementFault(sql_)) {
      sqlite3_reset(stmt_);
      status_ = SqlStatus::failure(fault, "step: " + sql_);
      return Step::Error;
    }
    running_ = true;
  }
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return Step::Row;
  running_ = false;
  if (rc == SQLITE_DONE) {
    sqlite3_reset(stmt_);
    return Step::Done;
  }
  // Taken before anything else is called on the connection, as a later call could replace the
  // engine's last error.
  status_ = connection_->lastError("step: " + sql_);
  sqlite3_reset(stmt_);
  return Step::Error;
}

SqlStatus SqlStatement::run() {
  for (;;) {
    Step r = step();
    if (r == Step::Done) return SqlStatus::success();
    if (r == Step::Error) return status_;
  }
}

// Ends a run early, for example after reading only the first row, which lets go of the read lock
// it holds. Bound values stay for the next run.
void SqlStatement::reset() {
  running_ = false;
  if (stmt_) sqlite3_reset(stmt_);
}

int SqlStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string SqlStatement::columnName(int i) const {
  const char* n = stmt_ ? sqlite3_column_name(stmt_, i) : nullptr;
  return n ? n : "";
}

bool SqlStatement::columnIsNull(int i) const { return !stmt_ || sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

std::string SqlStatement::columnText(int i) const {
  if (!stmt_) return {};
  const unsigned char* t = sqlite3_column_text(stmt_, i);
  if (!t) return {};
  // The text is fetched before its size because the fetch may convert the value; the size then
  // fits that text, and embedded zero bytes are kept.
  return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, i)));
}

// For a number this is the length of its text form: 1234 gives 4.
size_t SqlStatement::columnBytes(int i) const {
  return stmt_ ? static_cast<size_t>(sqlite3_column_bytes(stmt_, i)) : 0;
}

int64_t SqlStatement::columnInt(int i) const { return stmt_ ? sqlite3_column_int64(stmt_, i) : 0; }

double SqlStatement::columnDouble(int i) const { return stmt_ ? sqlite3_column_double(stmt_, i) : 0; }

int SqlStatement::columnIndex(const std::string& name) const {
  for (int i = 0; i < columnCount(); ++i) {
    if (columnName(i) == name) return i;
  }
  return -1;
}

}  // namespace platform
