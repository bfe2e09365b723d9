// Characters, customers, their look-up by number, and the character holder.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

#include "tests/support/AppRig.h"
#include "game/clips/CharaClip.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/CharaTicket.h"
#include "game/clips/CharaWater.h"
#include "game/clips/OrderCharaClip.h"
#include "game/clips/StageClip.h"
#include "game/figures/Chara.h"
#include "platform/display/Stage.h"

namespace mellowcap {
namespace {

using platform::Clip;

// Runs the clip by hand, with no stage involved. A count of 0 leaves it where it is, which callers
// rely on when they work the count out from a label's frame.
void step(Clip& clip, int frames) {
  for (int i = 0; i < frames; ++i) clip.advanceFrame();
}

TEST(CharaLookup, CharactersByCheckedRank) {
  // 0 and 201 lie just outside the accepted range, whose two ends are tried below. The int
  // extremes would expose a check that did arithmetic on the rank before comparing it.
  for (int rank : {0, 201, -1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(rank);
    EXPECT_EQ(CharaLookup::setCharaMC(rank), nullptr);
  }
  for (int rank : {1, 2, 120, 200}) {
    SCOPED_TRACE(rank);
    auto clip = CharaLookup::setCharaMC(rank);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->className(), "Chara" + std::to_string(rank));
    EXPECT_TRUE(std::dynamic_pointer_cast<CharaClip>(clip));
    // The first clip is still held here, so its address cannot be reused and unequal pointers
    // prove a separate object.
    EXPECT_NE(CharaLookup::setCharaMC(rank), clip) << "a new clip each time";
  }
}

TEST(CharaLookup, CustomersByCheckedNumber) {
  for (int n : {0, 6, -3}) EXPECT_EQ(CharaLookup::setOrderCharaMC(n), nullptr);
  for (int n = 1; n <= 5; ++n) {
    auto clip = CharaLookup::setOrderCharaMC(n);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->className(), "OrderChara" + std::to_string(n));
  }
}

TEST(CharaClip, StandsOnFrameOneThenHoldsItsPoseWhileTheBodyBreathes) {
  auto stage = std::make_shared<platform::Stage>();
  // The look-up hands back a plain Clip, so the cast is needed to reach `mc`, the body that runs
  // on its own timeline.
  auto chara = std::dynamic_pointer_cast<CharaClip>(CharaLookup::setCharaMC(37));
  ASSERT_TRUE(chara);
  EXPECT_FALSE(chara->mouseEnabled);
  EXPECT_FALSE(chara->mouseChildren);
  ASSERT_TRUE(chara->mc);
  EXPECT_DOUBLE_EQ(chara->mc->y, 0);
  EXPECT_DOUBLE_EQ(chara->mc->scaleY, 1);
  EXPECT_GT(chara->mc->totalFrames(), 1);
  // advanceClips works through the stage, so the character has to be added before the frames are
  // run.
  stage->addChild(chara);
  for (int i = 0; i < 30; ++i) stage->advanceClips();
  EXPECT_EQ(chara->currentFrame(), 1);

  for (const char* pose : {"new", "stay"}) {
    SCOPED_TRACE(pose);
    chara->gotoAndStop(std::string(pose));
    // Read after the pose is set, so that a change made by the jump itself is not taken for
    // breathing. The 7 steps that follow must not be a whole number of body loops, or the body
    // would be back on this frame.
    const int bodyBefore = chara->mc->currentFrame();
    for (int i = 0; i < 7; ++i) stage->advanceClips();
    EXPECT_EQ(chara->currentLabel(), pose);
    EXPECT_NE(chara->mc->currentFrame(), bodyBefore) << "the body goes on breathing";
  }
}

TEST(OrderCharaClip, ANewCustomerPlaysIntoItsStayLoopAndLoopsIt) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    auto clip = CharaLookup::setOrderCharaMC(n);
    ASSERT_TRUE(clip);
    const int stay = clip->frameOfLabel("stay");
    const int walk = clip->frameOfLabel("walk");
    ASSERT_GT(stay, 0);
    ASSERT_GT(walk, 0);
    // The frame whose script jumps back to "stay": 60 for customer 3, 36 for the other four.
    const int stayEnd = n == 3 ? 60 : 36;
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->frameOfLabel("stay2") > 0, n == 4) << "only customer 4 has a stay2";
    // Counted from frame 1: 35 steps enter frame 36, or 59 enter frame 60 for customer 3, and the
    // script there has already moved the clip to "stay" when the frame is read.
    step(*clip, stayEnd - 1);
    EXPECT_EQ(clip->currentFrame(), stay) << "its first scripted frame sends it back to stay";
    std::set<int> seen;
    // The loop is shorter than stayEnd, so this many steps takes the clip round at least three
    // times. The ordered set then gives the lowest and highest frames shown.
    for (int i = 0; i < 3 * stayEnd; ++i) {
      step(*clip, 1);
      seen.insert(clip->currentFrame());
    }
    EXPECT_EQ(*seen.begin(), stay);
    EXPECT_EQ(*seen.rbegin(), stayEnd - 1) << "the loop's last frame jumps before showing";
  }
}

TEST(OrderCharaClip, WalkLoopsUntilTheCustomerArrives) {
  // Indexed by customer number, so entry 0 is a filler. Each value is the jump frame and is not
  // shown itself: customer 1 walks on frames up to 63.
  const int walkEnd[] = {0, 64, 64, 78, 48, 52};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    auto clip = CharaLookup::setOrderCharaMC(n);
    const int walk = clip->frameOfLabel("walk");
    clip->gotoAndPlay(std::string("walk"));
    // The longest walk ends before frame 78, so 200 steps passes the jump back at least twice for
    // each customer.
    for (int i = 0; i < 200; ++i) {
      step(*clip, 1);
      ASSERT_GE(clip->currentFrame(), walk);
      ASSERT_LT(clip->currentFrame(), walkEnd[n]);
    }
  }
}

TEST(OrderCharaClip, CustomerFourRunsStay2OnceThenLoopsStay) {
  auto clip = CharaLookup::setOrderCharaMC(4);
  const int stay = clip->frameOfLabel("stay");
  const int stay2 = clip->frameOfLabel("stay2");
  // Customer 4's walk jumps back at 48, so "stay2" has to start beyond it to be a stretch of its
  // own.
  ASSERT_GT(stay2, 48);
  clip->gotoAndPlay(std::string("stay2"));
  // Stops one frame short of the jump at 52. If "stay2" were at 49 this would be 2 steps, to frame
  // 51, and the next step would enter 52 and land on "stay".
  step(*clip, 52 - stay2 - 1);
  EXPECT_EQ(clip->currentFrame(), 51);
  step(*clip, 1);
  EXPECT_EQ(clip->currentFrame(), stay);
  for (int i = 0; i < 100; ++i) {
    step(*clip, 1);
    ASSERT_GE(clip->currentFrame(), stay);
    ASSERT_LT(clip->currentFrame(), 36);
  }
}

TEST(CharaOverlays, TicketAndWaterHoldTheFrameTheyAreSetTo) {
  for (auto clip : std::initializer_list<std::shared_ptr<Clip>>{StageClip::create<CharaTicket>(),
                                                                StageClip::create<CharaWater>()}) {
    SCOPED_TRACE(clip->className());
    EXPECT_EQ(clip->totalFrames(), 2);
    // An odd count matters with two frames: a clip left playing would go 2, 1, 2 and be caught,
    // while an even count would bring it back to frame 1 unnoticed.
    step(*clip, 3);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop(2);
    step(*clip, 3);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->mouseEnabled);
  }
}

class CharaHolderTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so a rig started here is not shared
  // between them.
  void SetUp() override { rig.start(); }
  testing::AppRig rig;
};

TEST_F(CharaHolderTest, ChangePutsTheClipInAsMcWithInputOff) {
  auto holder = StageClip::create<Chara>();
  ASSERT_TRUE(holder->chara);
  EXPECT_TRUE(holder->mouseEnabled) << "the holder itself stays tappable";
  EXPECT_FALSE(holder->chara->mouseEnabled);
  EXPECT_EQ(holder->charaMC(), nullptr);

  auto first = CharaLookup::setCharaMC(5);
  holder->change(first);
  EXPECT_EQ(holder->charaMC(), first);
  EXPECT_EQ(first->name, "mc");
  EXPECT_FALSE(first->mouseEnabled);
  EXPECT_EQ(holder->chara->numChildren(), 1);

  auto second = CharaLookup::setCharaMC(6);
  // Set playing so that the stopped check after the swap has something to prove.
  first->play();
  holder->change(second);
  EXPECT_EQ(holder->charaMC(), second);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_FALSE(first->isPlaying()) << "the old clip is stopped";
  EXPECT_EQ(holder->chara->numChildren(), 1);

  // An out-of-range rank from a damaged save: the holder is left empty, nothing raised.
  holder->change(CharaLookup::setCharaMC(0));
  EXPECT_EQ(holder->charaMC(), nullptr);
  EXPECT_EQ(holder->chara->numChildren(), 0);
}

TEST_F(CharaHolderTest, ATouchOnTheCharacterReachesTheHolder) {
  auto stage = std::make_shared<platform::Stage>();
  auto holder = StageClip::create<Chara>();
  holder->change(CharaLookup::setCharaMC(12));
  holder->x = 200;
  holder->y = 600;
  stage->addChild(holder);
  // The holder stands at y 600, so this point is 40 above its origin and the next one 140 above.
  // Where no clip takes the touch, the stage itself is the answer.
  EXPECT_EQ(stage->inputTargetAt(200, 560), holder) << "on the body";
  EXPECT_EQ(stage->inputTargetAt(200, 460).get(), stage.get()) << "well above the head";
}

TEST_F(CharaHolderTest, HopRunsEndAtRestByThemselves) {
  const struct {
    int from, frames;
  } runs[] = {{2, 24}, {14, 12}, {26, 14}};
  // The runs cover frames 2 to 25, 14 to 25 and 26 to 39, so the second is the tail of the first
  // and both end on the same frame.
  auto holder = StageClip::create<Chara>();
  EXPECT_EQ(holder->currentFrame(), 1);
  step(*holder, 3);
  EXPECT_EQ(holder->currentFrame(), 1);
  for (const auto& run : runs) {
    SCOPED_TRACE(run.from);
    holder->gotoAndPlay(run.from);
    // The run's last frame is the one that sends the holder back to rest.
    step(*holder, run.frames - 2);
    // For the first run, 22 steps from frame 2 give 24, still playing. One more enters 25, which
    // returns the holder to frame 1 and stops it.
    EXPECT_EQ(holder->currentFrame(), run.from + run.frames - 2);
    EXPECT_TRUE(holder->isPlaying());
    step(*holder, 1);
    EXPECT_EQ(holder->currentFrame(), 1);
    EXPECT_FALSE(holder->isPlaying());
  }
}

TEST_F(CharaHolderTest, DeleteReleasesTheHeldCharacterAndMayRunTwice) {
  auto holder = StageClip::create<Chara>();
  // Kept in a local so the character can still be examined after the holder lets go of it.
  auto chara = std::dynamic_pointer_cast<CharaClip>(CharaLookup::setCharaMC(200));
  holder->change(chara);
  ASSERT_TRUE(chara->holdsServices());
  holder->_delete();
  EXPECT_FALSE(chara->holdsServices());
  EXPECT_EQ(chara->numChildren(), 0);
  EXPECT_EQ(holder->chara, nullptr);
  EXPECT_EQ(holder->numChildren(), 0);
  // The inner container is already gone, so a second release has to cope with the null pointer.
  holder->_delete();
  holder->change(CharaLookup::setCharaMC(3));  // nothing left to hold it
  EXPECT_EQ(holder->numChildren(), 0);
}

}  // namespace
}  // namespace mellowcap
