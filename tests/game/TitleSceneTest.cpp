/*
 * Runs the title scene on simulated devices and checks how device and stored keys decide its
 * consent dialog, banner and full-screen ad, then its customers, logo cues, start taps, sound
 * switch, button layout and follow popup. A TitleRun starts the app, writes the keys, puts
 * scripted ad and consent objects into it and runs on to the title; the tests then step frames and
 * read counters, clip frames and children. The order matters: keys and scripted objects must be in
 * place before the app runs to its first scene, because the title acts on them from its first
 * frames. Run and app share the scripted objects, so what the title does to them can be read from
 * the run.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainShori.h"
#include "app/MySound.h"
#include "app/MySoundManager.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/SoundMaster.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/LinePop.h"
#include "game/popups/SharePop.h"
#include "game/scenes/TitleScene.h"
#include "platform/io/BrowserOpener.h"
#include "services/BaseClass.h"
#include "store/Value.h"
#include "tests/support/AppRig.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::ScriptedAdHub;
using testing::ScriptedConsent;

// A title run on one device with store keys set before the title is made.
struct TitleRun {
  // The keys are written after rig.start() and before runUntilStarted(), so the title finds them
  // at its making. The same holds for the hub and the consent object: put in later, they would
  // miss the calls counted from the title's start.
  explicit TitleRun(platform::DeviceProfile device, const std::map<std::string, Value>& keys = {},
                    bool consentGiven = false)
      : rig(device) {
    Main& main = rig.start();
    for (const auto& [key, value] : keys) BaseClass::setForDB(key, value);
    hub = std::make_shared<ScriptedAdHub>();
    main.adManager = hub;
    consent = std::make_shared<ScriptedConsent>();
    consent->consentGiven = consentGiven;
    main.mainShori->optIn = consent;
    rig.runUntilStarted();
    // The cast gives null when the start scene is not a TitleScene, which is why tests check
    // run.title before using it.
    title = std::dynamic_pointer_cast<TitleScene>(main.sceneController->getStartScene());
  }
  AppRig rig;
  std::shared_ptr<ScriptedAdHub> hub;
  std::shared_ptr<ScriptedConsent> consent;
  std::shared_ptr<TitleScene> title;
};

// Version and system string are set together, so code reading either one sees the same release.
platform::DeviceProfile iosAt(const std::string& version) {
  auto device = platform::DeviceProfile::ios();
  device.osVersion = version;
  device.os = "iPhone OS " + version + " iPhone12,1";
  return device;
}

TEST(TitleScene, ConsentDialogBannerAndFullScreenAdByPlatformAndKeys) {
  struct Case {
    const char* name;
    platform::DeviceProfile device;
    std::map<std::string, Value> keys;
    bool consentGiven;
    int dialogs, banners, fullScreen;
  };
  // The expected counts are dialogs, banners and full-screen ads. On iOS 14.5 with consent but no
  // idfaauthorized key, the banner is held back while the full-screen ad still starts: 0, 0, 1.
  // With that key and no consent, the dialog comes instead: 1, 0, 0.
  const std::vector<Case> cases = {
      {"desktop, first start", platform::DeviceProfile::desktop(), {}, false, 1, 0, 0},
      {"android, consent given", platform::DeviceProfile::android(), {{"consentAccepted", Value(1)}}, true, 0, 1, 1},
      {"android, consent as text", platform::DeviceProfile::android(), {{"consentAccepted", Value("1")}}, true, 0, 1, 1},
      {"ios 14.4 asks at once", iosAt("14.4"), {}, false, 1, 0, 0},
      {"ios 14.5 before the tracking answer", iosAt("14.5"), {{"consentAccepted", Value(1)}}, true, 0, 0, 1},
      {"ios 14.5 answered, no consent", iosAt("14.5.1"), {{"idfaauthorized", Value(1)}}, false, 1, 0, 0},
      {"ios 14.5 answered, consent", iosAt("15.0"), {{"idfaauthorized", Value(1)}, {"consentAccepted", Value(1)}}, true, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own app, so counters start from zero and no key carries over.
    TitleRun run(c.device, c.keys, c.consentGiven);
    ASSERT_TRUE(run.title);
    // The title starts as the cover fades in; give it its first second.
    run.rig.frames(24);
    EXPECT_EQ(run.consent->dialogs, c.dialogs);
    EXPECT_EQ(run.hub->footerShows, c.banners);
    EXPECT_EQ(run.hub->zengamenStarts, c.fullScreen);
  }
}

TEST(TitleScene, IsOverIos145ComparesTheVersionOnIosOnly) {
  const std::vector<std::pair<platform::DeviceProfile, bool>> cases = {
      {platform::DeviceProfile::android(), false}, {iosAt("14.4.2"), false}, {iosAt("14.5"), true}, {iosAt("16.1"), true}};
  for (const auto& [device, over] : cases) {
    // The rig is built but not started: the check needs a device profile and no scene.
    AppRig rig(device);
    EXPECT_EQ(TitleScene::isOverIOS14_5(), over) << device.osVersion;
  }
}

TEST(TitleScene, CustomersShowFromEightFriendshipPointsAndOnlyWithASave) {
  using VI = std::vector<int32_t>;
  struct Case {
    const char* name;
    std::map<std::string, Value> keys;
    std::vector<bool> shown;  // customers 1 to 5
  };
  // Slot 0 of the vector belongs to no customer, so customer n reads slot n. In {0, 7, 8, 12, 0,
  // 8}, the 7 hides customer 1 and the 8 shows customer 2. Customers past the end of a short
  // vector stay hidden, as do all five when the value is no vector.
  const std::vector<Case> cases = {
      {"no save", {}, {false, false, false, false, false}},
      {"seven and eight", {{"loadOK", Value(1)}, {"orderCharaFriendPoint", Value(VI{0, 7, 8, 12, 0, 8})}},
       {false, true, true, false, true}},
      {"a short vector", {{"loadOK", Value("1")}, {"orderCharaFriendPoint", Value(VI{0, 8, 8})}},
       {true, true, false, false, false}},
      {"not numbers", {{"loadOK", Value(1)}, {"orderCharaFriendPoint", Value("lots")}}, {false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TitleRun run(platform::DeviceProfile::desktop(), c.keys);
    ASSERT_TRUE(run.title);
    for (int n = 1; n <= 5; ++n) {
      // The figure must exist even when hidden; only its visible switch follows the points.
      auto figure = run.title->titleMC->getChildByName("orderChara" + std::to_string(n));
      ASSERT_TRUE(figure);
      EXPECT_EQ(figure->visible, c.shown[n - 1]) << "customer " << n;
    }
  }
}

TEST(TitleScene, TheLogoCuesAlternateOnItsSevenLetterFrames) {
  TitleRun run(platform::DeviceProfile::desktop());
  auto rogo = run.title->titleMC->getChild<platform::Clip>("rogo");
  std::vector<int> first, second;
  auto& one = *run.rig.main->soundMaster->sm->mySoundSEArr.at("se_titleMoji");
  auto& two = *run.rig.main->soundMaster->sm->mySoundSEArr.at("se_titleMoji2");
  // Channels present before the loop are remembered, so a sound already started is not counted as
  // a cue.
  auto lastOne = one.soundChannel, lastTwo = two.soundChannel;
  for (int f = 0; f < 120; ++f) {
    run.rig.frames(1);
    // A cue is recognised by a new channel object, and the logo's frame at that moment is
    // recorded. A channel that has become null is no cue.
    if (one.soundChannel && one.soundChannel != lastOne) first.push_back(rogo->currentFrame());
    if (two.soundChannel && two.soundChannel != lastTwo) second.push_back(rogo->currentFrame());
    lastOne = one.soundChannel;
    lastTwo = two.soundChannel;
  }
  // Each sound comes every 12 frames, the second one 6 frames after the first, which gives seven
  // cues from frame 5 to frame 41.
  EXPECT_EQ(first, (std::vector<int>{5, 17, 29, 41}));
  EXPECT_EQ(second, (std::vector<int>{11, 23, 35}));
}

TEST(TitleScene, StartTakesTapsFromTheStartPromptsFourthFrameAndOneCodeAFrameCounts) {
  TitleRun run(platform::DeviceProfile::desktop());
  auto start = run.title->titleMC->getChild<platform::Clip>("start");
  // Tapped while the prompt is not yet in, start latches nothing.
  int frames = 0;
  // The loop ends one frame short of START_READY_FRAME with the prompt visible, so its taps all
  // fall too early and the scene must stay started. The limit of 200 frames turns a prompt that
  // never comes into a failure instead of an endless loop.
  while (start->currentFrame() < TitleScene::START_READY_FRAME - 1 || !start->visible) {
    run.rig.driver->tap("startButton");
    run.rig.frames(1);
    ASSERT_TRUE(run.rig.controller().isStarted());
    ASSERT_LT(++frames, 200);
  }
  run.rig.frames(1);
  ASSERT_GE(start->currentFrame(), TitleScene::START_READY_FRAME);
  run.rig.frames(1);
  // Two taps before one frame: the later one counts.
  run.rig.driver->tap("startButton");
  run.rig.driver->tap("termsOfServiceButton");
  run.rig.frames(1);
  // The start tap was overwritten by the terms tap: one page is requested and the title stays. The
  // next start tap, alone in its frame, leaves the title.
  EXPECT_TRUE(run.rig.controller().isStarted());
  EXPECT_EQ(platform::BrowserOpener::current().requests().size(), 1u);
  run.rig.driver->tap("startButton");
  run.rig.frames(1);
  EXPECT_FALSE(run.rig.controller().isStarted());
  EXPECT_EQ(run.rig.main->pro->getTitleSceneToMainScene(), 1);
}

TEST(TitleScene, SoundSwitchIsAppliedOnTheFirstFrameOnly) {
  for (int soundNg : {0, 1}) {
    TitleRun run(platform::DeviceProfile::desktop(), {{"soundNg", Value(std::to_string(soundNg))}});
    run.rig.frames(2);
    // The flag reads 1 for both values of soundNg: it records that the switch was applied, not
    // which way it went.
    EXPECT_EQ(run.title->soundSetFlg, 1);
    auto& sounds = *run.rig.main->soundMaster->sm;
    // One music track and one effect are sampled, since the two kinds are kept in separate tables.
    EXPECT_EQ(sounds.mySoundBGMArr.at("bgm_main1")->offFlg, soundNg);
    EXPECT_EQ(sounds.mySoundSEArr.at("se_button")->offFlg, soundNg)
        << soundNg;
  }
}

TEST(TitleScene, ButtonsFollowTheVisibleEdgesOnTallScreens) {
  std::map<std::string, double> drawn;
  // The short screen has to come first, because its positions fill the table that the tall screen
  // is compared with.
  for (int tall : {0, 1}) {
    auto device = platform::DeviceProfile::android();
    device.screenResolutionX = 640;
    device.screenResolutionY = tall ? 1300 : 1120;
    TitleRun run(device);
    ASSERT_TRUE(run.title);
    const double stdY = run.rig.main->pro->getStdY();
    EXPECT_EQ(stdY, tall ? -75 : 0);
    for (const char* name : {"startButton", "friendButton", "shareButton", "privacyPolicyButton", "termsOfServiceButton"}) {
      const double y = run.title->getChildByName(name)->y;
      if (!tall) {
        drawn[name] = y;
        continue;
      }
      // The two policy buttons follow the top edge and move up by 75, the other three follow the
      // bottom edge and move down by 75.
      const bool top = std::string(name) == "privacyPolicyButton" || std::string(name) == "termsOfServiceButton";
      EXPECT_EQ(y, drawn[name] + (top ? -75 : 75)) << name;
    }
  }
}

TEST(TitleScene, TheFollowPopupOpensThePageStaysAndClosesFromSeventeen) {
  TitleRun run(platform::DeviceProfile::desktop());
  // The loading cover lifts first.
  run.rig.frames(30);
  ASSERT_TRUE(run.rig.driver->tap("friendButton"));
  run.rig.frames(1);
  auto popup = run.title->linePop;
  ASSERT_TRUE(popup);
  // The popup sits directly beneath the layer marker, so their child indexes differ by exactly
  // one.
  EXPECT_EQ(run.title->getChildIndex(popup.get()) + 1, run.title->getChildIndex(run.title->layerPopDummy.get()));
  run.rig.frames(15);
  ASSERT_TRUE(run.rig.driver->tap("pop.friendButton"));
  run.rig.frames(1);
  ASSERT_EQ(platform::BrowserOpener::current().requests().size(), 1u);
  EXPECT_EQ(platform::BrowserOpener::current().requests()[0], run.rig.main->instagramUrl);
  // Comparing with the pointer kept earlier shows that the same popup stayed, not that a new one
  // was opened in its place.
  EXPECT_EQ(run.title->linePop, popup);
  ASSERT_TRUE(run.rig.driver->tap("pop.closeButton"));
  run.rig.frames(1);
  EXPECT_EQ(popup->currentFrame(), LinePop::CLOSE_FRAME);
  // One of the two switches being off is enough to keep taps from the panel while it closes.
  EXPECT_FALSE(popup->pop->mouseEnabled && popup->pop->mouseChildren);
  // The extra frame lets the title release the popup after its last frame has been reached.
  run.rig.frames(LinePop::LAST_FRAME - LinePop::CLOSE_FRAME + 1);
  EXPECT_EQ(run.title->linePop, nullptr);
  EXPECT_EQ(popup->parent(), nullptr);
  EXPECT_FALSE(popup->holdsServices());
}

TEST(TitleScene, LeavingReleasesAFollowPopupStillOpen) {
  TitleRun run(platform::DeviceProfile::desktop());
  run.rig.frames(testing::kTitleReadyFrames);
  ASSERT_TRUE(run.rig.driver->tap("friendButton"));
  run.rig.frames(1);
  auto popup = run.title->linePop;
  ASSERT_TRUE(popup);
  // The scene is torn down directly while the popup is open. The test's own pointer keeps the
  // popup alive, so its released services can still be examined.
  run.title->_delete();
  EXPECT_EQ(run.title->linePop, nullptr);
  EXPECT_FALSE(popup->holdsServices());
}

TEST(TitleScene, TheBackgroundGuideLeavesAndTheLayoutGuideHides) {
  TitleRun run(platform::DeviceProfile::desktop());
  EXPECT_EQ(run.title->getChildByName("guide"), nullptr);
  auto layout = run.title->getChildByName("layout");
  ASSERT_TRUE(layout);
  EXPECT_FALSE(layout->visible);
}

}  // namespace
}  // namespace mellowcap

namespace mellowcap {
namespace {

TEST(TitleScene, TheFullScreenAdStartsOnceARunAndAgainAfterTheHubsReset) {
  TitleRun run(platform::DeviceProfile::android(), {{"consentAccepted", Value(1)}}, true);
  run.rig.frames(24);
  EXPECT_EQ(run.hub->zengamenStarts, 1);
  auto& controller = run.rig.controller();
  // The main scene's class is made and registered here only if the app has none yet, so an
  // existing registration is kept.
  if (!run.rig.main->mainSceneClass) {
    run.rig.main->mainSceneClass = MainScene::sceneClass();
    controller.registScence(run.rig.main->mainSceneClass);
  }
  // One frame passes before the wait, so that the controller takes up the change first; the 30
  // frames afterwards let the new scene run past its cover.
  auto visit = [&](const IFSceneClass& cls) {
    controller.toScene(cls);
    run.rig.frames(1);
    run.rig.runUntilStarted(400);
    run.rig.frames(30);
  };
  visit(run.rig.main->mainSceneClass);
  visit(run.rig.main->titleSceneClass);
  // Two title visits have shown two banners but started one full-screen ad: the banner belongs to
  // each title, the ad to the hub's count.
  EXPECT_EQ(run.hub->zengamenStarts, 1);
  EXPECT_EQ(run.hub->footerShows, 2);
  // A long absence resets the hub's count: the next title starts the ad again.
  run.hub->reset();
  visit(run.rig.main->mainSceneClass);
  visit(run.rig.main->titleSceneClass);
  EXPECT_EQ(run.hub->zengamenStarts, 2);
}

}  // namespace
}  // namespace mellowcap
