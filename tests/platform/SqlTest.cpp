/*
 * Runs the SQL wrapper against real SQLite files: open modes, statements with named parameters,
 * transactions that roll back unless committed, and errors sorted into classes. SqlFaults makes
 * chosen opens or statements fail on demand, so disk errors can be tested without a broken disk.
 * Its state belongs to the whole program and not to a connection, so it has to be reset between
 * tests.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlFaults.h"
#include "platform/sql/SqlStatement.h"
#include "platform/sql/SqlTransaction.h"

using platform::SqlConnection;
using platform::SqlFaults;
using platform::SqlStatement;
using platform::SqlStatus;
using platform::SqlTransaction;
using Mode = platform::SqlConnection::Mode;
using Step = platform::SqlStatement::Step;

namespace {

class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/mellowcap-sql-XXXXXX";
    dir_ = mkdtemp(tmpl);
    path_ = dir_ + "/t.db";
  }
  void TearDown() override {
    // A fault that was set but never used up would otherwise strike a later test.
    SqlFaults::reset();
    std::filesystem::remove_all(dir_);
  }
  // A failing ASSERT returns only from this helper, and the calling test carries on after it.
  void makeTable(SqlConnection& c) {
    ASSERT_TRUE(c.exec("CREATE TABLE IF NOT EXISTS kv (key TEXT NOT NULL PRIMARY KEY, value TEXT)").ok());
  }
  std::string valueOf(SqlConnection& c, const std::string& key) {
    SqlStatement q(c, "SELECT value FROM kv WHERE key = :key");
    EXPECT_TRUE(q.bind(":key", key).ok());
    // The marker tells a missing row from a row whose value is empty.
    std::string out = q.step() == Step::Row ? q.columnText(0) : "<none>";
    q.reset();
    return out;
  }

  std::string dir_;
  std::string path_;
};

TEST_F(SqlTest, RoundTripWithNamedParametersAcrossConnections) {
  SqlConnection w;
  ASSERT_TRUE(w.open(path_, Mode::ReadWriteCreate).ok());
  makeTable(w);
  SqlStatement ins(w, "INSERT INTO kv (key,value) VALUES (:key,:value)");
  // A hostile text is only ever a value.
  const std::string evil = "x'); DROP TABLE kv; --";
  // One prepared statement serves all three rows, so run() must leave it ready to be bound again.
  // The third row uses the hostile text as a key, which covers the lookup as well as the insert.
  for (const auto& [k, v] : {std::pair<std::string, std::string>{"a", "1"}, {"b", evil}, {evil, "\n\t"}}) {
    ASSERT_TRUE(ins.bind(":key", k).ok());
    ASSERT_TRUE(ins.bind(":value", v).ok());
    ASSERT_TRUE(ins.run().ok()) << ins.status().describe();
  }
  // An unknown parameter name is refused with an error instead of being ignored.
  EXPECT_EQ(ins.bind(":nope", std::string("x")).primaryCode(), SQLITE_RANGE);

  SqlConnection r;
  ASSERT_TRUE(r.open(path_, Mode::ReadOnly).ok());
  EXPECT_EQ(valueOf(r, "a"), "1");
  EXPECT_EQ(valueOf(r, "b"), evil);
  EXPECT_EQ(valueOf(r, evil), "\n\t");
  SqlStatement all(r, "SELECT * FROM kv ORDER BY key");
  int rows = 0;
  while (all.step() == Step::Row) {
    ++rows;
    EXPECT_EQ(all.columnIndex("value"), 1);
  }
  EXPECT_EQ(rows, 3);
  // The read-only connection cannot write.
  EXPECT_EQ(r.exec("DELETE FROM kv").errorClass(), SqlStatus::ErrorClass::ReadOnly);
}

TEST_F(SqlTest, TransactionRolledBackLeavesNothing) {
  SqlConnection w;
  ASSERT_TRUE(w.open(path_, Mode::ReadWriteCreate).ok());
  makeTable(w);
  {
    SqlTransaction t(w);
    ASSERT_TRUE(t.status().ok());
    ASSERT_TRUE(w.exec("INSERT INTO kv VALUES ('a','1')").ok());
    EXPECT_TRUE(w.inTransaction());
  }  // no commit
  // The closing brace above did the rollback: the destructor of a transaction that was not
  // committed undoes its work.
  EXPECT_FALSE(w.inTransaction());
  EXPECT_EQ(valueOf(w, "a"), "<none>");
  {
    SqlTransaction t(w);
    ASSERT_TRUE(w.exec("INSERT INTO kv VALUES ('a','2')").ok());
    EXPECT_TRUE(t.commit().ok());
  }
  EXPECT_EQ(valueOf(w, "a"), "2");
}

TEST_F(SqlTest, InjectedStatementFaultsCarryTheirClass) {
  SqlConnection w;
  ASSERT_TRUE(w.open(path_, Mode::ReadWriteCreate).ok());
  makeTable(w);
  struct Case { int code; SqlStatus::ErrorClass cls; };
  // SQLITE_IOERR_WRITE is an extended form of SQLITE_IOERR. Both fall into the Io class, while the
  // status keeps the exact code.
  const Case cases[] = {{SQLITE_IOERR, SqlStatus::ErrorClass::Io}, {SQLITE_IOERR_WRITE, SqlStatus::ErrorClass::Io},
                        {SQLITE_FULL, SqlStatus::ErrorClass::Full}, {SQLITE_CONSTRAINT, SqlStatus::ErrorClass::Constraint}};
  for (const auto& c : cases) {
    // The first insert goes through, the second fails, and the third, after the rollback, finds
    // the fault used up.
    SqlFaults::failStatement("INSERT", c.code, 1, 1);  // the second insert fails once
    SqlTransaction t(w);
    EXPECT_TRUE(w.exec("INSERT INTO kv VALUES ('a','1')").ok());
    SqlStatus s = w.exec("INSERT INTO kv VALUES ('b','1')");
    EXPECT_EQ(s.code, c.code);
    EXPECT_EQ(s.errorClass(), c.cls);
    EXPECT_FALSE(s.message.empty());
    EXPECT_NE(s.describe().find("INSERT"), std::string::npos);
    t.rollback();
    EXPECT_EQ(valueOf(w, "a"), "<none>");
    EXPECT_TRUE(w.exec("INSERT INTO kv VALUES ('c','1')").ok());  // used up
    // Empties the table for the next round, whose insert of 'c' would otherwise break the primary
    // key.
    ASSERT_TRUE(w.exec("DELETE FROM kv").ok());
  }
}

TEST_F(SqlTest, FailedCommitLeavesNoTransactionOpen) {
  SqlConnection w;
  ASSERT_TRUE(w.open(path_, Mode::ReadWriteCreate).ok());
  makeTable(w);
  SqlFaults::failStatement("COMMIT", SQLITE_FULL, 1);
  SqlTransaction t(w);
  ASSERT_TRUE(w.exec("INSERT INTO kv VALUES ('a','1')").ok());
  EXPECT_EQ(t.commit().errorClass(), SqlStatus::ErrorClass::Full);
  // The transaction object is still alive here, so it was the failed commit itself, not the
  // destructor, that ended the transaction.
  EXPECT_FALSE(w.inTransaction());
  EXPECT_EQ(valueOf(w, "a"), "<none>");
}

TEST_F(SqlTest, InjectedOpenFailureAndCounting) {
  // This fault waits for a read-only open, while the next one applies to either kind. The first
  // read-write open uses up the general fault and the second succeeds; then the first read-only
  // open meets this one and the second succeeds.
  SqlFaults::failOpen("/t.db", SQLITE_CANTOPEN, 1, SqlFaults::OpenKind::ReadOnly);
  SqlFaults::failOpen("/t.db", SQLITE_CANTOPEN, 1);
  SqlConnection w;
  SqlStatus s = w.open(path_, Mode::ReadWriteCreate);
  EXPECT_EQ(s.errorClass(), SqlStatus::ErrorClass::CantOpen);
  EXPECT_FALSE(w.isOpen());
  EXPECT_FALSE(std::filesystem::exists(path_));
  ASSERT_TRUE(w.open(path_, Mode::ReadWriteCreate).ok());  // used up
  makeTable(w);
  SqlConnection r;
  EXPECT_EQ(r.open(path_, Mode::ReadOnly).errorClass(), SqlStatus::ErrorClass::CantOpen);
  EXPECT_TRUE(r.open(path_, Mode::ReadOnly).ok());
  // Also sets the statement count back to zero, so the two SELECTs below are the only ones
  // counted.
  SqlFaults::reset();
  EXPECT_EQ(SqlFaults::statementsRun(), 0u);
  w.exec("SELECT 1");
  w.exec("SELECT 2");
  EXPECT_EQ(SqlFaults::statementsRun(), 2u);
}

TEST_F(SqlTest, GarbageAndMissingFilesFailToOpen) {
  {
    std::ofstream f(path_, std::ios::binary);
    // SQLite looks at a file's header only when it first reads from it, so open() must do some
    // reading to report this at once. A page full of 'g' has no valid header.
    f << std::string(4096, 'g');
  }
  SqlConnection c;
  SqlStatus s = c.open(path_, Mode::ReadWriteCreate);
  EXPECT_EQ(s.errorClass(), SqlStatus::ErrorClass::NotADatabase) << s.describe();
  EXPECT_FALSE(c.isOpen());
  EXPECT_FALSE(c.open(path_, Mode::ReadOnly).ok());
  EXPECT_EQ(c.open(dir_ + "/missing.db", Mode::ReadOnly).errorClass(), SqlStatus::ErrorClass::CantOpen);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/missing.db"));
}

TEST_F(SqlTest, CloseLetsGoOfTheFileAndStatementsPrepareAgain) {
  SqlConnection w;
  ASSERT_TRUE(w.open(path_, Mode::ReadWriteCreate).ok());
  makeTable(w);
  SqlStatement ins(w, "INSERT INTO kv (key,value) VALUES (:key,'1')");
  ASSERT_TRUE(ins.bind(":key", std::string("a")).ok());
  ASSERT_TRUE(ins.run().ok());
  w.close();
  // The statement outlives the connection's file: it fails while nothing is open and is prepared
  // afresh once the connection is open again.
  EXPECT_FALSE(ins.run().ok());  // no connection
  // Another file in its place is what the next open sees.
  std::filesystem::remove(path_);
  ASSERT_TRUE(w.open(path_, Mode::ReadWriteCreate).ok());
  makeTable(w);
  ASSERT_TRUE(ins.bind(":key", std::string("b")).ok());
  ASSERT_TRUE(ins.run().ok()) << ins.status().describe();
  // The old row is missing, so the statement wrote to the new file and not to the one removed.
  EXPECT_EQ(valueOf(w, "a"), "<none>");
  EXPECT_EQ(valueOf(w, "b"), "1");
}

TEST_F(SqlTest, WritesUseTheRollbackJournal) {
  SqlConnection w;
  ASSERT_TRUE(w.open(path_, Mode::ReadWriteCreate).ok());
  SqlStatement q(w, "PRAGMA journal_mode");
  ASSERT_EQ(q.step(), Step::Row);
  // In "delete" mode SQLite removes the journal file when a transaction ends, so committed data is
  // in the database file itself and not in a separate write-ahead log.
  EXPECT_EQ(q.columnText(0), "delete");
}

}  // namespace
