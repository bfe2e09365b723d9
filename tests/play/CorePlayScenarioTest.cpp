#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/clips/ChildDisplay.h"
#include "game/clips/RankHyouji.h"
#include "game/figures/BookRankMC.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// A player's session on the virtual clock with real pointer input: spray until three equal
// mushrooms stand on the board, drag them together, watch the merge land and chain into a
// second one, leave the app and come back.
class CorePlayScenario {
 public:
  explicit CorePlayScenario(MainSceneRig& rig) : rig_(rig), player_(rig.app) {
    scene_ = rig.enter();
    s_ = scene_.get();
  }
  std::shared_ptr<MainScene> scene() const { return scene_; }
  MainScene& s() { return *s_; }

  int rank(int x, int y) const { return scene_->board().kinoko[y][x]->rank; }
  int countRank(int r) const {
    int n = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) n += rank(x, y) == r ? 1 : 0;
    }
    return n;
  }
  // The digit the rank label of a piece shows first.
  int labelDigit(int x, int y) const {
    auto label = scene_->board().kinoko[y][x]->rankHyouji();
    return label && label->rank1 && label->rank1->rank ? label->rank1->rank->currentFrame - 1 : -1;
  }

  void sprayOnce() {
    auto button = childClip(scene_->footer, "kirifukiButton");
    const platform::Point at = button->localToGlobal({0, 0});
    rig_.app.driver->press(at.x, at.y);
    rig_.frames(1);
    rig_.app.driver->release(at.x, at.y);
    rig_.frames(1);
  }

  void dragPiece(int x1, int y1, int x2, int y2) { player_.dragPiece(x1, y1, x2, y2); }
  void shoot(const char* name) { player_.shoot(name); }

 private:
  MainSceneRig& rig_;
  testing::Player player_;
  std::shared_ptr<MainScene> scene_;
  MainScene* s_ = nullptr;
};

TEST(CorePlayScenarioTest, SprayDragMergeChainThenLeaveAndComeBack) {
  char pattern[] = "/tmp/mellowcap-coreplay-XXXXXX";
  const std::string storage = mkdtemp(pattern);
  {
    MainSceneRig rig(storage);
    rig.putPastTutorials();
    platform::RandomSource::shared().reseed(7);
    CorePlayScenario play(rig);
    auto scene = play.scene();
    ASSERT_NE(scene, nullptr);
    MainScene& s = play.s();
    // A player past the tutorials with a best rank of 20, spawning rank 1, on the first book
    // rank's board: two rank-2 mushrooms in the middle row and mushrooms of other ranks on every
    // open tile but three.
    s.tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    s.board().kinokoMaxRank = 20;
    scene->board().pageNo = 1;
    auto put = [&](int x, int y, int r) { MainSceneRig::putPiece(*scene, x, y, r); };
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) put(x, y, 0);
    }
    put(4, 3, 2);
    put(5, 3, 2);
    int other = 10;
    for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {2, 4}, {4, 4}}) put(x, y, other++);
    ASSERT_EQ(scene->board().getMapAki(), 3);
    rig.frames(2);

    for (int i = 0; i < 10 && play.countRank(1) < 3; ++i) play.sprayOnce();
    ASSERT_EQ(play.countRank(1), 3);
    EXPECT_EQ(scene->sprayer().kirifuki, MainScene::KIRIFUKI_MAX - 3);
    ASSERT_EQ(play.rank(2, 3), 1);
    ASSERT_EQ(play.rank(3, 4), 1);
    ASSERT_EQ(play.rank(5, 4), 1);

    // The lone one is dropped on the mushroom between the other two: they swap, and the three
    // rank-1 mushrooms merge there.
    play.dragPiece(5, 4, 3, 3);
    EXPECT_EQ(play.rank(5, 4), 14);  // the mushroom that stood there slides over
    // The last drop started the merge: the centre has risen and the two others fly in.
    ASSERT_TRUE(s.merge().kinokoMergeFlg[1]);
    EXPECT_EQ(play.rank(3, 3), 2);
    rig.frames(3);
    play.shoot("core-play-merge-in-flight.png");

    // The centre's label still shows the dropped rank until the merge lands; the landing
    // chains at once into the two rank-2 pieces.
    EXPECT_EQ(play.labelDigit(3, 3), 1);
    bool sawChain = false;
    for (int i = 0; i < 80 && s.merge().kinokoMergeFlg[1]; ++i) {
      rig.frames(1);
      if (!sawChain && play.rank(3, 3) == 3) {
        sawChain = true;
        rig.frames(3);
        play.shoot("core-play-chain.png");
      }
    }
    EXPECT_TRUE(sawChain);
    EXPECT_FALSE(s.merge().kinokoMergeFlg[1]);
    EXPECT_EQ(play.rank(3, 3), 3);
    EXPECT_EQ(play.labelDigit(3, 3), 3);
    EXPECT_EQ(play.countRank(1), 0);
    EXPECT_EQ(play.countRank(2), 1);  // the chain's combo-bonus piece
    EXPECT_EQ(scene->achievements().kinokoMergeJisseki, 2);
    EXPECT_GE(scene->achievements().comboMaxJisseki, 2);
    play.shoot("core-play-after-chain.png");

    // The player leaves: the suspension saves the board.
    rig.app.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  }
  {
    MainSceneRig rig(storage);
    CorePlayScenario play(rig);
    ASSERT_NE(play.scene(), nullptr);
    EXPECT_EQ(play.rank(3, 3), 3);
    EXPECT_TRUE(play.scene()->board().kinoko[3][3]->visible);
    EXPECT_EQ(play.countRank(2), 1);
    EXPECT_EQ(play.scene()->sprayer().kirifuki, MainScene::KIRIFUKI_MAX - 3);
    EXPECT_EQ(play.scene()->achievements().kinokoMergeJisseki, 2);
  }
  std::filesystem::remove_all(storage);
}

}  // namespace
}  // namespace mellowcap
