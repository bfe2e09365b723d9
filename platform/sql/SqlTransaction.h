#pragma once
#include "platform/sql/SqlStatus.h"

namespace platform {

class SqlConnection;

// Begins a transaction; rolls it back when destroyed without a successful commit(). A commit
// that fails rolls back too, so no transaction is left open either way.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection& connection);
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  // The outcome of the BEGIN.
  const SqlStatus& status() const { return begun_; }
  SqlStatus commit();
  void rollback();

 private:
  SqlConnection& connection_;
  SqlStatus begun_;
  bool open_ = false;
};

}  // namespace platform
