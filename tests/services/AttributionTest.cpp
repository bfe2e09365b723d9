#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainShori.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/TenjinStandIn.h"
#include "platform/io/Log.h"
#include "platform/io/Settings.h"
#include "services/MyAnalytics.h"
#include "services/MyAnalyticsEvent.h"
#include "services/MyTenjin.h"
#include "services/Tenjin.h"
#include "store/MySqlLite.h"
#include "support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;
constexpr int64_t kDay = 86400000;

// Cold starts of one install, each a fresh run on the same save folder.
class AttributionTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder.
  void SetUp() override { storage = ::testing::TempDir() + "tenjin-" + std::to_string(::getpid()); }
  void TearDown() override { std::filesystem::remove_all(storage); }

  struct Start {
    std::vector<std::string> calls;
    std::vector<platform::ExtensionValue> conversion;
  };
  // One cold start `afterMs` after the first; what the attribution extension heard.
  Start coldStart(platform::DeviceProfile device, int64_t afterMs, const std::string& token = "TOKEN0123456789ABCDEFGHIJKLMNOPQ") {
    // Clears what an earlier start in this process left in memory, so that it cannot pass for
    // saved state.
    Tenjin::resetForTest();
    auto standIn = std::make_shared<platform::TenjinStandIn>();
    platform::ExtensionRegistry::current().install(standIn);
    Start out;
    {
      AppRig rig(device, storage);
      rig.runtime->virtualClock()->setWallMs(kFirst + afterMs);
      platform::Settings::current().values["TENJIN_TOKEN"] = token;
      rig.start();
      rig.runUntilStarted();
      // Written out before the run ends, as the next start reads the same folder.
      rig.main->so->flush();
      for (const auto& c : standIn->calls()) {
        out.calls.push_back(c.name);
        if (c.name == "QLFTenjinUpdateConversionValue") out.conversion.push_back(c.args.at(0));
      }
      // An activation of the platform makes one activated call.
      rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
      rig.runtime->appEvents().raise(platform::AppEvents::Type::Activate);
      // The count covers the whole run, so an activated call made during the start as well would
      // give "activated not once".
      out.calls.push_back(standIn->callCount("QLFTenjinAppActivated") == 1 ? "activated once" : "activated not once");
      // The app is torn down while the extension is still installed; the reset and uninstall come
      // after it.
      rig.main.reset();
    }
    Tenjin::resetForTest();
    platform::ExtensionRegistry::current().uninstall(platform::TenjinStandIn::kId);
    return out;
  }

  static constexpr int64_t kFirst = 1798761600000LL;
  std::string storage;
};

TEST_F(AttributionTest, ConversionValuesOverTheFirstDay) {
  const Start first = coldStart(platform::DeviceProfile::ios(), 0);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"QLFTenjinRegisterAppForAdNetworkAttribution",
                                                   "QLFTenjinUpdateConversionValue", "QLFTenjinInitialize",
                                                   "activated once"}));
  EXPECT_EQ(first.conversion, (std::vector<platform::ExtensionValue>{int64_t{1}}));
  // 23 hours on: the next value, no second registration.
  const Start later = coldStart(platform::DeviceProfile::ios(), 23 * 3600000LL);
  // 23 hours are 82800000 ms, below the 86400000 of kDay, so the value moves from 1 to 2.
  EXPECT_EQ(later.conversion, (std::vector<platform::ExtensionValue>{int64_t{2}}));
  EXPECT_EQ(later.calls.front(), "QLFTenjinUpdateConversionValue");
  // Exactly a day on still counts; after that nothing.
  EXPECT_EQ(coldStart(platform::DeviceProfile::ios(), kDay).conversion,
            (std::vector<platform::ExtensionValue>{int64_t{3}}));
  // One millisecond past the day, at 86400001 ms, no update is sent.
  EXPECT_TRUE(coldStart(platform::DeviceProfile::ios(), kDay + 1).conversion.empty());
}

TEST_F(AttributionTest, AndroidOnlyInitialisesAndTheTokenIsNeverLogged) {
  std::string logged;
  // The sink writes into a local string, so it must be taken off again before the test returns.
  platform::setLogSink([&](platform::LogLevel, std::string_view tag, std::string_view text) {
    logged.append(tag).append(" ").append(text).append("\n");
  });
  const Start start = coldStart(platform::DeviceProfile::android(), 0);
  platform::setLogSink(nullptr);
  EXPECT_EQ(start.calls, (std::vector<std::string>{"QLFTenjinInitialize", "activated once"}));
  // Searching for the first 15 characters also catches a token that was logged cut short.
  EXPECT_EQ(logged.find("TOKEN0123456789"), std::string::npos);
  // Without a token the SDK is skipped.
  EXPECT_EQ(coldStart(platform::DeviceProfile::android(), 0, "").calls,
            (std::vector<std::string>{"activated not once"}));
}

TEST(Analytics, NamesAndEvents) {
  EXPECT_EQ(MyAnalytics::logName("KinokoRank_001"), "KinokoRank-001");
  EXPECT_EQ(MyAnalytics::logName("RV-OrderNow"), "RV-OrderNow");
  const MyAnalyticsEvent unique = MyAnalyticsEvent::createFrom("*KinokoRank-010");
  EXPECT_TRUE(unique.isUnique);
  EXPECT_EQ(unique.eventName, "KinokoRank-010");
  EXPECT_EQ(unique.toString(), "*KinokoRank-010");
  // Just the first asterisk marks the event and is removed, even inside the name: "Kin*oko*"
  // becomes "Kinoko*".
  const MyAnalyticsEvent inside = MyAnalyticsEvent::createFrom("Kin*oko*");
  EXPECT_TRUE(inside.isUnique);
  EXPECT_EQ(inside.eventName, "Kinoko*");
  EXPECT_FALSE(MyAnalyticsEvent::createFrom("plain").isUnique);
}

}  // namespace
}  // namespace mellowcap
