/*
 * Tests how the fever's time-left banner is dropped once its timeline runs out, and how the music
 * changes as a static interstitial comes and goes. The fixture swaps in a scripted ad hub, so one
 * flag raises or lowers the interstitial. The banner test runs whole frames; the music test calls
 * its phase directly and reads back the current track's name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class LoopTailTest : public CorePlayTest {
 protected:
  void SetUp() override {
    CorePlayTest::SetUp();
    rig.app.main->adManager = hub;
  }
  // A reference, so a test can blank the name and then tell a new request from a track left over.
  std::string& music() { return rig.app.main->soundMaster->sm->nowBGM; }

  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
};

TEST_F(LoopTailTest, TheTimeLeftBannerIsReleasedAtItsLastFrameAndMadeAnewForTheNextFever) {
  auto& mark = s->popups().feverNokoriMC;
  mark = StageClip::create<FeverNokoriMC>();
  s->addChild(mark);
  mark->gotoAndPlay(15);
  // Keeps the clip alive after the scene lets go of it, so its parent and visibility can still be
  // read.
  const auto first = mark;
  ASSERT_TRUE(tickUntil([&] { return !mark; }, 20));
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_FALSE(first->visible);

  // A mark still showing stays.
  mark = StageClip::create<FeverNokoriMC>();
  s->addChild(mark);
  mark->gotoAndPlay(3);
  // Twenty frames from frame 3 would run well past 14, so standing there shows that the timeline
  // holds.
  tick(20);
  ASSERT_NE(mark, nullptr);
  EXPECT_NE(mark, first);
  EXPECT_EQ(mark->currentFrame(), 14);
}

TEST_F(LoopTailTest, TheMusicFollowsTheStaticInterstitialOnceEachWay) {
  // The scene starts without the interstitial: the first frame with it up switches at once.
  EXPECT_FALSE(s->popups().isDispInterAdMCKako);
  struct Case {
    const char* what;
    int feverEvent;
    bool show;
    const char* after;
  };
  // Event values 5 and 7 go back to the fever track, 0 and 8 to the normal one; at 0, a new-kind
  // clip on show changes the answer.
  for (const Case& c : {Case{"play", 0, false, "bgm_main1"}, Case{"fever", 5, false, "bgm_main3"},
                        Case{"fever's closing", 7, false, "bgm_main3"}, Case{"fever result", 8, false, "bgm_main1"},
                        Case{"new kind", 0, true, "bgm_newKinoko"}}) {
    SCOPED_TRACE(c.what);
    s->fever().feverEvent = c.feverEvent;
    if (c.show) {
      s->popups().newKinokoEnsyutsu = StageClip::create<NewKinokoEnsyutsu>();
    }
    music() = "";
    hub->interShown = true;
    s->popups().interAdMusicPhase();
    EXPECT_EQ(music(), "bgm_houchi");
    // Only on the edge: a later frame asks for nothing.
    music() = "";
    s->popups().interAdMusicPhase();
    EXPECT_EQ(music(), "");
    hub->interShown = false;
    s->popups().interAdMusicPhase();
    EXPECT_EQ(music(), c.after);
    music() = "";
    s->popups().interAdMusicPhase();
    EXPECT_EQ(music(), "");
    if (c.show) MainScene::releaseClip(s->popups().newKinokoEnsyutsu);
  }
}

}  // namespace
}  // namespace mellowcap
