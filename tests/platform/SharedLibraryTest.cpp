/*
 * Loads a shared library at run time from a list of candidate names and binds its functions by
 * name into typed pointers. zlib serves as the known library because the test also calls it
 * directly and can compare the two answers.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "platform/io/SharedLibrary.h"

namespace platform {
namespace {

TEST(SharedLibrary, OpensTheFirstNameThatLoadsAndBindsItsFunctions) {
  SharedLibrary zlib({"libmellowcap-none.so.9", "libz.so.1"});
  ASSERT_TRUE(zlib.isOpen()) << zlib.error();
  decltype(&zlibVersion) version = nullptr;
  ASSERT_TRUE(zlib.bind(version, "zlibVersion"));
  EXPECT_EQ(std::string(version()), std::string(zlibVersion()));

  // Starts from a working pointer, so the null check below shows that a failed bind clears it.
  decltype(&zlibVersion) missing = version;
  EXPECT_FALSE(zlib.bind(missing, "mellowcapNoSuchCall"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(zlib.error().find("mellowcapNoSuchCall"), std::string::npos);
}

TEST(SharedLibrary, ALibraryThatDoesNotLoadSaysWhyAndBindsNothing) {
  SharedLibrary none({"libmellowcap-none.so.9", "libmellowcap-none.so.8"});
  EXPECT_FALSE(none.isOpen());
  EXPECT_NE(none.error().find("libmellowcap-none.so.9"), std::string::npos);
  EXPECT_NE(none.error().find("libmellowcap-none.so.8"), std::string::npos);
  decltype(&zlibVersion) version = nullptr;
  EXPECT_FALSE(none.bind(version, "zlibVersion"));
  EXPECT_EQ(version, nullptr);
}

}  // namespace
}  // namespace platform
