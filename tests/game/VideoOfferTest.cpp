/*
 * Drives the offer that swaps a watched video for an immediate fever. The fixture puts a scripted
 * ad hub into the main object, so a test decides whether a video is ready and which result string
 * comes back. The usual path is feverWaits, openFeverOffer, onDougaButton with a tick to reach the
 * hub, then rewardedAnswer. The results are read from the scene's fever state, its counters and
 * its popup pointers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/FeverDougaPop.h"
#include "platform/shell/HeadlessDriver.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class VideoOfferTest : public CorePlayTest {
 protected:
  void SetUp() override {
    CorePlayTest::SetUp();
    rig.app.main->adManager = hub;
  }
  // Does nothing unless MELLOWCAP_SHOTS names a directory, so normal runs write no pictures.
  void shoot(const std::string& name) {
    if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) rig.app.driver->screenshot(std::string(dir) + "/" + name);
  }
  // A missing object counts as not live. Visibility is not looked at, just whether the object
  // takes the mouse.
  bool live(const std::shared_ptr<platform::DisplayObject>& o) { return o && o->mouseEnabled; }

  // The fever waits with its video button offered, as the played seconds leave it.
  void feverWaits(int seconds) {
    s->fever().feverInterval = seconds;
    s->fever().feverEvent = 0;
    auto mc = childClip(s->feverButton, "mc");
    childClip(mc, "waku")->gotoAndStop(2);
    s->feverDougaButton->visible = true;
    s->feverDougaButton->gotoAndStop(24);
  }
  // Hands out the scene's own pointer by reference, so a fresh call reads null once the offer has
  // gone.
  std::shared_ptr<FeverDougaPop>& feverOffer() { return s->popups().feverDougaPop; }
  void openFeverOffer() {
    // The latch just records the press; the popup is made during the tick that follows.
    s->latchButton(MainScene::BUTTON_FEVER_DOUGA);
    tick();
    // A failed ASSERT leaves this helper but not the calling test.
    ASSERT_NE(feverOffer(), nullptr);
  }

  // GoogleTest builds a new fixture object per test, so the list of plays starts empty.
  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
};

TEST_F(VideoOfferTest, TheFeverOfferStartsTheFeverAtOnceForAWatchedVideo) {
  feverWaits(1200);
  // Rank 3 is what gives the 40 expected for feverTime below.
  s->book().bookRank = 3;
  s->achievements().dougaJisseki = 4;
  const int fevers = s->achievements().feverNumJisseki;
  // Drops earlier sounds, so se_button must come from opening the offer.
  clearSounds();
  openFeverOffer();
  EXPECT_TRUE(played("se_button"));
  ASSERT_TRUE(tickUntil([&] { return feverOffer()->currentFrame() == FeverDougaPop::SHOWN_FRAME; }));
  shoot("fever-offer.png");
  for (const char* name : {"chara1", "chara2"}) {
    auto holder = std::dynamic_pointer_cast<Chara>(child(feverOffer()->pop, name));
    ASSERT_TRUE(holder && holder->charaMC());
  }

  hub->rewardedReady = true;
  feverOffer()->onDougaButton();
  tick();
  // Comparing the whole list also catches a second request for a video.
  ASSERT_EQ(hub->rewardedPlays, std::vector<std::string>{"FeverNow"});
  EXPECT_FALSE(live(child(feverOffer()->pop, "dougaButton")));

  // No tick comes before the checks below, so the answer itself must apply the whole reward and
  // start the closing.
  hub->rewardedAnswer("finished");
  EXPECT_EQ(s->fever().getRewardFever, 1);
  EXPECT_EQ(s->fever().feverInterval, 0);
  EXPECT_EQ(s->fever().feverEvent, 1);
  EXPECT_EQ(s->fever().feverTime, 40);
  EXPECT_EQ(s->achievements().feverNumJisseki, fevers + 1);
  EXPECT_EQ(s->achievements().dougaJisseki, 5);
  EXPECT_EQ(s->feverButton->currentFrame(), 2);
  EXPECT_FALSE(live(s->feverButton));
  EXPECT_FALSE(s->feverDougaButton->visible);
  // Compared with >= because the closing animation runs on from CLOSE_FRAME.
  EXPECT_GE(feverOffer()->currentFrame(), FeverDougaPop::CLOSE_FRAME);
  EXPECT_FALSE(feverOffer()->pop->mouseChildren);
  // A ready video does not wake the button again.
  for (int i = 0; i < 30 && feverOffer(); ++i) {
    // In state 1 the button can otherwise be live, as the test without a ready video shows.
    if (feverOffer()->stat == 1) {
      EXPECT_FALSE(live(child(feverOffer()->pop, "dougaButton")));
    }
    tick();
  }
  // The closing must finish within the 30 ticks of the loop.
  EXPECT_EQ(feverOffer(), nullptr);
}

// Only "finished" grants the fever. "canceled" is the player's choice and brings no notice, while
// the other results, an unknown string included, bring one.
TEST_F(VideoOfferTest, EachVideoResultOnTheFeverOffer) {
  struct Case {
    const char* result;
    bool granted;
    bool notice;
  };
  for (const Case& c : {Case{"finished", true, false}, Case{"canceled", false, false}, Case{"failed", false, true},
                        Case{"timeout", false, true}, Case{"???", false, true}}) {
    SCOPED_TRACE(c.result);
    // The cases share one scene. A canceled or failed case leaves its offer open, so leftovers are
    // released before the next offer is made.
    if (feverOffer()) MainScene::releaseClip(feverOffer());
    if (s->popups().dougaMissPop) MainScene::releaseClip(s->popups().dougaMissPop);
    feverWaits(600);
    // feverWaits resets feverEvent but not this flag, which the "finished" case has set to 1.
    s->fever().getRewardFever = 0;
    hub->rewardedReady = true;
    openFeverOffer();
    feverOffer()->onDougaButton();
    tick();
    hub->rewardedAnswer(c.result);
    EXPECT_EQ(s->fever().feverEvent == 1, c.granted);
    EXPECT_EQ(s->popups().dougaMissPop != nullptr, c.notice);
    // The offer stays open unless the reward closed it.
    EXPECT_EQ(feverOffer()->currentFrame() >= FeverDougaPop::CLOSE_FRAME, c.granted);
  }
}

TEST_F(VideoOfferTest, NoVideoReadyShowsTheNoticeAndTheOfferStaysOpen) {
  feverWaits(600);
  openFeverOffer();
  hub->rewardedReady = false;
  feverOffer()->onDougaButton();
  tick();
  EXPECT_TRUE(hub->rewardedPlays.empty());
  ASSERT_NE(s->popups().dougaMissPop, nullptr);
  // The offer must be back in its usable state with a live button, so the player can try again.
  EXPECT_EQ(feverOffer()->stat, 1);
  EXPECT_TRUE(live(child(feverOffer()->pop, "dougaButton")));

  clearSounds();
  feverOffer()->onCloseButton();
  tick();
  EXPECT_TRUE(played("se_closeButton"));
  EXPECT_FALSE(feverOffer()->pop->mouseChildren);
}

TEST_F(VideoOfferTest, TheFeverOfferClosesItselfWhenTheWaitEnds) {
  feverWaits(2);
  openFeverOffer();
  // The wait counts seconds at 24 ticks each, so 48 ticks use up the 2 seconds.
  tick(24 * 2);
  EXPECT_EQ(s->fever().feverInterval, 0);
  ASSERT_NE(feverOffer(), nullptr);
  EXPECT_GE(feverOffer()->currentFrame(), FeverDougaPop::CLOSE_FRAME);
  EXPECT_FALSE(feverOffer()->pop->mouseChildren);
  // The fever has not started here, so its button becomes usable, unlike after a reward, where it
  // is off.
  EXPECT_TRUE(live(s->feverButton));
  ASSERT_TRUE(tickUntil([&] { return !feverOffer(); }, 40));
}

// Calls setRewardFever directly, without the hub. Together with rank 3 giving 40, the pairs fit 30
// plus 5 for each rank above 1, held at 60: rank 7 gives 30 + 30 = 60, and rank 24 stays there.
TEST_F(VideoOfferTest, TheFeverLengthFollowsTheBookRank) {
  for (auto [bookRank, length] : {std::pair{1, 30}, std::pair{7, 60}, std::pair{24, 60}}) {
    SCOPED_TRACE(bookRank);
    if (feverOffer()) MainScene::releaseClip(feverOffer());
    feverWaits(900);
    s->book().bookRank = bookRank;
    openFeverOffer();
    s->fever().setRewardFever();
    EXPECT_EQ(s->fever().feverTime, length);
  }
}

// A reward normally adds one to this count, as 4 became 5 above; at the cap it must leave the
// value alone.
TEST_F(VideoOfferTest, TheWatchedVideoCountStopsAtItsCap) {
  feverWaits(900);
  openFeverOffer();
  s->achievements().dougaJisseki = MainScene::JISSEKI_PARAM_MAX;
  s->fever().setRewardFever();
  EXPECT_EQ(s->achievements().dougaJisseki, MainScene::JISSEKI_PARAM_MAX);
}

}  // namespace
}  // namespace mellowcap
