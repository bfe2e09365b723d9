#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sql/SqlStatus.h"

struct sqlite3_stmt;

namespace platform {

class SqlConnection;

// A prepared statement with named parameters (":key"). Prepared on first use and again after
// its connection was reopened; the connection must outlive it or close first. Values are bound
// by name and never enter the statement text.
class SqlStatement {
 public:
  enum class Step { Row, Done, Error };

  SqlStatement(SqlConnection& connection, std::string sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  const std::string& sql() const { return sql_; }

  // Makes sure it is prepared on the open connection (step() and bind() call it themselves).
  SqlStatus prepare();

  SqlStatus bind(const std::string& name, const std::string& text);
  SqlStatus bind(const std::string& name, int64_t value);
  SqlStatus bind(const std::string& name, double value);
  SqlStatus bindNull(const std::string& name);
  void clearBindings();

  // One step; on Error, status() tells why. Done and Error leave it reset for the next run.
  Step step();
  // Steps to the end (for statements without rows). Resets afterwards.
  SqlStatus run();
  void reset();
  const SqlStatus& status() const { return status_; }

  // Columns of the current row.
  int columnCount() const;
  std::string columnName(int i) const;
  bool columnIsNull(int i) const;
  std::string columnText(int i) const;
  int64_t columnInt(int i) const;
  double columnDouble(int i) const;
  // The size in bytes of a column's text, without copying it.
  size_t columnBytes(int i) const;
  // The column of that name in the current row, or -1.
  int columnIndex(const std::string& name) const;

 private:
  friend class SqlConnection;
  void release();  // finalizes; called by the connection when it closes
  SqlStatus bindAt(const std::string& name, int& index);

  SqlConnection* connection_;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
  uint64_t generation_ = 0;
  bool running_ = false;  // between the first step of a run and its end
  SqlStatus status_;
};

}  // namespace platform
