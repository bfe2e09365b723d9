#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/sql/SqlStatus.h"

struct sqlite3;

namespace platform {

class SqlStatement;

// One connection to a database file (RAII: closed when destroyed). Every call is synchronous
// and reports through SqlStatus; nothing throws. Statements made on a connection are finalized
// when it closes, so that close() really lets go of the file; a statement prepares itself again
// on its next use after the connection has been opened again.
class SqlConnection {
 public:
  enum class Mode { ReadOnly, ReadWriteCreate };

  SqlConnection() = default;
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // Opens the file and runs a first statement on it (the engine opens any file without
  // complaint; only a read tells a database from garbage). Uses the rollback journal.
  SqlStatus open(const std::string& path, Mode mode);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // Open but unable to write: a read-write open of a write-protected file succeeds this way.
  bool readOnly() const;
  const std::string& path() const { return path_; }
  // Counts the opens, so statements know when to prepare again.
  uint64_t generation() const { return generation_; }

  // Runs one statement that takes no parameters, reading and dropping any rows.
  SqlStatus exec(const std::string& sql);

  SqlStatus begin();
  SqlStatus commit();
  SqlStatus rollback();
  bool inTransaction() const;

  sqlite3* handle() const { return db_; }
  // The engine's last error on this connection, as a status.
  SqlStatus lastError(const std::string& detail) const;

 private:
  friend class SqlStatement;
  void attach(SqlStatement* s) { statements_.insert(s); }
  void detach(SqlStatement* s) { statements_.erase(s); }

  sqlite3* db_ = nullptr;
  std::string path_;
  uint64_t generation_ = 0;
  std::set<SqlStatement*> statements_;
};

}  // namespace platform
