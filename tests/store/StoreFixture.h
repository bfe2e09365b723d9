#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlFaults.h"
#include "platform/sql/SqlStatement.h"
#include "store/MySqlLite.h"
#include "store/OneSQL.h"

namespace mellowcap::testing {

// A temporary application folder (with a master database) and storage folder, and a store
// that can be "restarted" (made anew over the same files).
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/mellowcap-store-XXXXXX";
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root + "/app");
    std::filesystem::create_directories(root + "/data");
    files = std::make_shared<platform::Files>(root + "/app", root + "/data");
    files->setFreeSpaceOverride(8'000'000'000ULL);
    writeMaster();
    // The layer's warnings are expected here; keep them for a look instead of the console.
    previousSink = platform::setLogSink([this](platform::LogLevel, std::string_view tag, std::string_view text) {
      logged += std::string(tag) + ": " + std::string(text) + "\n";
    });
  }
  void TearDown() override {
    store.reset();
    layer.reset();
    platform::SqlFaults::reset();
    platform::setLogSink(previousSink);
    if (HasFailure()) std::cerr << logged;
    std::filesystem::remove_all(root);
  }

  void writeMaster() {
    platform::SqlConnection c;
    ASSERT_TRUE(c.open(root + "/app/ruvoDB_Master.db", platform::SqlConnection::Mode::ReadWriteCreate).ok());
    ASSERT_TRUE(c.exec("CREATE TABLE IF NOT EXISTS etc_data_ruvo (key  TEXT NOT NULL, value  TEXT, type  TEXT, "
                       "PRIMARY KEY (key ASC))")
                    .ok());
  }

  // Closes the present store (if any) and opens it again over the same files.
  MySqlLite& start() {
    store.reset();
    layer.reset();
    layer = std::make_shared<OneSQL>(files, "ruvo");
    store = std::make_unique<MySqlLite>(layer, "ruvo");
    return *store;
  }
  void stop() {
    store.reset();
    layer.reset();
  }

  std::string dbPath() const { return root + "/data/ruvoDB.db"; }
  std::string backupPath() const { return root + "/data/ruvoDB_BACKUP.db"; }

  // A row as stored, read straight from the database file: (type, value), or ("<none>", "").
  std::pair<std::string, std::string> rawRow(const std::string& key, const std::string& path = {}) {
    platform::SqlConnection c;
    if (!c.open(path.empty() ? dbPath() : path, platform::SqlConnection::Mode::ReadOnly)) return {"<no db>", ""};
    platform::SqlStatement q(c, "SELECT type, value FROM etc_data_ruvo WHERE key = :key");
    q.bind(":key", key);
    if (q.step() != platform::SqlStatement::Step::Row) return {"<none>", ""};
    return {q.columnText(0), q.columnText(1)};
  }
  int rawRowCount(const std::string& path = {}) {
    platform::SqlConnection c;
    if (!c.open(path.empty() ? dbPath() : path, platform::SqlConnection::Mode::ReadOnly)) return -1;
    platform::SqlStatement q(c, "SELECT count(*) FROM etc_data_ruvo");
    return q.step() == platform::SqlStatement::Step::Row ? static_cast<int>(q.columnInt(0)) : -1;
  }
  void rawExec(const std::string& sql) {
    platform::SqlConnection c;
    ASSERT_TRUE(c.open(dbPath(), platform::SqlConnection::Mode::ReadWriteCreate).ok());
    ASSERT_TRUE(c.exec(sql).ok()) << sql;
  }
  // Makes the database strictly older or newer than the backup.
  void setAges(int64_t databaseMs, int64_t backupMs) {
    using Folder = platform::Files::Folder;
    ASSERT_EQ(files->setModificationTime(Folder::Storage, "ruvoDB.db", databaseMs), platform::FileError::None);
    ASSERT_EQ(files->setModificationTime(Folder::Storage, "ruvoDB_BACKUP.db", backupMs), platform::FileError::None);
  }

  std::string root;
  std::shared_ptr<platform::Files> files;
  std::shared_ptr<OneSQL> layer;
  std::unique_ptr<MySqlLite> store;
  platform::LogSink previousSink;
  std::string logged;
};

}  // namespace mellowcap::testing
