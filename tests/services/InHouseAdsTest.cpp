#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainShori.h"
#include "platform/io/BrowserOpener.h"
#include "platform/native/NativeViewLayer.h"
#include "platform/native/WebView.h"
#include "services/AdAppJisha.h"
#include "services/AdManager.h"
#include "services/AdZengamen.h"
#include "services/Appjisha.h"
#include "services/InHouseAdRules.h"
#include "services/NativeWebViewPackage.h"
#include "services/OSInfo.h"
#include "services/Zengamen.h"
#include "support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;

TEST(InHouseAdRules, PageTitles) {
  const struct {
    const char* title;
    bool failed;
  } cases[] = {
      {"", true},
      {"おすすめアプリ", false},
      {"Error 404", true},
      {"Page Not Found", true},
      {"このページが見つかりません", true},
      {"404 またね", false},             // a marker at the very start does not count
      {"Not a 404 page", true},           // "404" stands after the first character
      {"Notebook Not today", false},      // only the first "Not" counts
      {"ページが", false},
  };
  for (const auto& c : cases) EXPECT_EQ(InHouseAdRules::pageFailed(c.title), c.failed) << c.title;
}

TEST(InHouseAdRules, LinksLeaveOnlyFromTheLoadedAdPage) {
  const std::string ad = "https://ads.example/wall_android.html";
  const std::string tracker = "click.net.example";
  const struct {
    const char* name;
    std::string location, target, ram;
    int comp;
    bool outside;
  } cases[] = {
      {"a link of the loaded page", ad, "https://store.example/app", ad, 1, true},
      {"the page's own address", ad, ad, ad, 1, false},
      {"while the page loads", ad, "https://store.example/app", ad, 0, false},
      {"through the click tracker", ad, "https://x.click.net.example/c?1", ad, 1, false},
      {"after the view left the page", "https://store.example/app", "https://store.example/b", ad, 1, false},
      {"a session tail on the location", ad + "&xram=5", "https://store.example/app", ad + "&xram=5", 1, true},
      // These are handed to the browser opener, which refuses all but http and https.
      {"a script address", ad, "javascript:alert(1)", ad, 1, true},
      {"a file address", ad, "file:///etc/passwd", ad, 1, true},
      {"a custom scheme", ad, "myapp://open", ad, 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InHouseAdRules::opensOutside(c.location, c.target, ad, c.ram, c.comp, tracker), c.outside) << c.name;
  }
  EXPECT_EQ(platform::BrowserOpener::current().open("javascript:alert(1)"), platform::BrowserOpener::Result::Refused);
  EXPECT_EQ(platform::BrowserOpener::current().open("file:///etc/passwd"), platform::BrowserOpener::Result::Refused);
  EXPECT_EQ(platform::BrowserOpener::current().open("myapp://open"), platform::BrowserOpener::Result::Refused);
}

TEST(InHouseAdRules, WallSizes) {
  const struct {
    int resX, resY;
    bool windows;
    int width, height;
  } cases[] = {
      {640, 1120, false, 640, 1120},    // the stage's shape
      {1280, 2240, false, 640, 1120},
      {1536, 2048, false, 840, 1120},   // wider: the height stays
      {1080, 2340, false, 640, 1280},   // taller: capped at 1280
      {1080, 2000, false, 640, 1185},
      {1920, 1080, true, 640, 1120},    // Windows: the stage whatever the screen
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    Appjisha::visibleSize(c.resX, c.resY, c.windows, w, h);
    EXPECT_EQ(w, c.width) << c.resX << "x" << c.resY;
    EXPECT_EQ(h, c.height) << c.resX << "x" << c.resY;
  }
}

TEST(InHouseAdRules, PageReaderSurvivesBrokenMarkup) {
  auto page = platform::WebView::readPage("<html><title> T </title><a href='https://a/x'>A</a><a href=https://b/y>B");
  EXPECT_EQ(page.title, "T");
  ASSERT_EQ(page.links.size(), 2u);
  EXPECT_EQ(page.links[0].first, "https://a/x");
  EXPECT_EQ(page.links[1].first, "https://b/y");  // unquoted and unclosed
  page = platform::WebView::readPage("<title>unclosed");
  EXPECT_EQ(page.title, "");
  std::string huge = "<title>big</title>" + std::string(200000, 'x') + "<a href='https://late/z'>z</a>";
  EXPECT_TRUE(platform::WebView::readPage(huge).links.empty());
}

class InHouseAdsTest : public ::testing::Test {
 protected:
  explicit InHouseAdsTest(platform::DeviceProfile device = platform::DeviceProfile::android()) : rig(std::move(device)) {}
  void SetUp() override {
    rig.start();
    rig.runUntilStarted();
    platform::BrowserOpener::current().reset();
  }
  void TearDown() override {
    rig.main.reset();
    platform::WebView::clearPageDelays();
    platform::NativeViewLayer::current().reset();
  }
  AdManager& hub() { return *rig.main->adManager; }
  void runMs(int ms) { rig.frames((ms * 24 + 999) / 1000); }

  AppRig rig;
};

TEST_F(InHouseAdsTest, AFullScreenPageWithinThreeSecondsShowsAndOneLaterNever) {
  // 2.9 s: shown with its frame and close button, until closed.
  platform::WebView::setPageDelay("ad_start_android.html", 2900);
  const int before = hub().zengamenCnt;
  hub()._start_jishaZengamen();
  EXPECT_EQ(hub().zengamenCnt, before + 1);
  EXPECT_TRUE(hub()._is_disp_jishaZengamen());
  runMs(3000);
  Zengamen* frame = hub().jishaZengamenFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->stat, 2);
  EXPECT_TRUE(frame->getChildByName("ad_waku")->visible);
  runMs(2000);
  EXPECT_TRUE(hub()._is_disp_jishaZengamen());
  hub()._stop_jishaZengamen();
  EXPECT_EQ(hub().jishaZengamenFrame(), nullptr);

  // 3.1 s: the time-out closes it first; the late page stays unshown.
  platform::WebView::setPageDelay("ad_start_android.html", 3100);
  hub()._start_jishaZengamen();
  frame = hub().jishaZengamenFrame();
  runMs(3050);
  EXPECT_FALSE(hub()._is_disp_jishaZengamen());
  EXPECT_EQ(frame->parent(), nullptr);
  runMs(500);
  EXPECT_NE(frame->stat, 2);
}

TEST_F(InHouseAdsTest, ADroppedFrameLeavesNoTimerAndNoWebView) {
  platform::WebView::setPageDelay("ad_start_android.html", 10000);
  hub()._start_jishaZengamen();
  ASSERT_EQ(platform::WebViewService::current().users(), 1);
  // Dropped while loading: its time-out must not fire on a freed frame (the sanitizer run
  // reports any use after free).
  hub().closeAllAdsAndJisha();
  EXPECT_EQ(hub().jishaZengamenFrame(), nullptr);
  EXPECT_EQ(platform::WebViewService::current().users(), 0);
  runMs(3500);
  EXPECT_FALSE(hub()._is_disp_jishaZengamen());
}

TEST_F(InHouseAdsTest, TheWallKeepsItsPageAndItsLinksOpenTheBrowser) {
  platform::WebView::setPageDelay("wall_android.html", 500);
  hub()._start_jishaWall();
  ASSERT_TRUE(hub()._is_disp_jishaWall());
  Appjisha* wall = hub().jishaWallFrame();
  runMs(700);
  EXPECT_EQ(wall->stat, 2);
  NativeWebViewPackage* view = wall->controller()->view();
  ASSERT_NE(view, nullptr);
  view->nativeView()->followLink("https://store.mellowcap.example/apps/forest-tea");
  EXPECT_EQ(platform::BrowserOpener::current().requests(),
            (std::vector<std::string>{"https://store.mellowcap.example/apps/forest-tea"}));
  EXPECT_EQ(view->location(), wall->adUrl);

  // Closed with its button and opened again: the page shows at once, loaded once.
  wall->call_stop(0);
  EXPECT_FALSE(hub()._is_disp_jishaWall());
  hub()._start_jishaWall();
  EXPECT_EQ(hub().jishaWallFrame(), wall);
  EXPECT_EQ(wall->stat, 2);

  // Another user of the web-view service keeps it alive when the wall's view is released.
  hub()._start_jishaZengamen();  // stops and drops the wall
  EXPECT_EQ(hub().jishaWallFrame(), nullptr);
  EXPECT_TRUE(platform::WebViewService::current().running());
  EXPECT_EQ(platform::WebViewService::current().users(), 1);
}

// The conversion of stage rectangles into device pixels.
TEST(InHouseAdViewPort, Conversions) {
  // y -1 is handed on as it is (parked); y 0 is converted.
  {
    AppRig rig(platform::DeviceProfile::ios());
    rig.start();
    NativeWebViewPackage view;
    view.setType(NativeWebViewPackage::TYPE_WALL);
    view.viewPort({10, -1, 620, 1000});
    EXPECT_EQ(view.nativeView()->view()->y, -1);
    view.viewPort({10, 0, 620, 1000});
    EXPECT_GE(view.nativeView()->view()->y, 0);
    rig.main.reset();
  }
  struct Case {
    const char* name;
    const char* device;
    int resX, resY;
    double dpi;
    int DW, DH;
    double WW, WH;
    platform::Rect in, out;
  };
  const Case cases[] = {
      // iOS, taller than twice its width: below 400 dpi one more stage unit (139 against 137).
      {"tall below 400 dpi", "ios", 1170, 2532, 326, 640, 1270, 1170, 2532, {80, 431, 480, 400}, {146.25, 1032.0625, 877.5, 731.25}},
      {"tall at 400 dpi", "ios", 1170, 2532, 460, 640, 1270, 1170, 2532, {80, 431, 480, 400}, {146.25, 1030.0625, 877.5, 731.25}},
      {"the stage's shape", "ios", 1280, 2240, 326, 640, 1120, 1280, 2240, {80, 431, 480, 400}, {160, 862, 960, 800}},
      {"wide", "ios", 1536, 2048, 264, 840, 1120, 1536, 2048, {80, 431, 480, 400}, {329.286, 788.114, 877.714, 731.429}},
      {"android, short drawing area", "android", 1080, 2340, 420, 640, 1270, 1080, 2200, {80, 431, 480, 400},
       {135, 882.3125, 810, 675}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::DeviceProfile d = *platform::DeviceProfile::preset(c.device);
    d.screenResolutionX = c.resX;
    d.screenResolutionY = c.resY;
    d.dpi = c.dpi;
    platform::DeviceProfile::setCurrent(d);
    // Without an application the visible area is the stage's: the cases give it through a rig.
    AppRig rig(d);
    rig.start();
    rig.main->displayWidth = c.DW;
    rig.main->displayHeight = c.DH;
    MainShori::STAGE_WIDTH = c.WW;
    MainShori::STAGE_HEIGHT = c.WH;
    const platform::Rect r = NativeWebViewPackage::convertViewPort(c.in);
    EXPECT_NEAR(r.width, c.out.width, 0.01);
    EXPECT_NEAR(r.height, c.out.height, 0.01);
    EXPECT_NEAR(r.x, c.out.x, 0.01);
    EXPECT_NEAR(r.y, c.out.y, 0.01);
    rig.main.reset();
  }
}

}  // namespace
}  // namespace mellowcap
