/*
 * Checks the reward for time spent away from the game: how the amount follows from the income and
 * the stored suspension stamp, how the popup shows and pays it, and how a rewarded video doubles
 * it. Tests put the stamp back in time, set the income, call houchiBonus() and then drive the
 * popup frame by frame with button codes. Scene, popup and wallet share one bonus amount, and a
 * flag on Pro tells whether the next suspension may write a new stamp. That flag has to stay 0
 * while a bonus waits, or the time already earned would be lost. Video answers come from a
 * scripted ad hub, so a test decides when and how each video ends.
 */
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/Main.h"
#include "app/Pro.h"
#include "app/SysUtil.h"
#include "app/Tables.h"
#include "app/MyUtil.h"
#include "game/clips/ChildDisplay.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/HouchiBonusPop.h"
#include "platform/display/TextField.h"
#include "store/MySqlLite.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// Saved-data key of the stamp, a time in milliseconds. The bonus counts the time from this stamp
// to now.
constexpr const char* kMoney = "chudanTimeMoney";
constexpr double kMoneyMax = MainScene::MONEY_MAX;

// Fixture that starts from an empty wallet and the lowest board, so a payment can be read straight
// from the wallet as an amount.
class HouchiBonusTest : public CorePlayTest {
 protected:
  void SetUp() override {
    CorePlayTest::SetUp();
    // Has to follow the base SetUp, which readies the rig and scene used here. Tests with a table
    // of cases call SetUp again for each case, so everything a case relies on is set here or in
    // the case itself.
    rig.app.main->adManager = hub;
    s->board().pageNoMax = 1;
    s->board().kinokoMaxRank = 1;
    s->wallet().money = 0;
  }
  double now() const { return static_cast<double>(SysUtil::nowMs()); }
  // Moves the stamp back instead of moving the clock forward: awayFor(100) stores now less 100000
  // ms.
  void awayFor(double seconds) { rig.app.main->so->data.set(kMoney, Value(now() - seconds * 1000)); }
  Pro& pro() { return *rig.app.main->pro; }
  // An income of exactly `perSecond`: the scene's income is what the bonus is worked out from.
  void income(double perSecond) { s->wallet().spec = perSecond; }
  // The scene's own slot, read afresh on each call. It is null before a popup opens and again once
  // its closing run has ended, so tests wait on it to see the popup go.
  std::shared_ptr<HouchiBonusPop> popup() const { return s->popups().houchiBonusPop; }
  double bonus() const { return s->timeAway().houchiMoney; }
  // Takes a dotted path below the popup's pop clip. A path that leads to no text field gives "",
  // the same as an empty field. The popup must exist, since it is dereferenced unchecked.
  std::string text(const char* path) const {
    auto field = std::dynamic_pointer_cast<platform::TextField>(child(popup()->pop, path));
    return field ? field->text() : "";
  }
  // Looks at the object's own visible flag and not at its parents', so a part inside a hidden
  // panel can still count as shown.
  bool shown(const char* path) const {
    auto o = child(popup()->pop, path);
    return o && o->visible;
  }
  // Frames until the popup stands at its shown frame, then `extra` more.
  void untilShown(int extra = 0) {
    // Gives up after 40 frames without failing the test, so a popup that did not open shows up in
    // the checks that follow. The null test comes first because the slot may still be empty.
    tickUntil([this] { return popup() && popup()->currentFrame() == HouchiBonusPop::SHOWN_FRAME; }, 40);
    tick(extra);
  }
  // Hands the popup a button code and runs one frame for it to act on. This goes round pointer
  // handling, so it works even with another popup on top or with the mouse switched off; tests of
  // those flags check them directly.
  void tapCode(int code) {
    popup()->onButtonFlg = code;
    tick();
  }
  // Unlock cost of a rank, taken from column 3 of the table and turned from text into a number.
  double price(int rank) { return MyUtil::toNumber(rig.app.main->_tables->getKinokoData(rank, 3)); }

  // Created once per test object and kept through repeated SetUp calls, so its ready flag and list
  // of plays carry over between the cases of one test.
  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
};

// ---- The amount -------------------------------------------------------------------------------

TEST_F(HouchiBonusTest, TheBonusIsTheIncomeInFullForAnHourThenFallingToAFiftiethAndAHalf) {
  // One absence with its income per second and the bonus expected from it.
  struct Case {
    double seconds;
    double perSecond;
    double bonus;  // NaN: none worked out, no popup
  };
  // The amounts fit a rate that is full for the first hour, falls evenly to 0.05 at ten hours and
  // stays there until seven days, after which nothing is added. At income 1, ten hours give 3600 +
  // 32400 * 0.525 = 20610, and the next 158 hours add 568800 * 0.05 = 28440, which makes 49050.
  const Case cases[] = {
      {59, 10, NAN},         {60, 10, 600},          {3600, 1, 3600},      {5.5 * 3600, 1, 15952.5},
      {10 * 3600, 1, 20610}, {7 * 86400, 1, 49050}, {30 * 86400, 1, 49050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // A fresh scene for each case, so that a popup left open by the case before cannot satisfy or
    // spoil this one.
    SetUp();
    income(c.perSecond);
    // Starts from 0 so that the 1 expected in the case without a bonus must have been written by
    // houchiBonus().
    pro().setChudanOK_money(0);
    awayFor(c.seconds);
    s->timeAway().houchiBonus();
    if (std::isnan(c.bonus)) {
      EXPECT_EQ(popup(), nullptr);
      EXPECT_EQ(pro().getChudanOK_money(), 1);  // nothing pending: the next suspension stamps anew
    } else {
      EXPECT_NEAR(bonus(), c.bonus, 1e-6);
      ASSERT_NE(popup(), nullptr);
      EXPECT_EQ(pro().getChudanOK_money(), 0);  // the stamp is held while the bonus waits
    }
    EXPECT_EQ(pro().getTitleSceneToMainScene(), 0);
  }
}

// The limit is 172800 seconds and counts as reached when met exactly. The second call comes while
// the first popup still stands, which does not keep the achievement from being counted.
TEST_F(HouchiBonusTest, FortyEightHoursAwayEarnTheAchievementAndOneMinuteLessDoesNot) {
  income(1);
  awayFor(48 * 3600 - 60);
  s->timeAway().houchiBonus();
  EXPECT_EQ(s->achievements().houchiJisseki, 0);
  awayFor(48 * 3600);
  s->timeAway().houchiBonus();
  EXPECT_EQ(s->achievements().houchiJisseki, 1);
  EXPECT_NE(s->achievements().jissekiFlg[MainScene::JISSEKI_NO_HOUCHI], 0);
}

TEST_F(HouchiBonusTest, NothingEarnedOpensNothingAndLetsTheNextSuspensionStampAfresh) {
  income(0);
  pro().setChudanOK_money(0);
  awayFor(3600);
  // This stamp lies an hour back, so a greater value at the end proves that chudan_money() wrote a
  // new one.
  const double stamp = rig.app.main->so->data.get(kMoney).toNumber();
  s->timeAway().houchiBonus();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(pro().getChudanOK_money(), 1);
  rig.frames(24);
  s->timeAway().chudan_money();
  EXPECT_GT(rig.app.main->so->data.get(kMoney).toNumber(), stamp);
}

// ---- Paying ----------------------------------------------------------------------------------

TEST_F(HouchiBonusTest, ClosingPaysTheBonusOnceAndTheVideoPaysItDoubledWithNothingMoreOnClose) {
  income(10);
  awayFor(100);
  s->timeAway().houchiBonus();
  untilShown();
  // 100 seconds at 10 per second are 1000, paid on the close tap itself and not at the end of the
  // closing run.
  tapCode(HouchiBonusPop::BUTTON_CLOSE);
  EXPECT_DOUBLE_EQ(s->wallet().money, 1000);
  EXPECT_EQ(pro().getChudanOK_money(), 1);
  EXPECT_FALSE(popup()->pop->mouseChildren);  // no second close in the closing run
  tickUntil([this] { return popup() == nullptr; }, 40);
  EXPECT_EQ(popup(), nullptr);

  // Second half: back to an empty wallet and a held stamp, so both the payment and the release of
  // the stamp must come from the video's answer.
  s->wallet().money = 0;
  pro().setChudanOK_money(0);
  awayFor(100);
  s->timeAway().houchiBonus();
  untilShown();
  hub->rewardedReady = true;
  tapCode(HouchiBonusPop::BUTTON_DOUGA);
  ASSERT_EQ(hub->rewardedPlays.size(), 1u);
  EXPECT_EQ(hub->rewardedPlays[0], "DoubleHouchiBonus");
  // Read after the video has started and before it answers, so the step of one below belongs to
  // the answer and not to the start.
  const int videos = s->achievements().dougaJisseki;
  hub->rewardedAnswer("finished");
  EXPECT_DOUBLE_EQ(s->wallet().money, 2000);
  EXPECT_EQ(s->achievements().dougaJisseki, videos + 1);
  EXPECT_EQ(pro().getChudanOK_money(), 1);
  // The paid look: the bonus alone in the middle, doubled, with its mark.
  EXPECT_EQ(text("waku.houchiBonus1Text"), "2");
  // 2000 is split into the number 2 and the unit A, which stands for thousands.
  EXPECT_EQ(text("waku.houchiBonus3Text"), "A");
  EXPECT_DOUBLE_EQ(child(popup()->pop, "waku")->y, HouchiBonusPop::WAKU_PAID_Y);
  EXPECT_TRUE(shown("dougaMC"));
  EXPECT_FALSE(shown("dougaButton"));
  EXPECT_FALSE(shown("jouhouWaku"));
  hub->rewardedAnswer("finished");  // a late second answer grants nothing
  EXPECT_DOUBLE_EQ(s->wallet().money, 2000);
  // The bonus was settled by the video, so this close must end the popup without paying the plain
  // 1000 on top.
  tapCode(HouchiBonusPop::BUTTON_CLOSE);
  EXPECT_DOUBLE_EQ(s->wallet().money, 2000);
  EXPECT_EQ(s->timeAway().getRewardHouchiBonus, 0);
}

// An unsuccessful video must cost the player nothing: no money moves, no reward stays pending, and
// the plain bonus can still be collected by closing.
TEST_F(HouchiBonusTest, AVideoThatFailsOrIsCanceledLeavesTheBonusOffered) {
  income(10);
  awayFor(100);
  s->timeAway().houchiBonus();
  untilShown();
  // No video ready: the failure notice, over the popup where it can be read.
  tapCode(HouchiBonusPop::BUTTON_DOUGA);
  ASSERT_NE(s->popups().dougaMissPop, nullptr);
  // A higher child index is drawn later, so the notice lies in front of the popup.
  EXPECT_GT(s->getChildIndex(s->popups().dougaMissPop.get()), s->getChildIndex(popup().get()));
  for (const char* result : {"canceled", "failed"}) {
    SCOPED_TRACE(result);
    hub->rewardedReady = true;
    popup()->setVideoReward();
    tapCode(HouchiBonusPop::BUTTON_DOUGA);
    hub->rewardedAnswer(result);
    EXPECT_DOUBLE_EQ(s->wallet().money, 0);
    EXPECT_EQ(s->timeAway().getRewardHouchiBonus, 0);
  }
  tapCode(HouchiBonusPop::BUTTON_CLOSE);
  EXPECT_DOUBLE_EQ(s->wallet().money, 1000);
}

TEST_F(HouchiBonusTest, TheVideoIsOfferedOnlyWhileTheBonusCanStillBeTaken) {
  income(10);
  awayFor(100);
  s->timeAway().houchiBonus();
  untilShown();
  hub->rewardedReady = true;
  // A hidden close button stands for a bonus that can no longer be taken. The hub is ready, so an
  // empty play list can come only from the popup refusing the tap.
  child(popup()->pop, "closeButton")->visible = false;
  tapCode(HouchiBonusPop::BUTTON_DOUGA);
  EXPECT_TRUE(hub->rewardedPlays.empty());
}

// The doubling video suspends and resumes the game before its result comes: the resume offers
// the kept popup again with the bonus over the whole time since the stamp, and the result
// doubles that amount.
TEST_F(HouchiBonusTest, AVideoResultAfterTheResumeDoublesTheBonusWorkedOutAnew) {
  income(10);
  awayFor(100);
  s->timeAway().houchiBonus();
  untilShown();
  const auto kept = popup();
  hub->rewardedReady = true;
  tapCode(HouchiBonusPop::BUTTON_DOUGA);
  // The bonus is still pending, so this suspension must leave the old stamp alone. A new stamp
  // here would leave just 30 seconds, less than the minute a bonus needs.
  s->_chudan();
  rig.app.driver->waitMs(30000);
  s->_active();
  s->_chudan();  // the test drives the loop itself
  EXPECT_EQ(popup(), kept);
  // 100 seconds before the video and 30 during it make 130 seconds at 10 per second. The answer
  // then pays twice 1300, not twice the 1000 first offered.
  EXPECT_NEAR(bonus(), 1300, 1e-6);
  hub->rewardedAnswer("finished");
  EXPECT_NEAR(s->wallet().money, 2600, 1e-6);
}

TEST_F(HouchiBonusTest, ABonusAboveTheCapIsHeldThereShownAtTheCapAndDoubledToTheCap) {
  // Set directly, since the test is about the limit and not about the income. Doubling gives
  // 1.2e159, and both the wallet and the bonus itself must end at kMoneyMax.
  s->timeAway().houchiMoney = 6e158;
  s->popups().openPopup(s->popups().houchiBonusPop, "", s->layerPopDummy,
                        [this](HouchiBonusPop& p) { p._start(s); });
  s->timeAway().setRewardHouchiBonus();
  EXPECT_DOUBLE_EQ(s->wallet().money, kMoneyMax);
  EXPECT_DOUBLE_EQ(bonus(), kMoneyMax);
  EXPECT_EQ(text("waku.houchiBonus1Text"), "999");
  EXPECT_EQ(text("waku.houchiBonus2Text"), "999");
  EXPECT_EQ(text("waku.houchiBonus3Text"), "ZZ");
  tapCode(HouchiBonusPop::BUTTON_CLOSE);
  EXPECT_DOUBLE_EQ(s->wallet().money, kMoneyMax);
}

// 60 seconds at 10 make 600, which needs no unit, so the fraction, the point and the unit are
// hidden. The doubled offer beside it is 1200 and does need one: it reads 1 before the point, with
// its unit visible.
TEST_F(HouchiBonusTest, AnAmountBelowAThousandShowsItsWholePartAlone) {
  income(10);
  awayFor(60);
  s->timeAway().houchiBonus();
  EXPECT_EQ(text("waku.houchiBonus1Text"), "600");
  EXPECT_FALSE(shown("waku.houchiBonus2Text"));
  EXPECT_FALSE(shown("waku.houchiBonusPointText"));
  EXPECT_FALSE(shown("waku.houchiBonus3Text"));
  EXPECT_EQ(text("jouhouWaku.houchiBonusDouga1Text"), "1");
  EXPECT_TRUE(shown("jouhouWaku.houchiBonusDouga3Text"));
}

// ---- The hint at the next unlock --------------------------------------------------------------

TEST_F(HouchiBonusTest, TheHintAndTheNoticeFollowTheCostAgainstTheMoneyWithThePlainAndDoubledBonus) {
  // The hint compares the cost of the next rank with money plus 600, and the notice asks whether
  // money plus 1200 would be enough. At 900 below the cost the plain bonus leaves 300 missing and
  // the doubled one covers it, so both appear; at 1300 below even the doubled one is 100 short, so
  // the hint stands without the notice.
  struct Case {
    const char* what;
    int pageNoMax;
    int kinokoMaxRank;
    double belowCost;  // the money is the next cost less this; the bonus is 600
    bool hint;
    bool notice;
    bool closeMoved;
  };
  const Case cases[] = {
      {"all ranks unlocked", 200, 200, 0, false, false, true},
      {"money and bonus pay for it", 2, 5, 600, false, false, true},
      {"only the doubled bonus pays for it", 2, 5, 900, true, true, false},
      {"not even the doubled bonus", 2, 5, 1300, true, false, false},
      {"a rank never grown", 2, 2, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    s->board().pageNoMax = c.pageNoMax;
    s->board().kinokoMaxRank = c.kinokoMaxRank;
    // With all 200 ranks unlocked there is no next row to read a price from, so the money is
    // simply 0.
    s->wallet().money = c.pageNoMax < 200 ? price(c.pageNoMax + 1) - c.belowCost : 0;
    income(10);
    awayFor(60);
    s->timeAway().houchiBonus();
    ASSERT_NE(popup(), nullptr);
    // The hint comes in a set number of frames after the popup is shown; the 20 extra frames let
    // it appear before its absence or presence is judged.
    untilShown(HouchiBonusPop::HINT_DELAY_FRAMES + 20);
    EXPECT_EQ(shown("kaihouWaku"), c.hint);
    EXPECT_EQ(shown("oshiraseMC"), c.notice);
    auto close = child(popup()->pop, "closeButton");
    auto place = child(popup()->pop, "closeButtonPlace");
    // The close button takes the height of its placeholder in exactly the cases without a hint,
    // where the room is free.
    EXPECT_EQ(close->y == place->y, c.closeMoved);
    // Here the next rank, 3, lies above the highest rank grown, 2, so its price stays hidden
    // behind the placeholder text and the unit is not shown.
    if (std::string(c.what) == "a rank never grown") {
      EXPECT_EQ(text("kaihouWaku.fukidashi.newKinokoPrice1Text"), HouchiBonusPop::UNKNOWN_PRICE);
      EXPECT_FALSE(shown("kaihouWaku.fukidashi.newKinokoPrice3Text"));
    }
  }
}

TEST_F(HouchiBonusTest, AKeptPopupStartedAgainGreetsOnceAndGivesItsHintFromItsFirstShownFrame) {
  s->board().pageNoMax = 2;
  s->board().kinokoMaxRank = 5;
  income(1);
  awayFor(60);
  s->timeAway().houchiBonus();
  untilShown(HouchiBonusPop::HINT_DELAY_FRAMES + 20);
  // The count of shown frames drives both the greeting and the hint delay. It belongs to the popup
  // object, so it survives a second start of the same popup.
  const int greeted = popup()->shownFrames;
  EXPECT_GE(greeted, HouchiBonusPop::HINT_DELAY_FRAMES);
  // The hint panel back at rest, the popup started again: the hint plays at once.
  childClip(popup()->pop, "kaihouWaku")->gotoAndStop(HouchiBonusPop::KAIHOU_REST_FRAME);
  awayFor(120);
  s->timeAway().houchiBonus();
  // One frame past the shown frame is enough, because the count is already beyond the hint delay.
  // With a count begun again the hint would still be at rest here.
  untilShown(1);
  EXPECT_GT(childClip(popup()->pop, "kaihouWaku")->currentFrame(), HouchiBonusPop::KAIHOU_REST_FRAME);
  EXPECT_GT(popup()->shownFrames, greeted);  // counted on, not from 0: no second greeting
}

// ---- The popup over the game ------------------------------------------------------------------

TEST_F(HouchiBonusTest, GameTimeStandsWhileThePopupExists) {
  income(10);
  awayFor(100);
  s->timeAway().houchiBonus();
  const int playTime = s->achievements().playTime;
  tick(48);
  // The popup holds game time and the board, while the achievement's play time goes on; the two
  // clocks must not be tied together.
  EXPECT_FALSE(s->isGameTimeRunning());
  EXPECT_GT(s->achievements().playTime, playTime);  // the play clock still counts
  EXPECT_TRUE(s->isBoardHeld());
}

// A popup in its closing run when the game is suspended and resumed a minute later is started
// again; closed again, it ends and game time runs on.
TEST_F(HouchiBonusTest, APopupRestartedInItsClosingRunStillClosesAndLetsTheGameGoOn) {
  income(10);
  awayFor(100);
  s->timeAway().houchiBonus();
  untilShown();
  tapCode(HouchiBonusPop::BUTTON_CLOSE);
  tick(3);
  // The close has already paid and freed the stamp, so this suspension writes a new one. The 60
  // seconds that follow are the shortest absence that earns a bonus, just enough for the resume to
  // start the popup again.
  s->_chudan();
  rig.app.driver->waitMs(60000);
  s->_active();
  s->_chudan();
  ASSERT_NE(popup(), nullptr);
  // The restart must bring the state back to 1, or the popup would stay in its closing state and
  // not take the second close tap.
  EXPECT_EQ(popup()->stat, 1);
  untilShown();
  tapCode(HouchiBonusPop::BUTTON_CLOSE);
  EXPECT_TRUE(tickUntil([this] { return popup() == nullptr; }, 40));
  tick(2);
  EXPECT_TRUE(s->isGameTimeRunning());
}

TEST_F(HouchiBonusTest, TheArrivalFromTheTitleOffersTheBonusOnceOnlyOnceTheCoverIsGone) {
  income(10);
  awayFor(100);
  // With this flag set the scene's own frame makes the offer, without a call to houchiBonus() from
  // the test. The flag is cleared on the way, so the later absence, set while the scene runs,
  // opens nothing.
  pro().setTitleSceneToMainScene(1);
  tick();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(pro().getTitleSceneToMainScene(), 0);
  tapCode(HouchiBonusPop::BUTTON_CLOSE);
  tickUntil([this] { return popup() == nullptr; }, 40);
  awayFor(100);
  tick(2);
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(HouchiBonusTest, ShotsOfTheThreeLooks) {
  // Makes pictures for a person to look at and checks nothing itself, so it is skipped unless a
  // folder is named.
  const char* dir = std::getenv("MELLOWCAP_SHOTS");
  if (!dir) GTEST_SKIP() << "MELLOWCAP_SHOTS names the folder for the pictures";
  s->board().pageNoMax = 2;
  s->board().kinokoMaxRank = 5;
  for (int x = 1; x <= 5; ++x) put(x, 3, 2);
  income(2);
  // 600 seconds at 2 give 1200, which leaves 100 missing of the 1300, while the doubled 2400
  // covers it. That is the case in which the notice appears.
  s->wallet().money = price(3) - 1300;
  awayFor(600);
  s->timeAway().houchiBonus();
  untilShown(HouchiBonusPop::HINT_DELAY_FRAMES + 20);
  rig.app.driver->screenshot(std::string(dir) + "/houchi-notice.png");
  s->wallet().money = 0;
  s->timeAway().houchiBonus();
  untilShown(HouchiBonusPop::HINT_DELAY_FRAMES + 20);
  rig.app.driver->screenshot(std::string(dir) + "/houchi-hint.png");
  s->timeAway().setRewardHouchiBonus();
  tick(2);
  rig.app.driver->screenshot(std::string(dir) + "/houchi-paid.png");
}

}  // namespace
}  // namespace mellowcap
