#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainShori.h"
#include "services/OSInfo.h"
#include "services/ScreenGeometry.h"
#include "platform/display/Shape.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/MaxStandIn.h"
#include "platform/io/Log.h"
#include "platform/native/NativeViewLayer.h"
#include "services/AdManager.h"
#include "services/AppLovinMax.h"
#include "services/InterAdMC.h"
#include "support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;

// A run on a phone whose mediation SDK starts after 100 ms and answers each load after 200 ms;
// interstitial videos last 2 s, rewarded ones 3 s.
class AdsTest : public ::testing::Test {
 protected:
  explicit AdsTest(platform::DeviceProfile device = platform::DeviceProfile::android()) : rig(std::move(device)) {}

  void SetUp() override {
    platform::MaxStandIn::Delays delays;
    delays.sdkMs = 100;
    delays.loadMs = 200;
    delays.interstitialSeconds = 2;
    delays.rewardedSeconds = 3;
    max = std::make_shared<platform::MaxStandIn>(delays);
    platform::ExtensionRegistry::current().install(max);
    rig.start();
    rig.runUntilStarted();
  }
  void TearDown() override {
    rig.main.reset();
    platform::ExtensionRegistry::current().uninstall(platform::MaxStandIn::kId);
    platform::NativeViewLayer::current().reset();
  }

  AdManager& hub() { return *rig.main->adManager; }
  AppLovinMax& driver() { return *hub().driver(); }
  MainShori& shori() { return *MainShori::instance(); }
  // Runs frames, or moves the clock while the application stands still.
  void run(int ms) {
    if (rig.main->chudanFlg == 1) rig.driver->waitMs(ms);
    else rig.frames((ms * 24 + 999) / 1000);
  }
  // Moves the clock in small steps with no frame (the application paused around a video).
  void wait(int ms) {
    for (int t = 0; t < ms; t += 50) rig.driver->waitMs(50);
  }
  std::vector<std::string> callsSince(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < max->calls().size(); ++i) out.push_back(max->calls()[i].name);
    return out;
  }

  AppRig rig;
  std::shared_ptr<platform::MaxStandIn> max;
};

TEST_F(AdsTest, TheSdkStartsOnTheAdvertisingIdAndLoadsBothKinds) {
  // The consent service hands "" at once: an empty id starts the SDK.
  run(500);
  EXPECT_TRUE(driver().hasExtension());
  EXPECT_TRUE(driver().isInitializedSDK);
  EXPECT_EQ(max->callCount("QLFMaxInitializeSdk"), 1u);
  EXPECT_TRUE(hub().isReadyInterstitial());
  EXPECT_TRUE(hub().isReadyRewardedAd());
  EXPECT_TRUE(hub().isReadyInterAdRectan());
  // An equal id again reaches the driver no more.
  hub().setIDFA("");
  EXPECT_EQ(max->callCount("QLFMaxInitializeSdk"), 1u);
}

TEST_F(AdsTest, FailedLoadsBackOffTwoFourEightSixteenSixteenAndASuccessResets) {
  max->failNextLoads("interstitial", 5);
  // A play ends the loaded interstitial so that the next load is the first failing one.
  run(500);
  std::vector<int64_t> waits;
  hub().playInterstitial("NewKinoko", [](const std::string&) {}, "SceneChange");
  platform::NativeViewLayer::current().tap("maxVideo.close");
  for (int i = 0; i < 200 && waits.size() < 5; ++i) {
    run(250);
    const auto* timer = driver().retryTimer(false);
    if (timer->running() && (waits.empty() || driver().interstitialLoadRetryAttempt != static_cast<int>(waits.size()))) {
      waits.push_back(timer->delay());
    }
  }
  EXPECT_EQ(waits, (std::vector<int64_t>{2000, 4000, 8000, 16000, 16000}));
  run(17000);
  EXPECT_EQ(driver().interstitialLoadRetryAttempt, 0);
  EXPECT_TRUE(hub().isReadyInterstitial());
  EXPECT_FALSE(driver().retryTimer(false)->running());
}

TEST_F(AdsTest, ALoadFailingWhilePausedIsOwedUntilTheResume) {
  run(500);
  max->failNextLoads("rewarded", 1);
  // The video's end asks the next load; the pause comes before its answer.
  hub().playRewardedAd("RefillWater", [](const std::string&) {});
  platform::NativeViewLayer::current().tap("maxVideo.close");
  rig.driver->waitMs(20);
  ASSERT_TRUE(driver().isLoadingReward);
  shori().deactivate(false);
  rig.driver->waitMs(400);
  EXPECT_TRUE(driver().isSuspendedRewardLoad);
  EXPECT_EQ(driver().rewardLoadRetryAttempt, 0);
  EXPECT_FALSE(driver().retryTimer(true)->running());
  const size_t before = max->calls().size();
  shori().activate(false);
  EXPECT_FALSE(driver().isSuspendedRewardLoad);
  EXPECT_TRUE(driver().isLoadingReward);
  // The load is asked at once, before the banner the title asked for shows again.
  const std::vector<std::string> calls = callsSince(before);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1], "QLFMaxLoadRewardedAd");
}

TEST_F(AdsTest, RewardedVideosGiveOneResultEach) {
  run(500);
  std::vector<std::string> results;
  const auto record = [&](const std::string& r) { results.push_back(r); };

  // Watched to the end: the reward; the application pauses around it.
  hub().playRewardedAd("RefillWater", record);
  EXPECT_EQ(rig.main->chudanFlg, 1);
  EXPECT_TRUE(hub().isPlayingInterstitial());
  wait(3100);
  platform::NativeViewLayer::current().tap("maxVideo.close");
  rig.driver->waitMs(50);
  EXPECT_EQ(rig.main->chudanFlg, 0);

  // Closed early: no reward.
  run(500);
  ASSERT_TRUE(hub().isReadyRewardedAd());
  hub().playRewardedAd("FeverNow", record);
  rig.driver->waitMs(1000);
  platform::NativeViewLayer::current().tap("maxVideo.close");
  rig.driver->waitMs(50);

  // A tap on the video is a click, which earns the reward.
  run(500);
  hub().playRewardedAd("OrderNow", record);
  platform::NativeViewLayer::current().tap("maxVideo");
  rig.driver->waitMs(50);
  platform::NativeViewLayer::current().tap("maxVideo.close");
  rig.driver->waitMs(50);

  // Nothing loaded: refused at once with "failed", without a pause.
  hub().playRewardedAd("DoubleOrderRewards", record);
  EXPECT_EQ(rig.main->chudanFlg, 0);
  EXPECT_EQ(results, (std::vector<std::string>{"finished", "canceled", "finished", "failed"}));
  EXPECT_FALSE(hub().isPlayingInterstitial());
}

TEST_F(AdsTest, AnInterstitialVideoReportsItsStartAndEndsFinished) {
  std::vector<std::string> starts;
  hub().useInterAdMC([&](bool video, const std::string& k) { starts.push_back((video ? "video " : "static ") + k); },
                     nullptr);
  run(500);
  std::string result;
  const int before = hub().getLastInterSec();
  EXPECT_GE(before, 0);
  hub().playInterstitial("BookRankUp", [&](const std::string& r) { result = r; }, "SceneChange");
  EXPECT_EQ(starts, (std::vector<std::string>{"video SceneChange"}));
  rig.driver->waitMs(500);
  platform::NativeViewLayer::current().tap("maxVideo.close");
  rig.driver->waitMs(50);
  EXPECT_EQ(result, "finished");
}

// What the driver is asked for the rectangle: "show x y" or "hide", and the banner's shows.
class RectangleTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    run(500);
    slot = std::make_shared<platform::Shape>();
    slot->rect(0, 0, 300, 250, platform::Fill::solid(0));
    slot->x = 170;
    slot->y = 700;
    rig.main->addChild(slot);
  }
  std::vector<std::string> asked() {
    std::vector<std::string> out;
    for (size_t i = seen; i < max->calls().size(); ++i) {
      const auto& c = max->calls()[i];
      if (c.name == "QLFMaxShowMRec") {
        out.push_back("show " + std::to_string(std::get<int64_t>(c.args[2])) + " " +
                      std::to_string(std::get<int64_t>(c.args[3])));
      } else if (c.name == "QLFMaxHideMRec") {
        out.push_back("hide");
      } else if (c.name == "QLFMaxShowBanner") {
        out.push_back("banner");
      }
    }
    seen = max->calls().size();
    return out;
  }
  std::shared_ptr<platform::Shape> slot;
  size_t seen = 0;
};

TEST_F(RectangleTest, TheTwoOwnersOfTheRectangle) {
  InterAdMC& clip = *hub().interAdClip();
  const auto slotAt = AppLovinMax::placeMRec(300, 320, 825);
  const std::string slotShow = "show " + std::to_string(slotAt.x) + " " + std::to_string(slotAt.y);
  asked();

  hub().showRectan(slot);
  EXPECT_EQ(asked(), (std::vector<std::string>{slotShow}));

  // The static interstitial takes it over; closing the slot's side moves it back into the frame.
  hub()._start_interAdMC("SceneChange");
  const std::vector<std::string> taken = asked();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], "hide");
  const std::string frameShow = taken[1];
  EXPECT_NE(frameShow, slotShow);

  // Both marked: a show-again gives the frame's place and no banner.
  hub().showFooter();
  asked();
  hub().unHideAllAds();
  EXPECT_EQ(asked(), (std::vector<std::string>{frameShow}));

  hub().closeRectan();
  EXPECT_EQ(asked(), (std::vector<std::string>{frameShow}));
  hub().showRectan(slot);
  asked();
  // The interstitial's close hands it back to the slot; then the banner and the slot again.
  clip.close();
  EXPECT_EQ(asked(), (std::vector<std::string>{slotShow, "banner", slotShow}));
  // A close with no other owner hides it; closing everything leaves the banner alone.
  hub().closeAllAdsAndJisha();
  EXPECT_EQ(asked(), (std::vector<std::string>{"hide"}));
  hub().unHideAllAds();
  EXPECT_EQ(asked(), (std::vector<std::string>{"banner"}));
}

TEST_F(RectangleTest, NoAdModeRefusesTheInterstitialAndTheSlot) {
  asked();
  BaseClass::setForDB("noad", Value(1));
  EXPECT_FALSE(hub()._start_interAdMC("Chudan"));
  EXPECT_FALSE(hub()._is_disp_interAdMC());
  hub().showRectan(slot);
  hub().unHideAllAds();
  EXPECT_TRUE(asked().empty());
  // The watch stays switched on but does not listen.
  hub().setHouchiOn(true);
  ASSERT_NE(hub().interAdClip(), nullptr);
  EXPECT_TRUE(hub().interAdClip()->isEnabledHouchi());
  EXPECT_TRUE(hub().getHouchiOn());
}

TEST_F(AdsTest, TheIdleInterstitialComesOnThe1440thCountedFrame) {
  run(500);
  InterAdMC& clip = *hub().interAdClip();
  hub().setHouchiOn(true);
  rig.frames(1439);
  EXPECT_FALSE(clip.isShown());
  // A tap one frame before the limit starts the count again.
  rig.driver->press(5, 5);
  rig.driver->release(5, 5);
  EXPECT_EQ(clip.houchiCount(), 0);
  rig.frames(1439);
  EXPECT_FALSE(clip.isShown());
  // Frames while suspended neither count nor reset.
  shori().deactivate(false);
  rig.driver->waitMs(5000);
  shori().activate(false);
  EXPECT_EQ(clip.houchiCount(), 1439);
  rig.frames(1);
  EXPECT_TRUE(clip.isShown());
  EXPECT_EQ(clip.currentFrame(), 2);
  // A second show leaves the look; the close resets the counters but not the clock.
  const int sec = hub().getLastInterSec();
  hub()._start_interAdMC("Chudan");
  EXPECT_EQ(clip.currentFrame(), 2);
  platform::PointerEvent release;
  release.type = platform::PointerEventType::Release;
  clip.closeButton->dispatchToSelf(release);
  EXPECT_FALSE(clip.isShown());
  EXPECT_EQ(clip.houchiCount(), 0);
  EXPECT_EQ(hub().getLastInterChangeCnt(), 0);
  EXPECT_GE(hub().getLastInterSec(), sec);
  hub()._start_interAdMC("SceneChange");
  EXPECT_EQ(clip.currentFrame(), 1);
}

TEST(AdsPlacement, TheRectangleCentreIsTruncatedAtEveryStep) {
  // iOS: the shift into the visible area loses its half unit before the scaling.
  platform::DeviceProfile ios = platform::DeviceProfile::ios();
  ios.screenResolutionX = 1170;
  ios.screenResolutionY = 2532;
  platform::DeviceProfile::setCurrent(ios);
  OSInfo::resetForTest();
  ScreenGeometry screen;
  screen.originalDisplayWidth = 640;
  screen.originalDisplayHeight = 1385;
  screen.screenScale = 1.828125;
  auto at = AppLovinMax::placeMRec(300, 320, 560, screen);
  EXPECT_DOUBLE_EQ(at.width, 548.4375);
  EXPECT_EQ(at.x, 585);
  EXPECT_EQ(at.y, 1265);  // 692 × 1.828125, where 692.5 would give 1265.98

  // Android: six truncating steps, the drawing area shorter than the screen.
  platform::DeviceProfile android = platform::DeviceProfile::android();
  android.screenResolutionX = 1080;
  android.screenResolutionY = 2340;
  platform::DeviceProfile::setCurrent(android);
  OSInfo::resetForTest();
  screen.drawingWidth = 1080;
  screen.drawingHeight = 2200;
  screen.screenScale = 1.6875;
  at = AppLovinMax::placeMRec(300, 320, 561, screen);
  EXPECT_DOUBLE_EQ(at.width, 506.25);
  EXPECT_EQ(at.x, 540);
  EXPECT_EQ(at.y, 1101);  // 946 + 225 - 70, where the exact value is 1101.69

  platform::DeviceProfile::reset();
  OSInfo::resetForTest();
}

TEST_F(AdsTest, TheAdvertisingIdAndTheUnitIdsStayOutOfTheLog) {
  std::string logged;
  platform::setLogSink([&](platform::LogLevel, std::string_view tag, std::string_view text) {
    logged.append(tag).append(" ").append(text).append("\n");
  });
  hub().setIDFA("6D92078A-8246-4BA4-AE5B-76104861E7DC");
  run(1000);
  hub().playRewardedAd("RefillWater", [](const std::string&) {});
  platform::NativeViewLayer::current().tap("maxVideo.close");
  rig.driver->waitMs(50);
  platform::setLogSink(nullptr);
  EXPECT_NE(logged.find("QLFMaxInitRewardedAd(text(16))"), std::string::npos);
  EXPECT_EQ(logged.find("6D92078A"), std::string::npos);
  EXPECT_EQ(logged.find(rig.main->adUnitIdAndroidRV), std::string::npos);
  EXPECT_EQ(logged.find(rig.main->adUnitIdAndroidMR), std::string::npos);
}

// The interstitial clock in whole seconds keeps counting past 2038.
class AdsAfter2038Test : public AdsTest {
 protected:
  void SetUp() override {
    rig.runtime->virtualClock()->setWallMs(2216505600000LL);  // 2040-03-28
    AdsTest::SetUp();
  }
};

TEST_F(AdsAfter2038Test, SecondsSinceTheLastInterstitial) {
  const int start = hub().getLastInterSec();
  EXPECT_GE(start, 0);
  EXPECT_LT(start, 60);
  rig.driver->waitMs(45000);
  EXPECT_EQ(hub().getLastInterSec(), start + 45);
  hub().resetInterAdCondition();
  EXPECT_EQ(hub().getLastInterSec(), 0);
}

}  // namespace
}  // namespace mellowcap
