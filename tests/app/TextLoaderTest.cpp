/*
 * Checks that text files load asynchronously and come out normalised. Creating a TextLoader, or
 * calling addFile on a TextManager, only starts a load; the text appears when the frame loop is
 * pumped, and until then it reads as empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TablesTestFolder.h"
#include "app/TextLoader.h"
#include "app/TextManager.h"
#include "platform/io/Log.h"

using mellowcap::TextLoader;
using mellowcap::TextManager;

using TextLoaderTest = TablesTestFolder;

TEST_F(TextLoaderTest, LoadsCompleteInLaterEventsInTheOrderTheyStarted) {
  writeDataFile("a.txt", "A");
  writeDataFile("b.txt", "B");
  TextManager manager;
  std::vector<std::string> seen;
  manager.addFile("a.txt");
  // Queued between the two loads, this callback runs after the first completes and before the
  // second, so it sees "A" and an empty text for b.txt.
  loop_.post([&] { seen.push_back("a:" + manager.getLoadText("a.txt") + " b:" + manager.getLoadText("b.txt")); });
  manager.addFile("b.txt");
  EXPECT_EQ(manager.getLoadText("a.txt"), "");  // nothing completes inside addFile
  loop_.pump();
  EXPECT_EQ(seen, std::vector<std::string>{"a:A b:"});
  EXPECT_EQ(manager.getLoadText("b.txt"), "B");
  EXPECT_EQ(manager.getLoadText("never-added.txt"), "");
}

TEST_F(TextLoaderTest, LineEndsBecomeCrAndTheEndsAreTrimmed) {
  writeDataFile("t.txt", "\xEF\xBB\xBFh\r\n a\tb \nc\rd\r\n\r\n  \n");
  TextLoader loader("t.txt");
  EXPECT_FALSE(loader.isLoaded());
  loop_.pump();
  ASSERT_TRUE(loader.isLoaded());
  // Only the two ends of the whole text are trimmed: the blanks beside the inner line ends stay.
  EXPECT_EQ(loader.getText(), "\xEF\xBB\xBFh\r a\tb \rc\rd");
  loader.clearText();
  EXPECT_EQ(loader.getText(), "");
}

TEST_F(TextLoaderTest, AFileThatCannotBeReadNeverLoads) {
  std::vector<std::string> warnings;
  auto previous = platform::setLogSink([&](platform::LogLevel level, std::string_view, std::string_view m) {
    if (level == platform::LogLevel::Warning) warnings.emplace_back(m);
  });
  TextLoader missing("missing.txt");
  TextLoader outside("../secret.txt");
  loop_.pump();
  // The sink refers to the local list of warnings, so it is put back before an assertion can leave
  // the test early.
  platform::setLogSink(previous);
  EXPECT_FALSE(missing.isLoaded());
  EXPECT_FALSE(outside.isLoaded());
  EXPECT_EQ(missing.getText(), "");
  ASSERT_GE(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("missing.txt"), std::string::npos);
}

TEST_F(TextLoaderTest, ALoaderGoneBeforeItsLoadCompletesIsLeftAlone) {
  writeDataFile("a.txt", "first");
  TextManager manager;
  manager.addFile("a.txt");
  { TextLoader dropped("a.txt"); }
  manager.addFile("a.txt");  // a fresh load in place of the pending one
  // Written after addFile, yet this is the text expected: the file is read during the pump, not
  // when the load is requested.
  writeDataFile("a.txt", "second");
  loop_.pump();
  EXPECT_EQ(manager.getLoadText("a.txt"), "second");
  manager.clearAllText();
  EXPECT_EQ(manager.getLoadText("a.txt"), "");
}
