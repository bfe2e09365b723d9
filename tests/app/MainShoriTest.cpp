/*
 * Checks how the application is suspended and resumed, and how the visible area follows from the
 * screen. The fixture runs a recording scene A; tests call deactivate() and activate() on the
 * service or raise platform events, move the virtual clock to stand for time away, and compare
 * flags, frame rate, hooks and the start scene. The flag passed to both calls tells the
 * application's own suspension (true) from the platform's (false). The last test starts a new rig
 * for each screen size.
 */
#include <gtest/gtest.h>

#include "app/Loading.h"
#include "app/MainShori.h"
#include "services/AdManager.h"
#include "services/MyOptIn.h"
#include "store/MySqlLite.h"
#include "tests/support/AppRig.h"
#include "tests/support/RecScene.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::RecScene;

// The lifecycle service over a started scene A that logs its hooks.
class MainShoriTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.start();
    rig.runUntilStarted();
    a = RecScene::classOf("A", log);
    rig.controller().registScence(a);
    rig.controller().toScene(a);
    rig.runUntilStarted();
    rig.frames(10);  // the cover has gone
    // Drops the lines written while A was made and started, so a test sees only the hooks it
    // causes.
    log->clear();
  }
  MainShori& shori() { return *rig.main->mainShori; }
  double frameRate() { return rig.runtime->loop().frameRate(); }
  // Compares the class the controller is set to start. The tests read it right after activate(),
  // without running a frame.
  bool backToTitle() { return rig.controller().getStartClass() == rig.main->titleSceneClass; }
  // Moves the clock, which counts milliseconds, without running any frame.
  void away(int64_t seconds) { rig.runtime->virtualClock()->advance(seconds * 1000); }

  AppRig rig;
  std::shared_ptr<RecScene::Log> log = std::make_shared<RecScene::Log>();
  IFSceneClass a;
};

TEST_F(MainShoriTest, StateTable) {
  // The last state is running again but still carries the mark of the application's own
  // suspension, because a platform activation resumed it.
  enum class From { Running, SuspendedByPlatform, SuspendedByApp, RunningAfterAppSuspension };
  enum class Event { Deactivate, Activate };
  // Each row is one event in one state and everything expected after it. After a platform
  // suspension, 899 seconds away keep the scene and 900 lead back to the title, whichever side
  // resumes; after the application's own suspension even 900 keep it. The mark of that suspension
  // outlasts the first platform activation and is cleared by the next one.
  struct Row {
    From from;
    Event event;
    bool fromSystem;
    int secondsAway;
    int chudanFlg;
    bool chudanSystemFlg;
    double frameRate;
    std::vector<std::string> hooks;
    bool title;
  } rows[] = {
      {From::Running, Event::Deactivate, false, 0, 1, false, 0, {"A._chudan"}, false},
      {From::Running, Event::Deactivate, true, 0, 1, true, 0, {"A._chudan"}, false},
      {From::SuspendedByPlatform, Event::Deactivate, true, 0, 1, true, 0, {}, false},
      {From::SuspendedByApp, Event::Deactivate, false, 0, 1, true, 0, {}, false},
      {From::SuspendedByPlatform, Event::Activate, false, 899, 0, false, 24, {"A._active"}, false},
      {From::SuspendedByPlatform, Event::Activate, false, 900, 0, false, 24, {"A._active", "A._remove"}, true},
      {From::SuspendedByPlatform, Event::Activate, true, 900, 0, false, 24, {"A._active", "A._remove"}, true},
      {From::SuspendedByApp, Event::Activate, true, 900, 0, false, 24, {"A._active"}, false},
      {From::SuspendedByApp, Event::Activate, false, 900, 0, true, 24, {"A._active"}, false},
      {From::Running, Event::Activate, false, 0, 0, false, 24, {}, false},
      {From::RunningAfterAppSuspension, Event::Activate, true, 0, 0, false, 24, {}, false},
      {From::RunningAfterAppSuspension, Event::Activate, false, 0, 0, false, 24, {}, false},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE("row " + std::to_string(index++));
    // Back to a running A.
    if (!(rig.controller().getStartClass() == a)) {
      // A row that ended at the title leaves the controller there, so the next one has to go back
      // to A first.
      rig.controller().toScene(a);
      rig.runUntilStarted();
    }
    // Whatever the row before left behind, this resumes the game and clears the mark of an
    // application suspension. A platform activation would leave that mark set.
    shori().activate(true);
    switch (row.from) {
      case From::Running:
        break;
      case From::SuspendedByPlatform:
        shori().deactivate(false);
        break;
      case From::SuspendedByApp:
        shori().deactivate(true);
        break;
      case From::RunningAfterAppSuspension:
        shori().deactivate(true);
        shori().activate(false);
        break;
    }
    // The hooks of the preparation are dropped, and the clock moves only after the suspension, so
    // it counts as time away.
    log->clear();
    away(row.secondsAway);
    if (row.event == Event::Deactivate) {
      shori().deactivate(row.fromSystem);
    } else {
      shori().activate(row.fromSystem);
    }
    EXPECT_EQ(rig.main->chudanFlg, row.chudanFlg);
    EXPECT_EQ(shori().chudanSystemFlg, row.chudanSystemFlg);
    EXPECT_EQ(frameRate(), row.frameRate);
    EXPECT_EQ(log->lines, row.hooks);
    EXPECT_EQ(backToTitle(), row.title);
  }
}

TEST_F(MainShoriTest, SuspendStampsSecondsAndKeepsTheFrameRate) {
  // The clock gives milliseconds and the stamp is in whole seconds. The clock is virtual, so it
  // does not move on between this reading and the suspension.
  const int64_t now = rig.runtime->clock().wallMs() / 1000;
  shori().deactivate(false);
  EXPECT_EQ(rig.main->so->data.get("lastAppData").toString(), std::to_string(now));
  // Suspending sets the loop's rate to 0, while fps keeps the 24 that the loop shows again after
  // the return.
  EXPECT_EQ(rig.main->fps, 24);
  // While suspended no frame advances the scenes.
  const uint64_t frames = rig.frame();
  rig.frames(5);
  EXPECT_EQ(rig.frame(), frames);
  shori().activate(false);
  EXPECT_EQ(frameRate(), 24);
}

TEST_F(MainShoriTest, ReturnCheckSurvives2038AndIgnoresAMissingStamp) {
  // 2040-01-01: the seconds no longer fit 32 bits of integer arithmetic's 2038 limit.
  rig.runtime->virtualClock()->setWallMs(2208988800000LL);
  // The stamp is now 2208988800, above 2147483647, the largest signed 32-bit number. The return to
  // the title shows that the 900 seconds are still measured correctly.
  shori().deactivate(false);
  away(900);
  shori().activate(false);
  EXPECT_TRUE(backToTitle());

  rig.controller().toScene(a);
  rig.runUntilStarted();
  shori().deactivate(false);
  // Replaces the stamp the suspension has just written. A 0 counts as no stamp, so even 5000
  // seconds away do not lead to the title.
  rig.main->so->data.set("lastAppData", Value(0));
  away(5000);
  shori().activate(false);
  EXPECT_FALSE(backToTitle());

  // A stamp that no clock gives (a damaged or foreign save) is no stamp either.
  for (const char* stamp : {"nan", "inf", "-inf", "1e300", "-1e300", "garbage"}) {
    SCOPED_TRACE(stamp);
    // Each round writes a good stamp first and then overwrites it. As no round leaves A, nothing
    // has to be put back in between.
    shori().deactivate(false);
    rig.main->so->data.set("lastAppData", Value(std::string(stamp)));
    away(5000);
    shori().activate(false);
    EXPECT_FALSE(backToTitle());
  }
}

TEST_F(MainShoriTest, EventsOfTheApplicationReachTheService) {
  rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  // The platform event acts like deactivate(false): the game is suspended and the application's
  // own mark stays clear.
  EXPECT_EQ(rig.main->chudanFlg, 1);
  EXPECT_FALSE(shori().chudanSystemFlg);
  rig.runtime->appEvents().raise(platform::AppEvents::Type::Activate);
  EXPECT_EQ(rig.main->chudanFlg, 0);
  rig.runtime->appEvents().raise(platform::AppEvents::Type::Exiting);
  EXPECT_TRUE(rig.runtime->appEvents().quitRequested());
}

// An ad hub with a rectangle ready, counting the static interstitials shown on return.
class RectanAds : public AdManager {
 public:
  int shown = 0;
  std::string occasion;
  // The rectangle is always ready here, so whether it is shown depends on the conditions the cases
  // change.
  bool isReadyInterAdRectan() const override { return true; }
  bool _start_interAdMC(const std::string& o) override {
    ++shown;
    occasion = o;
    return true;
  }
};

TEST_F(MainShoriTest, ReturnInterstitialConditions) {
  auto ads = std::make_shared<RectanAds>();
  rig.main->adManager = ads;
  struct Case {
    const char* name;
    // Runs between the suspension and the return, and changes the one condition the case is about.
    std::function<void()> arrange;
    int shown;
  } cases[] = {
      {"a platform return", [] {}, 1},
      {"the return trigger off", [&] { ads->setChudanFukkiOn(false); }, 0},
      {"right after the tracking request", [&] { shori().optIn->dialogDisplayed = true; }, 0},
      {"the cover up", [&] { rig.main->addChild(rig.controller().loading); }, 0},
      {"a suspension of the application's own", [&] { shori().deactivate(true); }, 0},
  };
  for (const Case& c : cases) {
    ads->shown = 0;
    // The second case switches the trigger off, so it is switched on again for every case.
    ads->setChudanFukkiOn(true);
    shori().deactivate(false);
    c.arrange();
    // One second below the limit for the title, so the scene stays and only the conditions of the
    // advertisement vary.
    away(899);
    shori().activate(false);
    EXPECT_EQ(ads->shown, c.shown) << c.name;
    if (c.shown) {
      EXPECT_EQ(ads->occasion, "Chudan");
    }
    // Only one case puts the cover up; it is taken down here so that the following case starts
    // without it.
    if (rig.controller().loading->parent()) rig.main->removeChild(rig.controller().loading);
  }
  // The request's return cleared the mark: the next return may show again.
  EXPECT_FALSE(shori().optIn->dialogDisplayed);
}

// The original height is the one before the cap: a 1170 × 2535 screen gives 640 * 2535 / 1170 =
// 1386 after dropping the fraction, while the display height stops at 1270. The wider 3:4 screen
// keeps the height of 1120 and gets 1120 * 1536 / 2048 = 840 across.
struct AreaCase {
  const char* name;
  platform::DeviceProfile device;
  int w, h;
  int displayWidth, displayHeight;
  double originalHeight;
  double screenScale;
};

TEST(MainShoriVisibleArea, FromTheScreenAspect) {
  // The profile is taken by value, so the base profiles stay unchanged and can serve several
  // cases.
  auto phone = [](platform::DeviceProfile d, int w, int h) {
    d.screenResolutionX = w;
    d.screenResolutionY = h;
    return d;
  };
  const platform::DeviceProfile ios = platform::DeviceProfile::ios();
  const platform::DeviceProfile android = platform::DeviceProfile::android();
  const platform::DeviceProfile desktop = platform::DeviceProfile::desktop();
  const AreaCase cases[] = {
      {"3:4", phone(ios, 1536, 2048), 1536, 2048, 840, 1120, 1120, 1536.0 / 840},
      {"9:16", phone(android, 1080, 1920), 1080, 1920, 640, 1137, 1137, 1080.0 / 640},
      {"9:19.5", phone(ios, 1170, 2535), 1170, 2535, 640, 1270, 1386, 1170.0 / 640},
      {"the stage's own aspect", phone(ios, 640, 1120), 640, 1120, 640, 1120, 1120, 1},
      {"landscape", phone(android, 1920, 1080), 1920, 1080, 1991, 1120, 1120, 1080.0 / 1120},
      {"Windows", phone(desktop, 800, 1000), 800, 1000, 640, 1120, 1120, 800.0 / 640},
  };
  for (const AreaCase& c : cases) {
    // The rig lives for one round, so its destructor resets the singletons and the device profile
    // before the next screen is set up.
    AppRig rig(c.device);
    Main& main = rig.start();
    EXPECT_EQ(main.displayWidth, c.displayWidth) << c.name;
    EXPECT_EQ(main.displayHeight, c.displayHeight) << c.name;
    // These are static values of the service, so they are read while the rig that set them is
    // still the current one.
    EXPECT_EQ(MainShori::originalDisplayHeight, c.originalHeight) << c.name;
    EXPECT_DOUBLE_EQ(MainShori::screenScale, c.screenScale) << c.name;
    EXPECT_EQ(MainShori::STAGE_WIDTH, c.w) << c.name;
  }
}

}  // namespace
}  // namespace mellowcap
