/*
 * Exercises the screen on which an empty sprayer is refilled, and the offer that finishes the
 * refill at once for a ticket or a video. Refill time counts up to 900 seconds and can be moved by
 * played seconds, by droplets caught on the panel, by a ticket or by a granted video. When it
 * reaches the full length with the screen open, water flies to the sprayer button and fills it;
 * with the screen closed by OK or already gone, the sprayer is filled without that flight. Most
 * tests suppress played seconds, so a change in the time comes from the action under test.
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
#include "game/clips/CharaTicket.h"
#include "game/clips/CharaWater.h"
#include "game/clips/WaterMC1.h"
#include "game/clips/WaterMC2.h"
#include "game/figures/Chara.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/KirifukiKaifukuDougaPop.h"
#include "game/popups/KirifukiKaifukuPop.h"
#include "platform/display/TextField.h"
#include "platform/shell/HeadlessDriver.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;
using Pop = KirifukiKaifukuPop;
using Offer = KirifukiKaifukuDougaPop;

class RefillScreenTest : public CorePlayTest {
 protected:
  void SetUp() override {
    CorePlayTest::SetUp();
    // Replaces the ad manager after the base set-up has created the app, so video requests reach
    // the scripted hub and are answered only when a test says so.
    rig.app.main->adManager = hub;
  }
  // These accessors return references, so they follow a slot when its popup is released or opened
  // again.
  Sprayer& sp() { return s->sprayer(); }
  std::shared_ptr<Pop>& screen() { return s->popups().kirifukiKaifukuPop; }
  std::shared_ptr<Offer>& offer() { return s->popups().kirifukiKaifukuDougaPop; }
  void shoot(const std::string& name) {
    if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) rig.app.driver->screenshot(std::string(dir) + "/" + name);
  }
  // Counts how often a sound stands in the cached list, which is why tests clear the list before
  // the action they measure.
  int sounds(const std::string& name) {
    int n = 0;
    for (const auto& entry : rig.app.main->soundMaster->sm->cacheSEArray) n += entry.first == name ? 1 : 0;
    return n;
  }
  // The sprayer emptied `done` seconds ago, refilling.
  void emptySprayer(int done = 0) {
    // Puts the sprayer into a consistent refilling state: nothing left, refill flag on, elapsed
    // time set and the footer button on its frame 3. The time counts upward, so done = 100 leaves
    // 800 of the 900 seconds.
    sp().kirifuki = 0;
    sp().kirifukiKaifukuFlg = 1;
    sp().kirifukiKaifukuTimeMax = MainScene::KIRIFUKI_KAIFUKU_MOKUHYOU_TIME;
    sp().kirifukiKaifukuTime = done;
    childClip(s->footer, "kirifukiButton")->gotoAndStop(3);
  }
  // Frames in which no played second comes, so that only the screen moves the refill.
  void still(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Reset before every tick, so the frame count never gets to the 24 that make a second.
      s->playFlgOnKeikaFrame = 0;
      tick();
    }
  }
  template <class F>
  bool stillUntil(F done, int limit) {
    // Checks the condition before each frame, so one already true costs no frame; limit keeps a
    // condition that never comes from hanging the test.
    for (int i = 0; i < limit && !done(); ++i) still();
    return done();
  }
  void openScreen() {
    s->latchButton(MainScene::BUTTON_KIRIFUKI_FUKIDASHI);
    still();
    ASSERT_NE(screen(), nullptr);
    // Waits for frame 14 of the panel, so later presses and measurements meet an opened screen.
    ASSERT_TRUE(stillUntil([&] { return screen()->waku->currentFrame() == 14; }, 80));
  }
  void openOffer() {
    screen()->onDougaButton();
    // The button only latches, so a frame must pass before the offer exists.
    still();
    ASSERT_NE(offer(), nullptr);
    ASSERT_TRUE(stillUntil([&] { return offer()->currentFrame() == Offer::SHOWN_FRAME; }, 40));
  }
  // With no ticket held and the sprayer 100 s into its refill, the refill offer asks for its
  // video.
  void askForOfferVideo() {
    // With no ticket the offer takes the video path; a held ticket would be spent instead.
    sp().kirifukiTicket = 0;
    emptySprayer(100);
    openScreen();
    openOffer();
    // Must be set before the press, which asks the hub for a video.
    hub->rewardedReady = true;
    offer()->onDougaButton();
    still();
  }
  int shownDroplets() {
    int n = 0;
    // Droplets are numbered from 1 to SUITEKI_MAX inclusive.
    for (int i = 1; i <= Pop::SUITEKI_MAX; ++i) n += screen()->suiteki[i]->visible ? 1 : 0;
    return n;
  }
  // A press latched on the panel at the stage point of droplet i.
  void pressOn(int i) {
    // A press is latched in stage coordinates, so the droplet's origin is converted out of the
    // panel's own space.
    const auto at = screen()->suiteki[i]->localToGlobal({0, 0});
    screen()->onButtonDownFlg = 1;
    screen()->moveX = at.x;
    screen()->moveY = at.y;
  }
  std::string timeText() {
    // A missing child or one of another type gives an empty string, which fails the comparison
    // instead of crashing.
    auto text = std::dynamic_pointer_cast<platform::TextField>(child(screen()->waku, "kirifukiKaifukuTimeText"));
    return text ? text->text() : "";
  }
  int meter() { return childClip(screen()->waku, "water")->currentFrame(); }

  // Shared with the app's main object, so the test and the game see the same requests and answers.
  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
};

TEST_F(RefillScreenTest, OpensWithFifteenDropletsAndShowsOneMoreEveryThirdFrameUpToAll) {
  emptySprayer();
  openScreen();
  EXPECT_EQ(timeText(), "15:00");
  EXPECT_EQ(meter(), 1);
  shoot("refill-screen.png");
  // By now the droplets shown since the open are one per third frame at most.
  s->popups().kirifukiKaifukuPop->_loop();
  const int before = shownDroplets();
  EXPECT_GE(before, Pop::SUITEKI_SHOWN_AT_OPEN);
  still(3);
  EXPECT_LE(shownDroplets(), before + 1);
  // At one droplet every third frame, 120 frames allow up to 40 more, enough to bring out all of
  // them.
  still(3 * 40);
  EXPECT_EQ(shownDroplets(), Pop::SUITEKI_MAX);
  // Two further periods show that the count stops at the maximum.
  still(6);
  EXPECT_EQ(shownDroplets(), Pop::SUITEKI_MAX);
}

TEST_F(RefillScreenTest, OneTouchCatchesEveryDropletUnderItAndEachLandingTakesTwoSeconds) {
  emptySprayer(100);
  openScreen();
  // Three resting droplets gathered under one finger.
  for (int i : {1, 2, 3}) {
    // Droplets not yet shown are made visible, since only shown ones are meant to be caught here.
    screen()->suiteki[i]->visible = true;
    screen()->suiteki[i]->x = screen()->suiteki[1]->x;
    screen()->suiteki[i]->y = screen()->suiteki[1]->y;
  }
  clearSounds();
  pressOn(1);
  still();
  EXPECT_GE(sounds("se_suiteki"), 1);
  for (int i : {1, 2, 3}) EXPECT_NE(screen()->suitekiEvent[i], 0);
  EXPECT_EQ(screen()->onButtonDownFlg, 0);
  // Taken after the catch but before the landing, because the achievement counts droplets as they
  // land.
  const int collected = s->achievements().suitekiKaisyuuJisseki;
  ASSERT_TRUE(stillUntil([&] { return screen()->suitekiEvent[1] == 0; }, 60));
  // Three landings at two seconds each: 100 + 3 * 2 = 106. No played second adds to it, as the
  // frames are still ones.
  EXPECT_EQ(sp().kirifukiKaifukuTime, 106);
  EXPECT_EQ(s->achievements().suitekiKaisyuuJisseki, collected + 3);
  EXPECT_FALSE(screen()->suiteki[1]->visible);
  // The alpha is back at 1 so that the droplet is opaque when it is shown again.
  EXPECT_DOUBLE_EQ(screen()->suiteki[1]->alpha, 1);
}

TEST_F(RefillScreenTest, TheCompletingDropletHoldsTheLengthClosesTheOfferAndSendsTheWater) {
  sp().kirifukiTicket = 0;
  // 898 leaves room for exactly one droplet of two seconds, so the first of the two caught below
  // completes the refill.
  emptySprayer(898);
  openScreen();
  openOffer();
  // Frame 1 of moji is the wording for a video; with a ticket held it is frame 2.
  EXPECT_EQ(childClip(offer()->pop, "moji")->currentFrame(), 1);
  shoot("refill-offer-video.png");
  for (int i : {4, 5}) {
    screen()->suiteki[i]->visible = true;
    screen()->suiteki[i]->x = screen()->suiteki[4]->x;
    screen()->suiteki[i]->y = screen()->suiteki[4]->y;
  }
  // The offer's dimmer covers the panel, so the press is latched by the test itself.
  pressOn(4);
  still();
  ASSERT_TRUE(stillUntil([&] { return screen()->waterEvent != 0; }, 60));
  EXPECT_EQ(sp().kirifukiKaifukuTime, 900);
  EXPECT_EQ(sp().kirifukiKaifukuFlg, 0);
  EXPECT_FALSE(child(screen()->waku, "dougaButton")->visible);
  EXPECT_GE(offer()->currentFrame(), Offer::CLOSE_FRAME);
  EXPECT_FALSE(offer()->pop->mouseChildren);
  // The second droplet lands after the refill completed: nothing more.
  const int collected = s->achievements().suitekiKaisyuuJisseki;
  still(30);
  EXPECT_EQ(sp().kirifukiKaifukuTime, 900);
  EXPECT_EQ(s->achievements().suitekiKaisyuuJisseki, collected);
  // No touch catches anything once the refill is full.
  screen()->suiteki[7]->visible = true;
  screen()->suitekiEvent[7] = 0;
  pressOn(7);
  still();
  // The screen may already be released after that frame, which also counts as nothing caught.
  EXPECT_EQ(screen() ? screen()->suitekiEvent[7] : 0, 0);
}

TEST_F(RefillScreenTest, TheMeterAndTheTimeFollowTheRefill) {
  emptySprayer();
  openScreen();
  struct Case {
    int done;
    int frame;
    const char* text;
  };
  // The text shows what is left: 900 - 17 = 883 seconds is 14:43. The meter steps at exact
  // seconds, from frame 1 to 2 at 18 and from 6 to 7 at 882, so each boundary is tested on both
  // sides.
  for (const Case& c : {Case{0, 1, "15:00"}, Case{17, 1, "14:43"}, Case{18, 2, "14:42"}, Case{881, 6, "00:19"},
                        Case{882, 7, "00:18"}}) {
    SCOPED_TRACE(c.done);
    sp().kirifukiKaifukuTime = c.done;
    screen()->kirifukiKaifukuTimeUpdate();
    EXPECT_EQ(meter(), c.frame);
    EXPECT_EQ(timeText(), c.text);
  }
}

TEST_F(RefillScreenTest, TheWaterFliesOntoTheSprayerFillsItAndTheScreenCloses) {
  sp().kirifukiTicket = 2;
  emptySprayer(300);
  openScreen();
  openOffer();
  EXPECT_EQ(childClip(offer()->pop, "moji")->currentFrame(), 2);
  EXPECT_TRUE(offer()->icon[1] && std::dynamic_pointer_cast<CharaTicket>(offer()->icon[1]));
  shoot("refill-offer-ticket.png");
  // Spending a ticket must leave the video count alone, so it is noted before the press.
  const int videos = s->achievements().dougaJisseki;
  // A video is ready as well, so the empty play list below shows that the ticket is preferred.
  hub->rewardedReady = true;
  clearSounds();
  offer()->onDougaButton();
  still();
  EXPECT_TRUE(hub->rewardedPlays.empty());
  EXPECT_EQ(sp().kirifukiTicket, 1);
  EXPECT_EQ(sp().getRewardKirifuki, 0);
  EXPECT_EQ(s->achievements().dougaJisseki, videos);
  EXPECT_EQ(sp().kirifukiKaifukuTime, 900);
  EXPECT_EQ(screen()->waterEvent, 1);  // the water starts at the screen's next frame
  auto count = std::dynamic_pointer_cast<platform::TextField>(child(screen()->waku, "dougaButton.kirifukiTicketText"));
  ASSERT_TRUE(count);
  EXPECT_EQ(count->text(), "1");
  EXPECT_FALSE(screen()->waku->mouseChildren);
  EXPECT_GE(offer()->currentFrame(), Offer::CLOSE_FRAME);

  // The water leaves the panel, flies onto the sprayer button and splashes there.
  ASSERT_TRUE(stillUntil([&] { return sp().waterMC1 && sp().waterMC1->parent() == s; }, 60));
  ASSERT_TRUE(stillUntil([&] { return screen()->waterEvent == 3; }, 60));
  still(14);
  shoot("refill-water.png");
  // The splash clip replaces the flying one, and by then the sprayer is already full, before the
  // screen has gone.
  ASSERT_TRUE(stillUntil([&] { return sp().waterMC2 != nullptr; }, 80));
  EXPECT_EQ(sp().waterMC1, nullptr);
  EXPECT_EQ(sp().kirifuki, sp().kirifukiMax);
  EXPECT_EQ(childClip(s->footer, "kirifukiButton")->currentFrame(), 1);
  EXPECT_EQ(sounds("se_kirifukiKaifukuButton"), 1);
  ASSERT_TRUE(stillUntil([&] { return !screen(); }, 80));
  // The splash clip is released no later than the screen.
  EXPECT_EQ(sp().waterMC2, nullptr);
}

TEST_F(RefillScreenTest, OkClosesTheScreenKeepingTheTimeGainedAndIsIgnoredWhileTheWaterRuns) {
  emptySprayer(200);
  openScreen();
  clearSounds();
  screen()->onOkButton();
  still();
  EXPECT_EQ(sounds("se_button"), 1);
  EXPECT_EQ(screen()->waterEvent, Pop::WATER_CLOSED_BY_OK);
  EXPECT_FALSE(screen()->waku->mouseChildren);
  ASSERT_TRUE(stillUntil([&] { return !screen(); }, 120));
  // Closing by OK leaves an unfinished refill running: still empty, flag on and no time lost.
  EXPECT_EQ(sp().kirifuki, 0);
  EXPECT_EQ(sp().kirifukiKaifukuFlg, 1);
  EXPECT_GE(sp().kirifukiKaifukuTime, 200);

  // With the water on its way, OK does nothing.
  emptySprayer(899);
  openScreen();
  // Opened at 899, the refill is still unfinished; moving it to 900 and updating afterwards starts
  // the water while the screen is up.
  sp().kirifukiKaifukuTime = 900;
  screen()->kirifukiKaifukuTimeUpdate();
  still();
  clearSounds();
  screen()->onOkButton();
  still();
  // An ignored OK is silent too, and the water state is not overwritten by the closed one.
  EXPECT_EQ(sounds("se_button"), 0);
  EXPECT_NE(screen()->waterEvent, Pop::WATER_CLOSED_BY_OK);
}

TEST_F(RefillScreenTest, TheWaitRunningOutWithTheScreenOpenHoldsTheLengthAndHidesRefillNow) {
  emptySprayer(899);
  openScreen();
  openOffer();
  // From frame count 0, the 24 real ticks below make one played second, taking 899 to 900.
  s->playFlgOnKeikaFrame = 0;
  tick(24);
  EXPECT_EQ(sp().kirifukiKaifukuTime, 900);
  EXPECT_EQ(sp().kirifukiKaifukuFlg, 0);
  EXPECT_FALSE(child(screen()->waku, "dougaButton")->visible);
  EXPECT_NE(screen()->waterEvent, 0);
  EXPECT_GE(offer()->currentFrame(), Offer::CLOSE_FRAME);
  // The wait stands while the water flies: no second counted.
  tick(24);
  EXPECT_EQ(sp().kirifukiKaifukuTime, 900);
}

TEST_F(RefillScreenTest, ARefillAfterOkStartsNoWaterAndTheScreensEndFillsTheSprayerOnce) {
  sp().kirifukiTicket = 1;
  emptySprayer(100);
  openScreen();
  openOffer();
  // OK is latched under the offer (the player cannot reach it, the owner still guards it).
  screen()->onOkButton();
  still();
  ASSERT_EQ(screen()->waterEvent, Pop::WATER_CLOSED_BY_OK);
  // Called directly, because the offer would normally be the way to it and the screen is already
  // closing.
  sp().kirifukiTicketRefill();
  EXPECT_EQ(sp().waterMC1, nullptr);
  // The closing state must survive the refill; replacing it would start a water flight on a
  // leaving panel.
  EXPECT_EQ(screen()->waterEvent, Pop::WATER_CLOSED_BY_OK);
  ASSERT_TRUE(stillUntil([&] { return !screen(); }, 120));
  EXPECT_EQ(sp().kirifuki, sp().kirifukiMax);
  EXPECT_EQ(childClip(s->footer, "kirifukiButton")->currentFrame(), 1);
}

TEST_F(RefillScreenTest, AVideoGrantedAfterTheScreenIsGoneFillsTheSprayerAndTouchesNoScreen) {
  askForOfferVideo();
  ASSERT_EQ(hub->rewardedPlays, std::vector<std::string>{"RefillWater"});
  // The screen goes before the answer comes.
  MainScene::releaseClip(screen());
  const int videos = s->achievements().dougaJisseki;
  hub->rewardedAnswer("finished");
  EXPECT_EQ(sp().getRewardKirifuki, 1);
  // A finished video counts toward the achievement, unlike a ticket.
  EXPECT_EQ(s->achievements().dougaJisseki, videos + 1);
  EXPECT_EQ(sp().kirifukiKaifukuFlg, 0);
  // With no screen to play the water on, the grant fills the sprayer at once.
  EXPECT_EQ(sp().kirifuki, sp().kirifukiMax);
  EXPECT_EQ(sp().waterMC1, nullptr);
  EXPECT_GE(offer()->currentFrame(), Offer::CLOSE_FRAME);
}

TEST_F(RefillScreenTest, EachVideoResultOnTheRefillOffer) {
  struct Case {
    const char* result;
    bool granted;
    bool notice;
  };
  // Only finished grants the refill. Canceled is the player's choice and shows no notice, while
  // failed, timeout and an unknown result such as odd all bring up the missed-video notice.
  for (const Case& c : {Case{"finished", true, false}, Case{"canceled", false, false}, Case{"failed", false, true},
                        Case{"timeout", false, true}, Case{"odd", false, true}}) {
    SCOPED_TRACE(c.result);
    // Popups left from the previous round must go first, since a held offer would block the next
    // one from opening.
    if (offer()) MainScene::releaseClip(offer());
    if (screen()) MainScene::releaseClip(screen());
    if (s->popups().dougaMissPop) MainScene::releaseClip(s->popups().dougaMissPop);
    sp().getRewardKirifuki = 0;
    askForOfferVideo();
    hub->rewardedAnswer(c.result);
    // Each round starts at 100 seconds, so the time is 900 only if the video was granted.
    EXPECT_EQ(sp().kirifukiKaifukuTime == 900, c.granted);
    EXPECT_EQ(screen()->waterEvent != 0, c.granted);
    EXPECT_EQ(s->popups().dougaMissPop != nullptr, c.notice);
  }
}

TEST_F(RefillScreenTest, RefillNowOpensAnOfferOnlyWhenNoneIsHeld) {
  emptySprayer(100);
  openScreen();
  openOffer();
  const auto first = offer();
  screen()->onDougaButton();
  still();
  EXPECT_EQ(offer(), first);
  int offers = 0;
  // Counting in the tree catches a second offer that was added to the scene without being put in
  // the slot.
  for (int i = 0; i < s->numChildren(); ++i) offers += std::dynamic_pointer_cast<Offer>(s->getChildAt(i)) ? 1 : 0;
  EXPECT_EQ(offers, 1);
}

}  // namespace
}  // namespace mellowcap
