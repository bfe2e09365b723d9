/*
 * Holds a transaction for the length of a scope: the constructor begins it, and the destructor
 * rolls it back unless commit() or rollback() ended it before.
 */
#include "platform/sql/SqlTransaction.h"

#include <sqlite3.h>

#include "platform/sql/SqlConnection.h"

namespace platform {

SqlTransaction::SqlTransaction(SqlConnection& connection) : connection_(connection) {
  begun_ = connection_.begin();
  open_ = begun_.ok();
}

SqlTransaction::~SqlTransaction() { rollback(); }

SqlStatus SqlTransaction::commit() {
  if (!open_) return begun_.ok() ? SqlStatus::failure(SQLITE_MISUSE, "commit: no transaction") : begun_;
  SqlStatus s = connection_.commit();
  if (!s.ok()) {
    // A COMMIT that fails, for example as busy, can leave the transaction open, which would make
    // the next BEGIN fail.
    connection_.rollback();
  }
  open_ = false;
  return s;
}

void SqlTransaction::rollback() {
  if (!open_) return;
  open_ = false;
  connection_.rollback();
}

}  // namespace platform
