/*
 * Vets a SQLite file as a save, and writes a fresh database from the rows it yields. check() goes
 * from the file as a whole to its parts: engine guards, integrity, schema, columns, then rows.
 * Each step relies on the ones before it, and the first failure ends the check with a reason and
 * no rows. rebuild() receives only key, value and type texts, so nothing else of the checked file
 * reaches the new one. tableShape() works on a connection that is already open, so it can be asked
 * apart from check().
 */
#include "store/SaveFileCheck.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlStatement.h"
#include "platform/sql/SqlTransaction.h"
#include "store/StoreCodec.h"

namespace mellowcap {

namespace {

using Step = platform::SqlStatement::Step;

SaveFileCheck::Result refuse(std::string why) {
  SaveFileCheck::Result r;
  r.why = std::move(why);
  return r;
}

// The engine's guards for a file nobody vouches for.
bool harden(platform::SqlConnection& c) {
  sqlite3* db = c.handle();
  if (!db) return false;
  int on = 0;
  // sqlite3_db_config() reports the resulting setting through `on`. Comparing it with the
  // requested value catches a switch that was accepted but did not take effect.
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &on) != SQLITE_OK || on != 1) return false;
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on) != SQLITE_OK || on != 0) return false;
  // With mmap_size at 0 pages are read through ordinary file reads instead of a memory map. Both
  // settings must be in place before the integrity check starts reading pages.
  return c.exec("PRAGMA cell_size_check=ON").ok() && c.exec("PRAGMA mmap_size=0").ok();
}

}  // namespace

bool SaveFileCheck::hasHeader(const std::string& bytes) {
  // The 15 characters and the NUL make 16 bytes. The size is tested first so that memcmp() never
  // reads past a shorter string.
  return bytes.size() >= HEADER_SIZE && std::memcmp(bytes.data(), HEADER, HEADER_SIZE) == 0;
}

std::string SaveFileCheck::createTableSql(const std::string& table) {
  // An identifier cannot be bound as a parameter, so `table` is spliced in and must be a plain
  // table name. The TEXT primary key makes SQLite create the automatic index that check() expects.
  return "CREATE TABLE IF NOT EXISTS " + table + " (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))";
}

SaveFileCheck::TableShape SaveFileCheck::tableShape(platform::SqlConnection& c, const std::string& table) {
  // The shape starts as Unreadable, so the early returns below need to fill in only the status.
  TableShape result;
  // table_info gives cid, name, type, notnull, default, pk.
  platform::SqlStatement columns(c, "SELECT name, type, pk FROM pragma_table_info(:t)");
  if (platform::SqlStatus bound = columns.bind(":t", table); !bound) {
    result.status = bound;
    return result;
  }
  const char* expected[] = {"key", "value", "type"};
  int n = 0;
  for (Step st = columns.step(); st != Step::Done; st = columns.step()) {
    if (st == Step::Error) {
      result.status = columns.status();
      return result;
    }
    if (result.why.empty()) {
      // This test comes first because it keeps expected[n] in range: with key, value, type and a
      // fourth column, the fourth arrives with n = 3 and stops here. Only the first mismatch is
      // kept as the reason, while the loop goes on to the end so that a later read error is still
      // noticed.
      if (n >= 3) {
        result.why = "the save table has other columns";
      } else if (columns.columnText(0) != expected[n] || columns.columnText(1) != "TEXT") {
        result.why = "a wrong column";
      } else if ((columns.columnInt(2) == 1) != (n == 0)) {
        result.why = "a wrong primary key";
      }
    }
    ++n;
  }
  // SQLite returns no rows for a table that does not exist, not an error.
  if (n == 0) {
    result.shape = Shape::Missing;
    return result;
  }
  if (result.why.empty() && n != 3) result.why = "the save table lacks a column";
  result.shape = result.why.empty() ? Shape::Sound : Shape::Foreign;
  return result;
}

SaveFileCheck::Result SaveFileCheck::check(const std::string& path, const std::string& table) {
  platform::SqlConnection c;
  if (platform::SqlStatus s = c.open(path, platform::SqlConnection::Mode::ReadOnly); !s) {
    return refuse("does not open: " + s.describe());
  }
  if (!harden(c)) return refuse("the engine's guards could not be set");

  {
    platform::SqlStatement integrity(c, "PRAGMA integrity_check");
    // A sound database gives the single row "ok"; a damaged one lists its problems instead, so the
    // first row decides.
    if (integrity.step() != Step::Row || integrity.columnText(0) != "ok") return refuse("fails the integrity check");
  }

  // The schema: the save table and its key's own index, nothing else.
  {
    // SQLite names the index itself: for a table called "save" it is "sqlite_autoindex_save_1",
    // and its sql column is NULL. An index made by a CREATE INDEX statement has its text there and
    // is refused.
    const std::string keyIndex = "sqlite_autoindex_" + table + "_1";
    platform::SqlStatement schema(c, "SELECT type, name, tbl_name, sql IS NULL FROM sqlite_master");
    bool sawTable = false;
    for (Step st = schema.step(); st != Step::Done; st = schema.step()) {
      if (st == Step::Error) return refuse("the schema does not read");
      const std::string type = schema.columnText(0), name = schema.columnText(1), owner = schema.columnText(2);
      if (type == "table" && name == table && owner == table) {
        sawTable = true;
      } else if (type == "index" && name == keyIndex && owner == table && schema.columnInt(3) == 1) {
        // the primary key's index, made by the engine
      } else {
        return refuse("unexpected " + type + " in the schema");
      }
    }
    if (!sawTable) return refuse("no save table");
  }
  // The schema proves only that the table exists; its columns are settled before the SELECT below
  // names them.
  if (const TableShape shape = tableShape(c, table); shape.shape != Shape::Sound) {
    return refuse(shape.shape == Shape::Unreadable ? "the save table's columns do not read" : shape.why);
  }

  Result r;
  platform::SqlStatement rows(c, "SELECT key, value, type FROM " + table);
  for (Step st = rows.step(); st != Step::Done; st = rows.step()) {
    if (st == Step::Error) return refuse("the rows do not read: " + rows.status().describe());
    // SQLite allows NULL in a TEXT primary key unless the column is declared NOT NULL, and
    // tableShape() does not look at that, so each row is tested.
    if (rows.columnIsNull(0)) return refuse("a row without a key");
    Row row{rows.columnText(0), rows.columnText(1), rows.columnText(2)};
    if (!StoreCodec::isKnownTag(row.type)) return refuse("an unknown type tag");
    r.rows.push_back(std::move(row));
  }
  // Reached only after the last row, so a table without rows passes with an empty list.
  r.ok = true;
  return r;
}

bool SaveFileCheck::rebuild(const std::string& path, const std::string& table, const std::vector<Row>& rows) {
  // An old file has to go first: CREATE TABLE IF NOT EXISTS would keep its table and the rows in
  // it. That there is often nothing to remove is no error.
  std::remove(path.c_str());
  bool ok = false;
  {
    // The inner scope destroys the statement, the transaction and the connection before the file
    // is removed below or used by the caller.
    platform::SqlConnection c;
    if (c.open(path, platform::SqlConnection::Mode::ReadWriteCreate) && c.exec(createTableSql(table))) {
      platform::SqlTransaction transaction(c);
      platform::SqlStatement insert(c, "INSERT INTO " + table + " (key,value,type) VALUES (:key,:value,:type)");
      // A transaction that did not begin leaves ok false, which skips the loop and leads to the
      // rollback and the removal of the file.
      ok = static_cast<bool>(transaction.status());
      for (size_t i = 0; ok && i < rows.size(); ++i) {
        ok = insert.bind(":key", rows[i].key) && insert.bind(":value", rows[i].value) &&
             insert.bind(":type", rows[i].type) && insert.run();
        insert.reset();
      }
      if (ok) {
        ok = static_cast<bool>(transaction.commit());
      } else {
        transaction.rollback();
      }
    }
  }
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace mellowcap
