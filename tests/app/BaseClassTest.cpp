/*
 * Checks BaseClass's store helpers, activity flags and log calls, then the event names and page
 * openers of SysUtil. Tests that need the store or the application object start an AppRig of their
 * own; the others run without one.
 */
#include <gtest/gtest.h>

#include "app/SysUtil.h"
#include "platform/io/BrowserOpener.h"
#include "platform/io/Log.h"
#include "services/BaseClass.h"
#include "services/MyAnalytics.h"
#include "store/MySqlLite.h"
#include "tests/support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;

TEST(BaseClassTest, StoreHelpersGiveTheDefaultOnlyWhenTheKeyHoldsNothing) {
  AppRig rig;
  rig.start();
  auto& data = rig.main->so->data;
  data.set("empty", Value(""));
  data.set("zero", Value(0));
  // A key that holds a null value counts as holding nothing, just like a missing key, while "" and
  // 0 are real values and win over the default.
  data.set("null", Value());
  EXPECT_EQ(BaseClass::getFromDB("missing", Value("d")).toString(), "d");
  EXPECT_EQ(BaseClass::getFromDB("null", Value("d")).toString(), "d");
  EXPECT_EQ(BaseClass::getFromDB("empty", Value("d")).toString(), "");
  EXPECT_EQ(BaseClass::getFromDB("zero", Value("d")).toString(), "0");

  BaseClass::setForDB("kept", Value(7), true);
  // The removal is not flushed, so the file still holds the 7 that the last check reads back.
  rig.main->so->data.remove("kept");
  EXPECT_EQ(BaseClass::getFromDB("kept", Value(0)).toInt(), 0);
  // It was flushed: a fresh store over the same file reads it back.
  MySqlLite::resetForTest();
  EXPECT_EQ(MySqlLite::getLocal("ruvo")->data.get("kept").toInt(), 7);
}

TEST(BaseClassTest, ActivityAndDebugSwitch) {
  BaseClass service("Service", false);
  EXPECT_TRUE(service.isActive);
  EXPECT_TRUE(service.isEnabledDebugLog);  // whatever the argument
  EXPECT_TRUE(service.isSupportedPlatform);
  service.onDeactivate();
  EXPECT_FALSE(service.isActive);
  service.onActivate();
  EXPECT_TRUE(service.isActive);
  service.setDebugLogDisabled();
  EXPECT_FALSE(service.isEnabledDebugLog);
}

TEST(BaseClassTest, LogSinksProduceNoOutputInTheGame) {
  std::vector<std::string> seen;
  // The sink is global and the lambda refers to the local vector, so the previous sink has to be
  // put back before the test ends.
  platform::LogSink previous =
      platform::setLogSink([&](platform::LogLevel, std::string_view, std::string_view m) { seen.emplace_back(m); });
  BaseClass::logInfo("X", "info");
  BaseClass::logWarning("X", "warning");
  BaseClass::logError("X", "error");
  platform::setLogSink(previous);
  EXPECT_TRUE(seen.empty());
}

TEST(SysUtilTest, EventNames) {
  // Numbers are padded with zeros to at least the given digits: 5 with 3 digits gives 005, while
  // 1234 keeps all four. With -1 both the dash and the number are left off, but 0 is still
  // printed.
  struct Case {
    const char* name;
    int number;
    int digits;
    const char* expected;
  } cases[] = {
      {"KinokoRank", 5, 3, "KinokoRank-005"},  {"KinokoRank", 150, 3, "KinokoRank-150"},
      {"KinokoRank", 1234, 3, "KinokoRank-1234"}, {"KinokoRank", -1, 3, "KinokoRank"},
      {"Tutorial", 7, 1, "Tutorial-7"},        {"Rank", 0, 2, "Rank-00"},
  };
  for (const Case& c : cases) EXPECT_EQ(SysUtil::eventName(c.name, c.number, c.digits), c.expected);
  EXPECT_EQ(MyAnalytics::logName("IS-new_kinoko_show"), "IS-new-kinoko-show");
}

TEST(SysUtilTest, PagesOpenInTheBrowser) {
  AppRig rig;
  rig.start();
  // Requests recorded up to here are dropped, so the count and the indices below refer to these
  // four calls alone.
  platform::BrowserOpener::current().reset();
  SysUtil::openPrivacyPolicy();
  SysUtil::openTermsOfUse();
  SysUtil::openInstagramFriend();
  SysUtil::openReview();
  const auto& requests = platform::BrowserOpener::current().requests();
  // The assertion ends the test on a wrong count, before the list is indexed.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0], rig.main->privacyPolicyUrl);
  EXPECT_EQ(requests[1], rig.main->termsOfUseUrl);
  EXPECT_EQ(requests[2], rig.main->instagramUrl);
  EXPECT_EQ(requests[3], SysUtil::storeRedirectUrl());
}

}  // namespace
}  // namespace mellowcap
