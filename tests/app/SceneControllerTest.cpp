#include <gtest/gtest.h>

#include "app/DataIkouPop.h"
#include "app/Loading.h"
#include "app/MainShori.h"
#include "app/Pro.h"
#include "services/AdManager.h"
#include "services/MyOptIn.h"
#include "store/MySqlLite.h"
#include "tests/support/AppRig.h"
#include "tests/support/RecScene.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::RecScene;

// An ad hub with a loaded interstitial video (and, on request, a rectangle for the static
// interstitial), recording the frame in which each ad started.
class ReadyAds : public AdManager {
 public:
  bool videoReady = true;
  bool rectanReady = false;
  bool playing = false;
  bool staticShown = false;
  uint64_t videoFrame = 0;
  uint64_t staticFrame = 0;
  std::string placement;
  VideoCallback pending;

  bool isReadyInterstitial() const override { return videoReady; }
  bool isReadyInterAdRectan() const override { return rectanReady; }
  bool isPlayingInterstitial() const override { return playing; }
  bool _is_disp_interAdMC() const override { return staticShown; }
  void playInterstitial(const std::string& p, VideoCallback callback, const std::string&) override {
    placement = p;
    playing = true;
    videoFrame = platform::FrameLoop::current()->framesRun();
    pending = std::move(callback);
  }
  bool _start_interAdMC(const std::string&) override {
    staticShown = true;
    staticFrame = platform::FrameLoop::current()->framesRun();
    return true;
  }
  void endVideo(const std::string& result) {
    playing = false;
    auto callback = std::move(pending);
    callback(result);
  }
};

class SceneControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.start();
    rig.runUntilStarted();
    a = RecScene::classOf("A", log);
    b = RecScene::classOf("B", log);
    c = RecScene::classOf("C", log);
    for (const auto& cls : {a, b, c}) rig.controller().registScence(cls);
  }

  AppRig rig;
  std::shared_ptr<RecScene::Log> log = std::make_shared<RecScene::Log>();
  IFSceneClass a, b, c;
};

TEST(SceneControllerSettle, FirstChangeStartsTheTitleAfterTwoQuickFrames) {
  AppRig rig;
  rig.start();
  // The cover closes in 8 frames; at the switch more than 100 ms have passed, so the window
  // begins again and two further frames within 100 ms settle it; the title starts in the next.
  EXPECT_EQ(rig.runUntilStarted(), 11);
  EXPECT_EQ(rig.controller().getStartClass(), rig.main->titleSceneClass);
}

TEST_F(SceneControllerTest, SettleTimingTable) {
  struct Case {
    const char* name;
    int per;
    double sec;
    int onetimePer;
    double onetimeSec;
    int slowFrame;  // before this counted frame the clock jumps `slowMs` (0: none)
    int slowMs;
    uint64_t startFrame;  // counted from toScene
  } cases[] = {
      {"defaults of the game: 20 frames within 1 s", 80, 1, 0, 0, 0, 0, 21},
      {"class defaults: 10 frames within 0.5 s", 80, 0.5, 0, 0, 0, 0, 11},
      {"one-time values: 2 frames within 0.1 s", 80, 1, 60, 0.1, 0, 0, 11},
      {"a late 20th frame restarts the window", 80, 1, 0, 0, 20, 200, 41},
      {"a slow frame inside the window that still settles", 80, 1, 0, 0, 5, 100, 21},
  };
  bool toA = true;
  for (const Case& k : cases) {
    SceneController& sc = rig.controller();
    sc.set_fps_ok_per(k.per);
    sc.set_fps_ok_sec(k.sec);
    if (k.onetimePer) sc.onetime_set_fps_ok_per(k.onetimePer);
    if (k.onetimeSec > 0) sc.onetime_set_fps_ok_sec(k.onetimeSec);
    const std::string target = toA ? "A" : "B";
    sc.toScene(toA ? a : b);
    toA = !toA;
    const uint64_t begin = rig.frame();
    for (int i = 1; i <= 100 && !sc.isStarted(); ++i) {
      if (i == k.slowFrame) rig.runtime->virtualClock()->advance(k.slowMs);
      rig.frames(1);
    }
    ASSERT_TRUE(sc.isStarted()) << k.name;
    EXPECT_EQ(rig.frame() - begin, k.startFrame) << k.name;
    EXPECT_EQ(log->lines.back(), target + "._start") << k.name;
  }
}

TEST_F(SceneControllerTest, HookOrderAcrossAChange) {
  rig.controller().toScene(a);
  rig.runUntilStarted();
  log->clear();

  const uint64_t begin = rig.frame();
  rig.controller().toScene(b);
  // The scene being left is removed at once, before any frame.
  ASSERT_EQ(log->lines, std::vector<std::string>{"A._remove"});
  EXPECT_EQ(log->frames[0], begin);
  rig.runUntilStarted();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"A._remove", "A._delete", "B.new", "B._start"}));
  // Deleted and replaced in the one frame in which the cover is full.
  EXPECT_EQ(log->frameOf("A._delete"), begin + 8);
  EXPECT_EQ(log->frameOf("B.new"), begin + 8);
  EXPECT_EQ(rig.main->getChildIndex(dynamic_cast<platform::DisplayObject*>(rig.controller().getStartScene().get())),
            rig.main->numChildren() - 2);
  EXPECT_EQ(rig.controller().getBeforeClass(), a);
}

TEST_F(SceneControllerTest, SecondToSceneWhileTheCoverPlaysReplacesTheTarget) {
  rig.controller().toScene(a);
  rig.runUntilStarted();
  log->clear();

  rig.controller().toScene(b);
  rig.frames(4);
  EXPECT_EQ(rig.controller().loading->currentFrame(), 6);
  const uint64_t second = rig.frame();
  rig.controller().toScene(c);
  EXPECT_EQ(rig.controller().loading->currentFrame(), 2);
  rig.runUntilStarted();
  // B was never made; A, still waiting for deletion, is deleted at the switch of the new change.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"A._remove", "A._delete", "C.new", "C._start"}));
  EXPECT_EQ(log->frameOf("A._delete"), second + 8);
}

TEST_F(SceneControllerTest, ChangeAfterTheSwitchRemovesTheNewSceneAtOnce) {
  rig.controller().toScene(a);
  rig.frames(12);  // A made at the switch, the change settling
  ASSERT_FALSE(rig.controller().isStarted());
  rig.controller().toScene(b);
  EXPECT_EQ(log->lines.back(), "A._remove");
  rig.runUntilStarted();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"A.new", "A._remove", "A._delete", "B.new", "B._start"}));
}

TEST_F(SceneControllerTest, UnregisteredClassIsAnErrorAndTheCoverOpensAgain) {
  rig.controller().toScene(a);
  rig.runUntilStarted();
  rig.controller().toScene(IFSceneClass("Nowhere", IFSceneClass::Factory()));
  rig.frames(30);
  EXPECT_EQ(rig.controller().lastError(), "★ERROR:Nowhereはシーンコントローラーに登録されていません！！");
  EXPECT_FALSE(rig.controller().isChanging());
  EXPECT_FALSE(rig.controller().loading->isShown());
  EXPECT_EQ(log->lines.back(), "A._delete");
}

TEST_F(SceneControllerTest, SuspendAndResumeReachOnlyTheStartedScene) {
  rig.controller().toScene(a);
  rig.frames(3);
  // During a change nothing is called, and the matching resume reaches nothing either.
  rig.main->chudanFlg = 1;
  rig.controller()._chudan();
  rig.frames(30);  // the change stands still while suspended
  EXPECT_FALSE(rig.controller().isStarted());
  rig.main->chudanFlg = 0;
  rig.controller()._active();
  rig.runUntilStarted();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"A.new", "A._start"}));

  rig.controller()._chudan();
  rig.controller()._active();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"A.new", "A._start", "A._chudan", "A._active"}));

  // A resume after a change reaches no scene: the suspended one is gone.
  rig.controller()._chudan();
  rig.controller().toScene(b);
  rig.runUntilStarted();
  rig.controller()._active();
  EXPECT_EQ(log->lines.back(), "B._start");
}

TEST_F(SceneControllerTest, ErrorsOfSuspendAndResumeHooksAreCaught) {
  rig.controller().toScene(a);
  rig.runUntilStarted();
  auto scene = std::dynamic_pointer_cast<RecScene>(rig.controller().getStartScene());
  scene->throwInHooks = true;
  EXPECT_NO_THROW(rig.controller()._chudan());
  EXPECT_NO_THROW(rig.controller()._active());
  EXPECT_EQ(log->lines.back(), "A._active");
}

TEST_F(SceneControllerTest, ShowNowWithoutALoadedAdDoesNothing) {
  rig.frames(10);  // the title's cover has gone
  ASSERT_FALSE(rig.controller().loading->isShown());
  rig.controller().showInterNow("NewKinoko");
  EXPECT_FALSE(rig.controller().isShowingInterNow());
  EXPECT_FALSE(rig.controller().loading->isShown());
}

TEST_F(SceneControllerTest, DataTransferDialogFollowsTheStoreAtTheEndOfAChange) {
  struct Step {
    Value dataikou;
    bool torikomiSaikidou;
    int shown;
  } steps[] = {{Value(1), false, 1}, {Value("1"), false, 1}, {Value(0), false, 0}, {Value(0), true, 1}, {Value(), false, 0}};
  bool toA = true;
  int before = DataIkouPop::showFlg;
  for (const Step& step : steps) {
    rig.main->so->data.set("dataikou", step.dataikou);
    rig.main->so->torikomiSaikidou = step.torikomiSaikidou;
    rig.controller().toScene(toA ? a : b);
    toA = !toA;
    rig.frames(15);
    EXPECT_EQ(DataIkouPop::showFlg, before) << "unchanged until the end of the change";
    rig.runUntilStarted();
    EXPECT_EQ(DataIkouPop::showFlg, step.shown) << step.dataikou.toString() << " " << step.torikomiSaikidou;
    before = step.shown;
  }
  rig.main->so->torikomiSaikidou = false;
}

// A consent service with the tracking request pending until it has been shown.
class PendingOptIn : public MyOptIn {
 public:
  PendingOptIn() : MyOptIn(nullptr) {}
  int shown = 0;
  bool shouldShowOptInDialogs() const override { return shown == 0; }
  void showOptInDialogs() override {
    ++shown;
    dialogDisplayed = true;
  }
};

TEST_F(SceneControllerTest, TrackingRequestShowsOnceOnLeavingTheTitle) {
  auto optIn = std::make_shared<PendingOptIn>();
  rig.main->mainShori->optIn = optIn;
  rig.controller().toScene(a);
  rig.frames(7);
  EXPECT_EQ(optIn->shown, 0);
  rig.frames(1);  // the switch, while the cover holds
  EXPECT_EQ(optIn->shown, 1);
  rig.runUntilStarted();
  rig.controller().toScene(rig.main->titleSceneClass);
  rig.runUntilStarted();
  rig.controller().toScene(b);
  rig.runUntilStarted();
  EXPECT_EQ(optIn->shown, 1);
}

// A controller of its own over the application object, with an ad hub that has ads and a check
// that always plans an interstitial.
class InterstitialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.start();
    rig.runUntilStarted();
    ads = std::make_shared<ReadyAds>();
    controller = std::make_unique<SceneController>(*rig.main, ads,
                                                   [](const IFSceneClass&, const IFSceneClass&) { return true; });
    controller->set_fps_ok_per(80);
    controller->set_fps_ok_sec(1);
    a = RecScene::classOf("A", log);
    controller->registScence(a);
  }
  void runUntil(const std::function<bool()>& done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) rig.frames(1);
  }

  AppRig rig;
  std::shared_ptr<ReadyAds> ads;
  std::unique_ptr<SceneController> controller;
  std::shared_ptr<RecScene::Log> log = std::make_shared<RecScene::Log>();
  IFSceneClass a;
};

TEST_F(InterstitialTest, SceneChangeLeadInIsTenFramesAfterTheSettle) {
  const uint64_t begin = rig.frame();
  controller->toScene(a);
  runUntil([&] { return ads->playing; });
  // Settled in the 20th frame, the lead-in begins in the 21st and counts to 10, the show is
  // tried in the frame after.
  EXPECT_EQ(ads->videoFrame - begin, 32u);
  EXPECT_EQ(ads->placement, "SceneChange");
  // The cover holds while the video plays; the scene starts once it has gone.
  rig.frames(50);
  EXPECT_FALSE(controller->isStarted());
  EXPECT_EQ(controller->loading->currentFrame(), BaseLoading::kHoldFrame);
  ads->endVideo("finished");
  rig.frames(1);
  EXPECT_TRUE(controller->isStarted());
  EXPECT_EQ(log->lines.back(), "A._start");
}

TEST_F(InterstitialTest, FailedVideoFallsBackToTheStaticInterstitial) {
  ads->rectanReady = true;
  controller->toScene(a);
  runUntil([&] { return ads->playing; });
  ads->endVideo("failed");
  EXPECT_TRUE(ads->staticShown);
  rig.frames(30);
  EXPECT_FALSE(controller->isStarted());  // held while the static interstitial is up
  ads->staticShown = false;
  rig.frames(1);
  EXPECT_TRUE(controller->isStarted());
}

TEST_F(InterstitialTest, ShowNowLeadInIsTwentyFramesFromTheFullCover) {
  controller->toScene(a);
  runUntil([&] { return ads->playing; });
  ads->endVideo("finished");
  runUntil([&] { return !controller->loading->isShown(); });

  const uint64_t begin = rig.frame();
  controller->showInterNow("NewKinoko");
  ASSERT_TRUE(controller->isShowingInterNow());
  // A second show-now while one is under way does nothing.
  controller->showInterNow("BookRankUp");
  runUntil([&] { return ads->playing; });
  // Full at the 8th frame, which counts as the first of the 20.
  EXPECT_EQ(ads->videoFrame - begin, 27u);
  EXPECT_EQ(ads->placement, "NewKinoko");
  ads->endVideo("finished");
  runUntil([&] { return !controller->loading->isShown(); });
  EXPECT_FALSE(controller->isShowingInterNow());
  // The started scene was left alone.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"A.new", "A._start"}));
}

TEST_F(InterstitialTest, ShowNowDuringASceneChangeDoesNothing) {
  controller->toScene(a);
  rig.frames(3);
  controller->showInterNow("FeverResult");
  EXPECT_FALSE(controller->isShowingInterNow());
}

}  // namespace
}  // namespace mellowcap
