// The mushroom piece, the falling mushroom and the flipbook holders.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/AppRig.h"
#include "app/BitmapDataMaster.h"
#include "app/MyClickManager.h"
#include "app/MySprite.h"
#include "game/clips/DummyMC.h"
#include "game/clips/FlipbookHolder.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/NewKinokoMC.h"
#include "game/clips/RankHyouji.h"
#include "game/clips/StageClip.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/JissekiPicture.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "game/figures/KinokoRankMC.h"
#include "game/figures/NewKinokoRankMC.h"
#include "game/figures/OrderCharaPicture.h"

namespace mellowcap {
namespace {

// Advances one clip by hand, without a running scene. Clips inside it move along, as the falling
// mushroom's inner clip shows below.
void step(platform::Clip& clip, int frames) {
  for (int i = 0; i < frames; ++i) clip.advanceFrame();
}

// Works on single pieces outside any scene. The rig is started for each test because the pieces
// draw on its shared picture sets and click manager.
class KinokoTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.start(); }
  BitmapDataMaster& sets() { return *rig.main->bitmapDataMaster; }
  testing::AppRig rig;
};

// A new piece is an empty holder until change() fills it with flipbook, icon and rank label, in
// that order from back to front. The holder takes no input itself, so presses land on the piece.
TEST_F(KinokoTest, ChangeBuildsTheBoardLook) {
  auto piece = StageClip::create<Kinoko>();
  ASSERT_TRUE(piece->kinoko);
  EXPECT_TRUE(piece->mouseEnabled) << "a board piece can be pressed";
  EXPECT_FALSE(piece->kinoko->mouseEnabled);
  EXPECT_FALSE(piece->kinoko->mouseChildren);
  EXPECT_EQ(piece->rank, 0);
  // The drag box and the new-piece marker are not made by the piece; they stay null until an owner
  // adds them.
  EXPECT_EQ(piece->dummyMC, nullptr);
  EXPECT_EQ(piece->newKinokoMC, nullptr);

  piece->change();
  auto& holder = *piece->kinoko;
  ASSERT_EQ(holder.numChildren(), 3);
  auto sprite = holder.getChild<MySprite>("kinoko");
  auto ene = holder.getChild<KinokoEne>("kinokoEne");
  auto label = holder.getChild<RankHyouji>("rankHyouji");
  ASSERT_TRUE(sprite && ene && label);
  EXPECT_EQ(holder.getChildIndex(sprite.get()), 0);
  EXPECT_EQ(holder.getChildIndex(label.get()), 2);
  EXPECT_EQ(sprite, piece->kinokoSprite());
  EXPECT_DOUBLE_EQ(sprite->scaleX, 0.95);
  EXPECT_DOUBLE_EQ(sprite->y, -30);
  EXPECT_EQ(sprite->totalFrames, 200);
  EXPECT_EQ(sprite->currentFrame, 1);
  EXPECT_DOUBLE_EQ(ene->y, -55);
  EXPECT_EQ(ene->currentFrame(), 2);
  // Three places cover ranks up to 200, each with a flipbook of ten pictures for the digits 0 to
  // 9.
  for (auto& digit : {label->rank1, label->rank2, label->rank3}) {
    ASSERT_TRUE(digit && digit->rank);
    EXPECT_EQ(digit->rank->totalFrames, 10);
  }

  sprite->gotoFrame(137);
  // Compares the bitmap pointer itself: the flipbook shows the picture from the shared set and
  // does not hold a copy.
  EXPECT_EQ(sprite->view()->bitmapData, sets().getKinoko(137));
  sprite->gotoFrame(500);
  EXPECT_EQ(sprite->currentFrame, 200) << "clamped to the set";

  // Again: new flipbook, icon and label, back at picture 1.
  piece->change();
  // Still three children and not six, so change() clears the holder before it builds. The test's
  // own pointers keep the old parts alive, which means a new part cannot have the address of an
  // old one and the comparisons hold.
  EXPECT_EQ(piece->kinoko->numChildren(), 3);
  EXPECT_NE(piece->kinokoSprite(), sprite);
  EXPECT_NE(piece->kinokoEne(), ene);
  EXPECT_NE(piece->rankHyouji(), label);
  EXPECT_EQ(piece->kinokoSprite()->currentFrame, 1);
  EXPECT_EQ(sprite->numChildren(), 0) << "the old flipbook was released";
}

TEST_F(KinokoTest, ChangeBigBuildsThePictureAlone) {
  auto piece = StageClip::create<Kinoko>();
  piece->change();
  // Called on a piece that already has the board look, to show that the icon and label are removed
  // and that the board's scale of 0.95 and offset of -30 do not carry over.
  piece->changeBig();
  ASSERT_EQ(piece->kinoko->numChildren(), 1);
  auto sprite = piece->kinokoSprite();
  EXPECT_EQ(piece->kinoko->getChildAt(0), sprite);
  EXPECT_DOUBLE_EQ(sprite->scaleX, 1);
  EXPECT_DOUBLE_EQ(sprite->x, 0);
  EXPECT_DOUBLE_EQ(sprite->y, 0);
  EXPECT_EQ(piece->kinokoEne(), nullptr);
  EXPECT_EQ(piece->rankHyouji(), nullptr);
}

TEST_F(KinokoTest, PieceTimelineRestsAndStopsAtItsRunEnds) {
  auto piece = StageClip::create<Kinoko>();
  EXPECT_EQ(piece->currentFrame(), 1);
  EXPECT_EQ(piece->totalFrames(), 54);
  step(*piece, 3);
  EXPECT_EQ(piece->currentFrame(), 1);

  // Frame 1 is the rest frame, and three runs follow it, each starting at `from` and stopping by
  // itself at `stop`.
  const struct {
    int from, stop;
  } runs[] = {{2, 18}, {20, 31}, {32, 54}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.from);
    piece->gotoAndPlay(run.from);
    // Goes to the frame before the stop: from 2 to 18 this is 15 steps, which reach 17 with the
    // clip still playing. One step more must land on 18 and stop.
    step(*piece, run.stop - run.from - 1);
    EXPECT_TRUE(piece->isPlaying());
    step(*piece, 1);
    EXPECT_EQ(piece->currentFrame(), run.stop);
    EXPECT_FALSE(piece->isPlaying());
    // Further steps must not carry the piece on; after 31, for example, the next run starts at 32.
    step(*piece, 2);
    EXPECT_EQ(piece->currentFrame(), run.stop);
  }
}

TEST_F(KinokoTest, RankDigitsShowPictureDigitPlusOne) {
  auto piece = StageClip::create<Kinoko>();
  piece->change();
  auto label = piece->rankHyouji();
  const struct {
    int rank;
    int pictures[3];
  } cases[] = {{105, {2, 1, 6}}, {7, {1, 1, 8}}, {200, {3, 1, 1}}, {99, {1, 10, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    // Rank 105 splits into 1, 0 and 5 and so into pictures 2, 1 and 6, since pictures count from 1
    // while digits count from 0. Missing leading digits are zeros and use picture 1.
    const int digits[3] = {c.rank / 100, c.rank % 100 / 10, c.rank % 10};
    std::shared_ptr<BookRankMC> holders[3] = {label->rank1, label->rank2, label->rank3};
    for (int i = 0; i < 3; ++i) {
      holders[i]->rank->gotoFrame(digits[i] + 1);
      EXPECT_EQ(holders[i]->rank->currentFrame, c.pictures[i]);
      EXPECT_EQ(holders[i]->rank->view()->bitmapData, sets().getBookRank(c.pictures[i]));
      ASSERT_TRUE(holders[i]->rank->view()->bitmapData);
    }
  }
}

TEST_F(KinokoTest, DeleteReleasesBoxMarkerFlipbookAndMayRunTwice) {
  auto piece = StageClip::create<Kinoko>();
  piece->change();
  piece->dummyMC = StageClip::create<DummyMC>();
  piece->addChild(piece->dummyMC);
  piece->newKinokoMC = StageClip::create<NewKinokoMC>();
  piece->addChild(piece->newKinokoMC);
  // Registers the piece with the click manager, so that _delete() has an entry to take out. An
  // entry left behind would keep a deleted piece in the list of click targets.
  rig.main->myClickManager->addEventListenerDown(piece, [](platform::PointerEvent&) {});
  // These pointers outlive the piece's own, so the released parts can still be inspected after
  // _delete().
  auto sprite = piece->kinokoSprite();
  auto box = piece->dummyMC;
  auto holder = piece->kinoko;

  piece->_delete();
  EXPECT_TRUE(rig.main->myClickManager->myClickArr.empty());
  EXPECT_EQ(piece->dummyMC, nullptr);
  EXPECT_EQ(piece->newKinokoMC, nullptr);
  EXPECT_EQ(piece->kinoko, nullptr);
  EXPECT_EQ(piece->kinokoSprite(), nullptr);
  EXPECT_FALSE(box->holdsServices());
  EXPECT_EQ(sprite->numChildren(), 0);
  EXPECT_EQ(holder->numChildren(), 0);
  EXPECT_EQ(piece->numChildren(), 0);
  // Owners may release a piece twice, so the second call must find nothing left to do.
  piece->_delete();
  piece->change();  // a released piece builds nothing and raises nothing
  EXPECT_EQ(piece->numChildren(), 0);
}

TEST_F(KinokoTest, FallingMushroomRestsAndPlaysItsDrop) {
  auto gomi = StageClip::create<KinokoGomiOchiru>();
  EXPECT_FALSE(gomi->mouseEnabled);
  // The rest frame is 2 here, not 1 as on the board piece.
  EXPECT_EQ(gomi->currentFrame(), 2);
  ASSERT_TRUE(gomi->kinoko);
  EXPECT_EQ(gomi->kinoko->currentFrame(), 1);
  step(*gomi, 4);
  EXPECT_EQ(gomi->currentFrame(), 2);
  EXPECT_EQ(gomi->kinoko->currentFrame(), 1) << "the fall waits for its owner";

  gomi->change();
  auto sprite = gomi->kinokoSprite();
  ASSERT_TRUE(sprite);
  // The flipbook sits two clips down, inside a clip that is also named "kinoko", so the outer
  // names alone do not lead to it.
  auto inner = gomi->kinoko->getChild<platform::Clip>("kinoko");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->getChild<MySprite>("kinoko"), sprite);
  sprite->gotoFrame(42);
  EXPECT_EQ(sprite->view()->bitmapData, sets().getKinoko(42));

  // The owner has to start both timelines, the outer from 3 and the inner from 2. The 40 steps are
  // more than the 26 the outer one needs to reach 29, so both are seen to stop at their ends and
  // not loop.
  gomi->gotoAndPlay(3);
  gomi->kinoko->gotoAndPlay(2);
  step(*gomi, 40);
  EXPECT_EQ(gomi->currentFrame(), 29);
  EXPECT_EQ(gomi->kinoko->currentFrame(), gomi->kinoko->totalFrames());
  EXPECT_FALSE(gomi->kinoko->isPlaying());

  gomi->_delete();
  gomi->_delete();
  EXPECT_EQ(gomi->kinoko, nullptr);
  EXPECT_EQ(gomi->numChildren(), 0);
}

TEST_F(KinokoTest, HoldersBuildTheirSetAndReleaseIt) {
  auto bookRank = StageClip::create<BookRankMC>();
  auto comboNum = StageClip::create<ComboNumMC>();
  auto kinokoRank = StageClip::create<KinokoRankMC>();
  auto newKinokoRank = StageClip::create<NewKinokoRankMC>();
  auto jisseki = StageClip::create<JissekiPicture>();
  auto portrait = StageClip::create<OrderCharaPicture>();
  const struct {
    FlipbookHolder* holder;
    // A reference to the holder's own member, so that it shows the flipbook once change() has made
    // it. A copy taken here would stay null.
    const std::shared_ptr<MySprite>& flipbook;
    int pictures;
  } cases[] = {
      {bookRank.get(), bookRank->rank, 10},     {comboNum.get(), comboNum->comboNum, 10},
      {kinokoRank.get(), kinokoRank->rank, 10}, {newKinokoRank.get(), newKinokoRank->rank, 10},
      {jisseki.get(), jisseki->picture, 36},    {portrait.get(), portrait->picture, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder->className());
    EXPECT_FALSE(c.holder->mouseEnabled);
    EXPECT_EQ(c.flipbook, nullptr);
    // Called through the common base, so one loop covers all six kinds of holder. Before it, none
    // of them has a flipbook.
    c.holder->change();
    const auto& sprite = c.flipbook;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->parent(), c.holder);
    EXPECT_EQ(sprite->totalFrames, c.pictures);
    EXPECT_EQ(sprite->currentFrame, 1);
    EXPECT_EQ(sprite->nextAutoCnt, 1);
    // Visits each picture, so a gap in a set fails with the number of the missing one.
    for (int n = 1; n <= c.pictures; ++n) {
      sprite->gotoFrame(n);
      ASSERT_TRUE(sprite->view()->bitmapData) << "picture " << n;
    }
  }

  // Every holder of a set shares its pictures.
  auto a = StageClip::create<BookRankMC>();
  auto b = StageClip::create<BookRankMC>();
  a->change();
  b->change();
  a->rank->gotoFrame(4);
  b->rank->gotoFrame(4);
  EXPECT_EQ(a->rank->view()->bitmapData, b->rank->view()->bitmapData);
  // Held on purpose: with the old flipbook alive, a different pointer proves that change() made a
  // new one, and the child count shows that the old one was taken off.
  auto old = a->rank;
  a->change();
  EXPECT_NE(a->rank, old);
  EXPECT_EQ(a->numChildren(), 1);
  a->_delete();
  a->_delete();
  EXPECT_EQ(a->rank, nullptr);
  EXPECT_EQ(a->numChildren(), 0);
}

}  // namespace
}  // namespace mellowcap
