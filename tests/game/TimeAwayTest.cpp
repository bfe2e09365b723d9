/*
 * Checks what the time away does to a saved game. A stamp in the save data, in milliseconds, says
 * when the player left; houchiOther() measures from it to now, moves the sprayer, fever, order and
 * dropper clocks on, spawns mushrooms and then writes a new stamp. A test therefore sets up its
 * state, dates the stamp back and makes the call, in that order. The last test goes through a real
 * restart, where the stamp comes back from the database.
 */
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Pro.h"
#include "app/SysUtil.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/Kiri.h"
#include "platform/display/TextField.h"
#include "store/MySqlLite.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// Two separate stamps in the save data; the catch-up tested here reads the first, and the second
// matters only to the suspension of money.
constexpr const char* kOther = "chudanTimeOther";
constexpr const char* kMoney = "chudanTimeMoney";

class TimeAwayTest : public CorePlayTest {
 protected:
  ValueMap& data() { return rig.app.main->so->data; }
  Pro& pro() { return *rig.app.main->pro; }
  // A double holds whole milliseconds exactly up to 2^53, far above present-day times, so a stamp
  // can be compared with it directly.
  double now() const { return static_cast<double>(SysUtil::nowMs()); }
  // The other stamp as written `seconds` ago.
  void awayFor(double seconds, const char* key = kOther) { data().set(key, Value(now() - seconds * 1000)); }
  // Goes through toNumber() because a stamp may be stored as text.
  double stamp(const char* key = kOther) { return data().get(key).toNumber(); }
  MainScene::ClipPtr feverMC() const { return childClip(s->feverButton, "mc"); }
  // Frames count from 1, so the 0 for a missing clip matches no expected look.
  int feverWakuFrame() const {
    auto waku = childClip(feverMC(), "waku");
    return waku ? waku->currentFrame() : 0;
  }
  std::string feverWaitText() const {
    auto field = feverMC() ? feverMC()->getChild<platform::TextField>("feverIntervalText") : nullptr;
    return field ? field->text() : "";
  }
};

// ---- The catch-up of each clock ---------------------------------------------------------------

TEST_F(TimeAwayTest, EachClockIsAdvancedByTheTimeAway) {
  // The functions take the scene as an argument because each case gets a new one, which did not
  // exist when the table was built.
  struct Case {
    const char* what;
    double seconds;
    std::function<void(MainScene&)> before;
    std::function<void(MainScene&)> check;
  };
  // In the first case a whole refill of 900 s over 40 charges gives 22.5 s for one. 60 s hold two
  // full steps and a rest, so 10 becomes 12.
  const Case cases[] = {
      {"a sprayer with charges gains one per 22.5 s at 40", 60, [](MainScene& m) { m.sprayer().kirifuki = 10; },
       [](MainScene& m) { EXPECT_EQ(m.sprayer().kirifuki, 12); }},
      {"charges never pass the capacity", 7 * 86400, [](MainScene& m) { m.sprayer().kirifuki = 39; },
       [](MainScene& m) { EXPECT_EQ(m.sprayer().kirifuki, 40); }},
      {"an emptied sprayer's refill is held at its length", 400,
       [](MainScene& m) {
         m.sprayer().kirifuki = 0;
         m.sprayer().kirifukiKaifukuFlg = 1;
         m.sprayer().kirifukiKaifukuTimeMax = 900;
         // 600 + 400 would be 1000, which is past the length, so the clock stops at 900.
         m.sprayer().kirifukiKaifukuTime = 600;
       },
       [](MainScene& m) {
         EXPECT_EQ(m.sprayer().kirifukiKaifukuTime, 900);
         EXPECT_EQ(m.sprayer().kirifuki, 0);  // filled on the next second of game time
       }},
      {"a fever 299 s away runs on with its seconds", 299, [](MainScene& m) {
         // Time left, no wait and a phase of 5 make a fever that is already running. This case and
         // the next stand on both sides of the limit: 299 s keep it with its seconds untouched,
         // 300 s end it.
         m.fever().feverTime = 20;
         m.fever().feverInterval = 0;
         m.fever().feverEvent = 5;
       },
       [](MainScene& m) {
         EXPECT_EQ(m.fever().feverEvent, 5);
         EXPECT_EQ(m.fever().feverTime, 20);
         ASSERT_NE(m.popups().feverNokoriMC, nullptr);
         EXPECT_NE(m.popups().kiri, nullptr);
         EXPECT_EQ(m.popups().feverNokoriMC->nokoriText->text(), "20");
       }},
      {"a fever 300 s away is over and the next one waits 3299 s", 300, [](MainScene& m) {
         m.fever().feverTime = 20;
         m.fever().feverInterval = 0;
         m.fever().feverEvent = 5;
       },
       [](MainScene& m) {
         EXPECT_EQ(m.fever().feverTime, 0);
         EXPECT_EQ(m.fever().feverInterval, 3299);
         EXPECT_EQ(m.fever().feverEvent, 0);
         EXPECT_EQ(m.popups().feverNokoriMC, nullptr);
         EXPECT_EQ(m.popups().kiri, nullptr);
       }},
      {"a fever not yet begun starts from its opening show", 10, [](MainScene& m) {
         // The full time for the book rank with no phase set is a fever that was won but not
         // begun. The 10 s away take nothing from it, and it enters phase 1.
         m.fever().feverTime = MainScene::feverTimeOf(m.book().bookRank);
         m.fever().feverInterval = 0;
       },
       [](MainScene& m) { EXPECT_EQ(m.fever().feverEvent, 1); }},
      {"an order wait of 100 s and 40 s away leaves 60 s", 40, [](MainScene& m) {
         m.board().kinokoMaxRank = 6;
         m.orders().orderInterval = 100;
         m.orders().orderCharaNo = 2;
       },
       [](MainScene& m) { EXPECT_EQ(m.orders().orderInterval, 60); }},
      {"an order wait that runs out with no customer brings the badge", 100, [](MainScene& m) {
         m.board().kinokoMaxRank = 6;
         m.orders().orderInterval = 100;
         m.orders().orderCharaNo = 0;
         // Set beforehand so that the check can see the catch-up clear it when the badge is due.
         m.orders().orderButtonBikkuriVisibleKanryouFlg = 1;
       },
       [](MainScene& m) {
         EXPECT_EQ(m.orders().orderInterval, 0);
         EXPECT_EQ(m.orders().orderButtonBikkuriVisibleKanryouFlg, 0);
         auto badge = child(m.footer, "orderButton.bikkuri");
         ASSERT_NE(badge, nullptr);
         EXPECT_TRUE(badge->visible);
       }},
      {"orders wait for best rank 6", 100, [](MainScene& m) {
         // One rank below the limit the order clock does not run, so the wait stays at 100 despite
         // 100 s away.
         m.board().kinokoMaxRank = 5;
         m.orders().orderInterval = 100;
       },
       [](MainScene& m) { EXPECT_EQ(m.orders().orderInterval, 100); }},
      {"a cooling dropper whose wait ends is ready again", 60, [](MainScene& m) {
         m.board().kinokoMaxRank = 8;
         m.dropper().spoFuka = 1;
         m.dropper().spoInterval = 50;
         // An empty queue and 50 s of cooling against 60 s away: the wait ends, and the dropper
         // needs new contents as well as its ready look.
         m.dropper().spo1No = m.dropper().spo2No = m.dropper().spo3No = MainScene::SPO_KARA;
       },
       [](MainScene& m) {
         EXPECT_EQ(m.dropper().spoFuka, 0);
         EXPECT_EQ(m.dropper().spoInterval, 0);
         EXPECT_LT(m.dropper().spo1No, MainScene::SPO_KARA);  // a fresh queue
         EXPECT_EQ(m.spoButton->currentFrame(), 1);
       }},
      {"a week away keeps the waits within what the save holds", 7 * 86400, [](MainScene& m) {
         m.board().kinokoMaxRank = 8;
         m.dropper().spo3No = MainScene::SPO_KARA;
         m.dropper().spoInterval = 10;
         m.fever().feverInterval = 100;
       },
       [](MainScene& m) {
         // 10 - 604800 would be far below what may be stored, so both waits stop at INTERVAL_MIN.
         EXPECT_EQ(m.dropper().spoInterval, MainScene::INTERVAL_MIN);
         EXPECT_EQ(m.fever().feverInterval, MainScene::INTERVAL_MIN);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds the scene anew for each case and makes s point to it, so no clock or popup carries
    // over.
    SetUp();
    c.before(*s);
    // Dated after the case's own setup and right before the call, so that exactly c.seconds lie
    // between stamp and catch-up.
    awayFor(c.seconds);
    s->timeAway().houchiOther();
    c.check(*s);
  }
}

TEST_F(TimeAwayTest, ARefillCaughtUpToItsLengthFillsTheSprayerOnTheNextSecond) {
  s->sprayer().kirifuki = 0;
  s->sprayer().kirifukiKaifukuFlg = 1;
  s->sprayer().kirifukiKaifukuTimeMax = 900;
  s->sprayer().kirifukiKaifukuTime = 600;
  awayFor(400);
  s->timeAway().houchiOther();
  // The catch-up only brings the clock to 900. The sprayer fills when the next played second, 24
  // frames, finds it there.
  loop(24);
  EXPECT_EQ(s->sprayer().kirifuki, s->sprayer().kirifukiMax);
  EXPECT_EQ(s->sprayer().kirifukiKaifukuFlg, 0);
}

TEST_F(TimeAwayTest, OneMushroomSpawnsPerThirtySecondsOnFreeTilesOnly) {
  // 95 s hold three full half-minutes; the last 5 s bring nothing.
  awayFor(95);
  s->timeAway().houchiOther();
  EXPECT_EQ(pieces(), 3);

  // Fewer free tiles than spawns: the board fills up, and from book rank 14 that is earned.
  SetUp();
  for (int y = 1; y <= 5; ++y) {
    // Ranks 1 and 4 alternate like a chessboard, so no two neighbours match. The last two tiles of
    // row 5 stay empty: 23 pieces, three spawns due and room for two.
    for (int x = 1; x <= 5; ++x) put(x, y, y == 5 && x > 3 ? 0 : 1 + (x + y) % 2 * 3);
  }
  s->book().bookRank = 14;
  awayFor(95);
  s->timeAway().houchiOther();
  EXPECT_EQ(pieces(), 25);
  EXPECT_EQ(s->achievements().cellFullJisseki, 1);
}

TEST_F(TimeAwayTest, FreeTilesUnderAMergeAreGivenUpInsteadOfDrawnForever) {
  for (int y = 1; y <= 5; ++y) {
    // The board has no pieces, yet no tile may be used. A draw that repeats until it hits a usable
    // tile would never end here.
    for (int x = 1; x <= 5; ++x) s->merge().kinokoMergeEvent[y][x] = MainScene::mergeEvent(1, MainScene::MERGE_FLYING);
  }
  // A week would owe 20160 spawns, so giving up also has to be quick.
  awayFor(7 * 86400);
  s->timeAway().houchiOther();
  EXPECT_EQ(pieces(), 0);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) s->merge().kinokoMergeEvent[y][x] = 0;
  }
}

TEST_F(TimeAwayTest, AWaitingFeverButtonShowsItsWaitAfterTheCatchUp) {
  // The wait look after a load, whatever look the button had.
  s->fever().feverInterval = 1000;
  awayFor(100);
  s->timeAway().houchiOther();
  // 1000 - 100 leaves 900 s, shown as 15:00 on the waiting look, frame 2.
  EXPECT_EQ(s->fever().feverInterval, 900);
  EXPECT_EQ(feverWakuFrame(), 2);
  EXPECT_EQ(feverWaitText(), "15:00");

  // The wait over: the ready look, and the button takes taps.
  awayFor(900);
  s->timeAway().houchiOther();
  EXPECT_EQ(feverWakuFrame(), 1);
  EXPECT_TRUE(child(feverMC(), "hikari")->visible);
  EXPECT_FALSE(child(feverMC(), "feverIntervalText")->visible);
  EXPECT_TRUE(s->feverButton->mouseChildren);
}

// ---- The stamps -------------------------------------------------------------------------------

TEST_F(TimeAwayTest, EveryCatchUpStampsNowSoTheNextCountsOnlyTheTimeAfter) {
  awayFor(90);
  s->timeAway().houchiOther();
  EXPECT_EQ(pieces(), 3);
  // Can be compared exactly because the test's clock does not move between the call and the check.
  EXPECT_DOUBLE_EQ(stamp(), now());
  // With this flag at 1 the next suspension may write a new stamp; with 0 it keeps a readable one.
  EXPECT_EQ(pro().getChudanOK_other(), 1);
  // A second resume right after counts nothing again.
  s->_active();
  s->_chudan();
  EXPECT_EQ(pieces(), 3);
}

TEST_F(TimeAwayTest, StampsThatAreNoNumberCountNothingFromTheFutureCountZero) {
  struct Case {
    const char* what;
    Value stored;
  };
  const Case cases[] = {
      {"no stamp", Value()},
      {"null", Value(nullptr)},
      {"not a number", Value(std::nan(""))},
      {"infinite", Value(INFINITY)},
      {"garbage text", Value(std::string("yesterday"))},
      {"empty text", Value(std::string(""))},
      {"from the future (the clock went back)", Value(now() + 3600 * 1000.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene and a new stamp for each case, as the call before has already replaced the bad
    // one.
    SetUp();
    s->sprayer().kirifuki = 10;
    s->fever().feverInterval = 1000;
    data().set(kOther, c.stored);
    s->timeAway().houchiOther();
    // Charges, board and fever wait together show that no time was counted in any of the clocks.
    EXPECT_EQ(s->sprayer().kirifuki, 10);
    EXPECT_EQ(pieces(), 0);
    EXPECT_EQ(s->fever().feverInterval, 1000);
    EXPECT_DOUBLE_EQ(stamp(), now());  // a good stamp from now on
  }
}

TEST_F(TimeAwayTest, AStampStoredAsTextCountsAndIsKeptBySuspension) {
  // The cast to a whole number keeps a decimal fraction out of the text.
  data().set(kOther, Value(std::to_string(static_cast<long long>(now()) - 95000)));
  s->timeAway().houchiOther();
  EXPECT_EQ(pieces(), 3);

  // Suspension with its flag 0 keeps a text stamp, and rewrites one that is no number.
  data().set(kMoney, Value(std::string("1798761000000")));
  pro().setChudanOK_money(0);
  s->timeAway().chudan_money();
  // Compared as text, so a stamp that was read and written back as a number would be noticed.
  EXPECT_EQ(data().get(kMoney).toString(), "1798761000000");
  data().set(kMoney, Value(std::string("garbage")));
  s->timeAway().chudan_money();
  EXPECT_DOUBLE_EQ(stamp(kMoney), now());
}

// A real restart: the stamps come back from the database as text, and the next entry catches up
// from them.
TEST(TimeAwayRestartTest, TheStampWrittenBeforeARestartIsCaughtUpFrom) {
  // mkdtemp() writes the folder's real name over the X's, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/mellowcap-timeaway-XXXXXX";
  const std::string storage = mkdtemp(pattern);
  double stamped = 0;
  int before = 0;
  {
    // The inner block ends the first game before the second opens the same storage, as in a real
    // restart.
    testing::MainSceneRig first(storage);
    auto scene = first.enter();
    ASSERT_NE(scene, nullptr);
    scene->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    // Lets the suspension below write its stamp.
    first.app.main->pro->setChudanOK_other(1);
    scene->_chudan();
    stamped = first.app.main->so->data.get(kOther).toNumber();
    ASSERT_GT(stamped, 0);
    for (int y = 1; y <= 5; ++y) {
      // Pieces already on the board at suspension are counted, so that only the newly spawned ones
      // are judged later.
      for (int x = 1; x <= 5; ++x) before += scene->board().kinoko[y][x]->rank > 0 ? 1 : 0;
    }
  }
  testing::MainSceneRig second(storage);
  const Value back = second.app.main->so->data.get(kOther);
  EXPECT_TRUE(back.isString());
  // The clock is moved before enter(), since entering runs the catch-up. 95 s after the stamp
  // bring three mushrooms on top of those saved.
  second.app.runtime->virtualClock()->setWallMs(static_cast<int64_t>(stamped) + 95000);
  auto scene = second.enter();
  ASSERT_NE(scene, nullptr);
  int n = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) n += scene->board().kinoko[y][x]->rank > 0 ? 1 : 0;
  }
  EXPECT_EQ(n, before + 3);
  std::filesystem::remove_all(storage);
}

}  // namespace
}  // namespace mellowcap
