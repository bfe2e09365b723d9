#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Main.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/MaxStandIn.h"
#include "platform/ext/TrackingStandIn.h"
#include "platform/io/BrowserOpener.h"
#include "platform/native/NativeViewLayer.h"
#include "platform/native/WebView.h"
#include "services/AdManager.h"
#include "services/InterAdMC.h"
#include "services/Zengamen.h"
#include "support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;

// A phone's run with the ad and tracking extensions of the desktop.
struct AdsRun {
  AdsRun(platform::DeviceProfile device, const std::string& storage) : rig(std::move(device), storage) {
    platform::MaxStandIn::Delays delays;
    delays.sdkMs = 100;
    delays.loadMs = 200;
    // Both extensions go in before rig.start(), so they are already registered while the app
    // starts up.
    platform::ExtensionRegistry::current().install(std::make_shared<platform::MaxStandIn>(delays));
    platform::ExtensionRegistry::current().install(std::make_shared<platform::TrackingStandIn>());
    rig.start();
    rig.putPastTutorials();
    rig.runUntilStarted();
    rig.frames(testing::kTitleReadyFrames);
  }
  ~AdsRun() {
    // The app goes first, while its extensions are still registered; left to the member's own
    // destructor, it would outlive them. The shared view layer is cleared last, so no native view
    // leaks into the next run.
    rig.main.reset();
    platform::ExtensionRegistry::current().uninstall(platform::MaxStandIn::kId);
    platform::ExtensionRegistry::current().uninstall(platform::TrackingStandIn::kId);
    platform::NativeViewLayer::current().reset();
  }
  bool nativeShown(const std::string& name) { return platform::NativeViewLayer::current().has(name); }
  AdManager& hub() { return *rig.main->adManager; }

  AppRig rig;
};

TEST(AdsPlay, AndroidBannerIdleInterstitialWallAndTheFullScreenAdAfterARestart) {
  // The process id keeps test processes running side by side out of each other's saves.
  const std::string storage = ::testing::TempDir() + "ads-play-" + std::to_string(::getpid());
  // The opener is shared by the process, so earlier requests would spoil the count of one below.
  platform::BrowserOpener::current().reset();
  {
    AdsRun run(platform::DeviceProfile::android(), storage);
    // Agree: the banner box at the bottom.
    ASSERT_TRUE(run.rig.driver->tap("agreeButton"));
    run.rig.frames(2);
    EXPECT_TRUE(run.nativeShown("maxBanner"));
    ASSERT_TRUE(run.rig.driver->tap("startButton"));
    run.rig.runUntilStarted(400);
    // A minute without a touch: the idle interstitial framing the rectangle.
    run.rig.frames(1440 + 10);
    // At 24 frames a second, 1440 frames make the 60 seconds, and the 10 extra give the ad time to
    // appear.
    ASSERT_TRUE(run.hub()._is_disp_interAdMC());
    EXPECT_EQ(run.hub().interAdClip()->currentFrame(), 2);
    EXPECT_TRUE(run.nativeShown("maxMRec"));
    run.hub()._stop_interAdMC();
    EXPECT_FALSE(run.nativeShown("maxMRec"));
    // The wall from the header button; a link of its page goes to the browser.
    ASSERT_TRUE(run.rig.driver->tap("jisyaButton"));
    run.rig.frames(30);
    ASSERT_TRUE(run.hub()._is_disp_jishaWall());
    ASSERT_TRUE(run.rig.driver->tap("webView.link1"));
    EXPECT_EQ(platform::BrowserOpener::current().requests().size(), 1u);
    ASSERT_TRUE(run.rig.driver->tap("close_btn"));
    EXPECT_FALSE(run.hub()._is_disp_jishaWall());
  }
  {
    // A restart with consent given: the maker's full-screen ad at the title.
    AdsRun run(platform::DeviceProfile::android(), storage);
    EXPECT_EQ(run.hub().zengamenCnt, 1);
    ASSERT_NE(run.hub().jishaZengamenFrame(), nullptr);
    EXPECT_EQ(run.hub().jishaZengamenFrame()->stat, 2);
    EXPECT_TRUE(run.rig.driver->tap("ad_waku.close_btn"));
    EXPECT_FALSE(run.hub()._is_disp_jishaZengamen());
  }
  // Both runs have ended with their blocks, so the folder is no longer in use.
  std::filesystem::remove_all(storage);
}

TEST(AdsPlay, IosAsksForTrackingOnLeavingTheTitleThenConsent) {
  const std::string storage = ::testing::TempDir() + "ads-ios-" + std::to_string(::getpid());
  {
    AdsRun run(platform::DeviceProfile::ios(), storage);
    // Nothing asked at the title on a fresh install.
    EXPECT_FALSE(run.rig.driver->tap("agreeButton"));
    ASSERT_TRUE(run.rig.driver->tap("startButton"));
    run.rig.frames(12);
    ASSERT_TRUE(run.nativeShown("trackingDialog"));
    // The tracking dialog is a native view, so it is answered through the layer; the consent
    // button is tried only after that.
    ASSERT_TRUE(platform::NativeViewLayer::current().tap("trackingDialog.allow"));
    run.rig.frames(3);
    ASSERT_TRUE(run.rig.driver->tap("agreeButton"));
    EXPECT_TRUE(run.hub().isShownFooter());
  }
  std::filesystem::remove_all(storage);
}

}  // namespace
}  // namespace mellowcap
