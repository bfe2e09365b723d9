/*
 * Checks a store that keeps values in named files: writing, appending, reading back, deleting, and
 * turning down names and contents that do not fit. The fixture gives each test a temporary root
 * and makes it the current Files, so MyFile works in its data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/MyFile.h"
#include "platform/io/Files.h"

namespace mellowcap {
namespace {

class MyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mellowcap-myfile-XXXXXX";
    root_ = mkdtemp(pattern);
    std::filesystem::create_directories(root_ + "/data");
    platform::Files::setCurrent(std::make_shared<platform::Files>(root_ + "/app", root_ + "/data"));
  }
  void TearDown() override {
    // Taken out before the folder is deleted, so that the current Files does not name a path that
    // is gone.
    platform::Files::setCurrent(nullptr);
    std::filesystem::remove_all(root_);
  }
  std::string root_;
};

TEST_F(MyFileTest, WritesReadsAppendsAndDeletes) {
  MyFile file("snapshot.dat");
  EXPECT_FALSE(file.exists());
  EXPECT_FALSE(file.read());
  file._delete();  // nothing there: nothing happens

  const Value first(VVI{{1, 2}, {3}});
  ASSERT_TRUE(file.write_new(first));
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.fileUrl(), root_ + "/data/snapshot.dat");
  auto back = file.read();
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->deepEquals(first));

  // A second value goes after the first; a read still gives the first.
  ASSERT_TRUE(file.write_append(Value("second")));
  back = file.read();
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->deepEquals(first));
  // write_new starts the file again.
  ASSERT_TRUE(file.write_new(Value(7)));
  EXPECT_TRUE(file.read()->deepEquals(Value(7)));

  file._delete();
  EXPECT_FALSE(file.exists());
  EXPECT_FALSE(file.read());
}

TEST_F(MyFileTest, NamesOutsideTheStorageFolderAreRefused) {
  // "../escape.dat" would land in root_, beside data, which is where the last check looks. A
  // subfolder, an absolute path and an empty name are refused too, and the calls report it by
  // returning false or nothing.
  for (const char* name : {"../escape.dat", "/tmp/escape.dat", "sub/escape.dat", ""}) {
    MyFile file(name);
    EXPECT_FALSE(file.write_new(Value(1))) << name;
    EXPECT_FALSE(file.write_append(Value(1))) << name;
    EXPECT_FALSE(file.exists()) << name;
    EXPECT_FALSE(file.read()) << name;
    file._delete();
  }
  EXPECT_FALSE(std::filesystem::exists(root_ + "/escape.dat"));
}

TEST_F(MyFileTest, AFileThatIsNoValueReadsAsNothing) {
  std::ofstream(root_ + "/data/broken.dat") << "not a value";
  MyFile file("broken.dat");
  EXPECT_TRUE(file.exists());
  // Existing does not mean readable, so callers have to test what read() returns.
  EXPECT_FALSE(file.read());
}

}  // namespace
}  // namespace mellowcap
