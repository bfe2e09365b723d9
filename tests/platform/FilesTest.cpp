/*
 * Checks file access that is limited to a few folders, each file being addressed by a folder and a
 * plain name. Failures come back as a FileError, alone or beside a value. The fixture gives each
 * test a temporary tree of its own; the remaining tests cover the file lock, the quoting of text
 * for the log, the default folders and the shared current instance.
 */
#include "platform/io/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/FileLock.h"
#include "platform/io/Log.h"

using platform::FileError;
using platform::FileLock;
using platform::logExcerpt;
using platform::Files;
using Folder = platform::Files::Folder;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/mellowcap-files-XXXXXX";
    root_ = mkdtemp(tmpl);
    std::filesystem::create_directories(root_ + "/app/textfile");
    // The storage folder is not created here, so the tests can see that refused names leave it
    // missing and that the first write makes it.
    files_ = std::make_unique<Files>(root_ + "/app", root_ + "/data/deeper");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string root_;
  std::unique_ptr<Files> files_;
};

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefusedAndLogged) {
  std::vector<std::string> warnings;
  // setLogSink returns the sink it replaces. That one is put back after the loop, because this one
  // refers to a local vector.
  auto previous = platform::setLogSink([&](platform::LogLevel level, std::string_view, std::string_view m) {
    if (level == platform::LogLevel::Warning) warnings.emplace_back(m);
  });
  // The last name is given its length of 3 to keep the zero byte, as a plain literal would end
  // after "a". Even "x..y" is refused, though it does not lead out of the folder.
  const std::string bad[] = {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "x..y", std::string("a\0b", 3)};
  for (const auto& name : bad) {
    EXPECT_EQ(files_->writeBytes(Folder::Storage, name, "x"), FileError::BadName) << name;
    EXPECT_EQ(files_->readBytes(Folder::Storage, name).error, FileError::BadName) << name;
    // No file "ok" exists either, so getting BadName and not NotFound shows that the target name
    // is judged before the source is looked for.
    EXPECT_EQ(files_->copy(Folder::Storage, "ok", Folder::Storage, name), FileError::BadName) << name;
    EXPECT_FALSE(files_->exists(Folder::Application, name)) << name;
  }
  platform::setLogSink(previous);
  // Each name goes through several operations, so this asks for at least one warning per name and
  // not an exact number.
  EXPECT_GE(warnings.size(), std::size(bad));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/data/deeper"));  // nothing was written anywhere
}

TEST_F(FilesTest, WriteReadCopyRemove) {
  // The explicit length of 7 keeps the zero byte in the middle, which must survive writing,
  // copying and reading.
  EXPECT_EQ(files_->writeBytes(Folder::Storage, "a.db", std::string("bin\0ary", 7)), FileError::None);
  EXPECT_TRUE(files_->exists(Folder::Storage, "a.db"));
  EXPECT_EQ(files_->size(Folder::Storage, "a.db").value, 7u);
  EXPECT_EQ(files_->readBytes(Folder::Storage, "a.db").value, std::string("bin\0ary", 7));

  // The target starts with 16 bytes and the source has 7, so any rest of the old content would
  // show after the copy.
  EXPECT_EQ(files_->writeBytes(Folder::Storage, "b.db", "older and longer"), FileError::None);
  EXPECT_EQ(files_->copy(Folder::Storage, "a.db", Folder::Storage, "b.db"), FileError::None);
  EXPECT_EQ(files_->readBytes(Folder::Storage, "b.db").value, std::string("bin\0ary", 7));
  // No partial file may be left beside the finished copy.
  EXPECT_FALSE(std::filesystem::exists(root_ + "/data/deeper/b.db.part"));

  EXPECT_EQ(files_->copy(Folder::Storage, "missing", Folder::Storage, "c.db"), FileError::NotFound);
  // A copy that fails for want of its source must not leave an empty target behind.
  EXPECT_FALSE(files_->exists(Folder::Storage, "c.db"));
  EXPECT_EQ(files_->remove(Folder::Storage, "a.db"), FileError::None);
  EXPECT_EQ(files_->remove(Folder::Storage, "a.db"), FileError::NotFound);
  EXPECT_EQ(files_->size(Folder::Storage, "a.db").error, FileError::NotFound);
  EXPECT_EQ(files_->readBytes(Folder::Storage, "a.db").error, FileError::NotFound);
}

TEST_F(FilesTest, FoldersAreKeptApart) {
  ASSERT_EQ(files_->writeBytes(Folder::TextFiles, "mapData.txt", "1\t2\n"), FileError::None);
  EXPECT_TRUE(std::filesystem::exists(root_ + "/app/textfile/mapData.txt"));
  EXPECT_FALSE(files_->exists(Folder::Storage, "mapData.txt"));
  EXPECT_EQ(files_->copy(Folder::TextFiles, "mapData.txt", Folder::Storage, "copy.txt"), FileError::None);
  EXPECT_EQ(files_->readBytes(Folder::Storage, "copy.txt").value, "1\t2\n");
  EXPECT_EQ(files_->path(Folder::Application, "x.db").value, root_ + "/app/x.db");
}

TEST_F(FilesTest, ModificationTimeCanBeSetAndRead) {
  ASSERT_EQ(files_->writeBytes(Folder::Storage, "a", "x"), FileError::None);
  const int64_t when = 1767225600123;  // 2026-01-01 00:00:00.123 UTC
  EXPECT_EQ(files_->setModificationTime(Folder::Storage, "a", when), FileError::None);
  // The 123 milliseconds must come back too, so a time cut to whole seconds would fail here.
  EXPECT_EQ(files_->modificationTime(Folder::Storage, "a").value, when);
  EXPECT_EQ(files_->setModificationTime(Folder::Storage, "nope", when), FileError::NotFound);
}

TEST_F(FilesTest, FreeSpaceIsRealUnlessOverridden) {
  EXPECT_GT(files_->freeSpace(Folder::Storage), 0u);  // folder not made yet: its parent's volume
  files_->setFreeSpaceOverride(49'999'999);
  EXPECT_EQ(files_->freeSpace(Folder::Storage), 49'999'999u);
  // An empty optional removes the override, and the real figure is reported again.
  files_->setFreeSpaceOverride(std::nullopt);
  EXPECT_GT(files_->freeSpace(Folder::Storage), 0u);
}

TEST_F(FilesTest, RenameReplacesWithinTheFolderAndWritableTellsAFolderApart) {
  EXPECT_FALSE(files_->writable(Folder::Storage));  // not made yet
  ASSERT_EQ(files_->writeBytes(Folder::Storage, "a.db", "first"), FileError::None);
  ASSERT_EQ(files_->writeBytes(Folder::Storage, "b.db", "second"), FileError::None);
  EXPECT_TRUE(files_->writable(Folder::Storage));
  EXPECT_EQ(files_->rename(Folder::Storage, "a.db", "b.db"), FileError::None);
  EXPECT_FALSE(files_->exists(Folder::Storage, "a.db"));
  // The existing target was replaced: it now holds the content of a.db.
  EXPECT_EQ(files_->readBytes(Folder::Storage, "b.db").value, "first");
  EXPECT_EQ(files_->rename(Folder::Storage, "a.db", "c.db"), FileError::NotFound);
  // The new name is checked by the same rule as the old one.
  EXPECT_EQ(files_->rename(Folder::Storage, "b.db", "../b.db"), FileError::BadName);
}

// One holder at a time, in this process or another; letting go makes it free again.
TEST_F(FilesTest, AFileLockHasOneHolder) {
  const std::string path = root_ + "/app/save.lock";
  FileLock first, second;
  EXPECT_EQ(first.acquire(path), FileLock::Result::Acquired);
  EXPECT_EQ(second.acquire(path), FileLock::Result::HeldElsewhere);
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_EQ(second.acquire(path), FileLock::Result::Acquired);
  // first was released above and holds nothing, so this result comes from the missing folder and
  // is told apart from a lock held by another.
  EXPECT_EQ(first.acquire(root_ + "/no/such/folder/save.lock"), FileLock::Result::Failed);
}

TEST(LogExcerptTest, QuotesShortensAndEscapes) {
  EXPECT_EQ(logExcerpt("plain"), "\"plain\"");
  EXPECT_EQ(logExcerpt("a\"b\\c\n\x1b"), "\"a\\\"b\\\\c\\x0a\\x1b\"");
  // When text is cut, its full length in bytes follows the quotes.
  EXPECT_EQ(logExcerpt(std::string(100, 'x'), 4), "\"xxxx\" (100 bytes)");
  // Whole characters count as one and are never cut; broken bytes are escaped.
  EXPECT_EQ(logExcerpt("\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86", 2), "\"\xe3\x81\x82\xe3\x81\x84\" (9 bytes)");
  // These are two bytes of a three-byte character, so each is written as an escape.
  EXPECT_EQ(logExcerpt("\xe3\x81"), "\"\\xe3\\x81\"");
}

TEST(FilesDefaultsTest, FoldersFromEnvironmentAndCurrentInstance) {
  const char* app = std::getenv("MELLOWCAP_APP_DIR");
  if (app) {
    EXPECT_EQ(Files::defaultApplicationDir(), app);
  }
  // Copied into a string because the setenv below may invalidate the pointer that getenv returned.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Files::defaultStorageDir(), "/tmp/xdg-test/mellowcap");
  if (oldXdg.empty()) {
    unsetenv("XDG_DATA_HOME");
  } else {
    setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  }
  EXPECT_EQ(Files::current(), nullptr);
  auto f = std::make_shared<Files>("/a", "/b/");
  Files::setCurrent(f);
  EXPECT_EQ(Files::current(), f);
  // The trailing slash of "/b/" is dropped from the stored path.
  EXPECT_EQ(Files::current()->folderPath(Folder::Storage), "/b");
  // Leaves no current instance behind, the state this test itself expects at its start.
  Files::setCurrent(nullptr);
}

}  // namespace
