#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ExtensionStandIn.h"
#include "platform/io/DeviceProfile.h"
#include "services/Max.h"

namespace mellowcap {
namespace {

// One text to parse and the three fields expected from it; a key that the text lacks is expected
// as an empty string.
struct ParseCase {
  const char* level;
  const char* unit;
  const char* network;
  const char* errorMessage;
};

TEST(MaxParser, EventTextsGiveTheirFields) {
  const ParseCase cases[] = {
      // Plain list, keys in any order.
      {"AdUnitID:u1,AdNetworkName:net,ErrorMessage:boom", "u1", "net", "boom"},
      {"ErrorMessage:boom,AdUnitID:u1", "u1", "", "boom"},
      // Blanks around a comma go; a blank after a colon stays in the value.
      {"AdUnitID:u1 , AdNetworkName:net", "u1", "net", ""},
      {"AdUnitID: u1,AdNetworkName:net", " u1", "net", ""},
      // An error message with a comma keeps its part before it.
      {"AdUnitID:u1,ErrorMessage:no fill, try later", "u1", "", "no fill"},
      // Doubled, leading and trailing commas leave empty pieces that match nothing.
      {",,AdUnitID:u1,,,AdNetworkName:net,", "u1", "net", ""},
      // Text before a key stays in front of the value.
      {"xAdUnitID:u1", "xu1", "", ""},
      // A key with nothing after it, a missing key, an empty text.
      {"AdUnitID:,AdNetworkName:net", "", "net", ""},
      {"", "", "", ""},
      // The later piece with the same key wins.
      {"AdUnitID:u1,AdUnitID:u2", "u2", "", ""},
      // Blanks not touching a comma stay.
      {"ErrorMessage:two words", "", "", "two words"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.level);
    const auto event = Max::convertEvent({"didLoad", c.level});
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->type(), "didLoad");
    EXPECT_EQ(event->adUnitID(), c.unit);
    EXPECT_EQ(event->adNetworkName(), c.network);
    EXPECT_EQ(event->errorMessage(), c.errorMessage);
  }
}

TEST(MaxParser, AllSixKeysAndACodelessEvent) {
  const auto event = Max::convertEvent(
      {"didFailToLoad", "AdUnitID:a,AdNetworkName:b,Placement:c,CreativeId:d,ErrorCode:-5001,ErrorMessage:f"});
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->placement(), "c");
  EXPECT_EQ(event->creativeId(), "d");
  EXPECT_EQ(event->errorCode(), "-5001");
  EXPECT_FALSE(event->bubbles());
  EXPECT_FALSE(event->cancelable());
  // A good text does not make up for an empty code: the result is null, not an event without a
  // type.
  EXPECT_EQ(Max::convertEvent({"", "AdUnitID:a"}), nullptr);
}

class MaxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    standIn_ = std::make_shared<platform::ExtensionStandIn>("jp.quillfen.Max");
    platform::ExtensionRegistry::current().install(standIn_);
  }
  void TearDown() override {
    platform::ExtensionRegistry::current().reset();
    platform::DeviceProfile::reset();
  }

  platform::VirtualClock clock_;
  platform::FrameLoop loop_{clock_};
  std::shared_ptr<platform::ExtensionStandIn> standIn_;
};

TEST_F(MaxTest, OffThePhonesEveryCallIsIgnored) {
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::desktop());
  Max max;
  EXPECT_FALSE(Max::isSupported());
  EXPECT_FALSE(max.hasContext());
  EXPECT_FALSE(max.isReadyInterstitialAd());
  EXPECT_FALSE(max.showRewardedAd());
  max.createBanner("b", MaxAdViewPosition::BOTTOM_CENTER);
  EXPECT_TRUE(standIn_->calls().empty());
}

TEST_F(MaxTest, CallsCarryTheirArgumentsAndEventsReachTheirListeners) {
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::android());
  Max max;
  ASSERT_TRUE(max.hasContext());
  max.createBanner("bn", MaxAdViewPosition::BOTTOM_CENTER);
  max.showMRec("mr", 412.5, 540, 1200);
  ASSERT_EQ(standIn_->calls().size(), 2u);
  EXPECT_EQ(standIn_->calls()[0].name, "QLFMaxCreateBanner");
  EXPECT_EQ(standIn_->calls()[0].args[1], platform::ExtensionValue(std::string("bottom_center")));
  // Argument types count as well as values: 412.5 arrives as a double, the whole numbers 540 and
  // 1200 as int64_t.
  const std::vector<platform::ExtensionValue> mrec = {std::string("mr"), 412.5, int64_t{540}, int64_t{1200}};
  EXPECT_EQ(standIn_->calls()[1].args, mrec);

  // A missing or non-Boolean answer counts false.
  standIn_->queueOutcome("QLFMaxIsReadyRewardedAd", {platform::ExtensionResult::success(true), {}, 0, {}});
  standIn_->queueOutcome("QLFMaxIsReadyRewardedAd", {platform::ExtensionResult::success(int64_t{1}), {}, 0, {}});
  // Three calls meet two queued answers: the first takes true, the second takes the integer 1,
  // which is not a Boolean, and the third finds the queue empty.
  EXPECT_TRUE(max.isReadyRewardedAd());
  EXPECT_FALSE(max.isReadyRewardedAd());
  EXPECT_FALSE(max.isReadyRewardedAd());

  // The listeners hold heard by reference, and it is destroyed before max, so dispose has to
  // silence them before the test ends.
  std::vector<std::string> heard;
  max.addEventListener("didLoad", this, [&](const MaxEvent& e) { heard.push_back("load " + e.adUnitID()); });
  max.addEventListener("didHide", this, [&](const MaxEvent& e) { heard.push_back("hide " + e.adUnitID()); });
  // Two of these four events are heard: didUnknown has no listener and the empty code makes no
  // event, so u2 and u3 leave no trace.
  standIn_->emitStatus({"didLoad", "AdUnitID:u1"});
  standIn_->emitStatus({"didUnknown", "AdUnitID:u2"});
  standIn_->emitStatus({"", "AdUnitID:u3"});
  standIn_->emitStatus({"didHide", "AdUnitID:u4"});
  loop_.pump();
  EXPECT_EQ(heard, (std::vector<std::string>{"load u1", "hide u4"}));

  // After dispose nothing arrives.
  max.dispose();
  standIn_->emitStatus({"didLoad", "AdUnitID:u5"});
  loop_.pump();
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FALSE(max.isReadyInterstitialAd());
}

TEST_F(MaxTest, VersionComesFromTheDescriptorOrIsEmpty) {
  EXPECT_EQ(Max::extensionVersion(), "");  // no folder
  const auto dir = std::filesystem::temp_directory_path() / ("max-ext-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  standIn_->setDirectory(dir.string());
  EXPECT_EQ(Max::extensionVersion(), "");  // no file
  // The stream is a temporary: it truncates the old descriptor and closes at the end of the
  // statement, so the next read sees the whole new text and nothing else.
  const auto write = [&](const std::string& text) { std::ofstream(dir / "extension.xml") << text; };
  write("<?xml version=\"1.0\"?>\n<extension><id>jp.quillfen.Max</id><versionNumber> 2.3.1 </versionNumber></extension>");
  // Blanks around the number are trimmed. The same call gave an empty string before, so that
  // earlier answer was not kept.
  EXPECT_EQ(Max::extensionVersion(), "2.3.1");
  write("<extension><id>jp.quillfen.Max</id></extension>");
  EXPECT_EQ(Max::extensionVersion(), "");
  // The element is there, but the text around it is no XML document, so its 1 must not be picked
  // out.
  write("not xml <versionNumber>1</versionNumber>");
  EXPECT_EQ(Max::extensionVersion(), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mellowcap
