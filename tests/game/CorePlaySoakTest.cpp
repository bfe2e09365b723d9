#include "app/Tutility.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

using CorePlaySoakTest = CorePlayTest;

// A restless player: random presses, drags and releases over the board and sprays, for two
// minutes of play. No tile may stay in the state of a merge group that has ended, no rank may
// leave 0..200, and once every group has ended the combo count is back to 0.
TEST_F(CorePlaySoakTest, RandomPlayKeepsTheMergeStateConsistent) {
  platform::RandomSource::shared().reseed(99);
  scene->board().pageNo = 3;
  auto rnd = [](int lo, int hi) { return Tutility::getRandom(lo, hi); };
  for (int frame = 0; frame < 24 * 120; ++frame) {
    switch (rnd(0, 9)) {
      case 0:
        s->onKirifukiButtonDownFlg = 1;
        s->onKirifukiButtonUpFlg = 1;
        break;
      case 1: {
        const int x = rnd(1, 5), y = rnd(1, 5);
        s->onButtonFlg = MainScene::BUTTON_KINOKO;
        s->onButtonNo = MainScene::tileKey(x, y);
        s->onButtonDownFlg = 1;
        s->catchX = fingerX(x, y);
        s->catchY = fingerY(x, y);
        break;
      }
      case 2:
      case 3: {
        const int x = rnd(1, 5), y = rnd(1, 5);
        s->onButtonDownFlg = 2;
        s->catchX = fingerX(x, y) + rnd(-30, 30);
        s->catchY = fingerY(x, y) + rnd(-30, 30);
        break;
      }
      case 4:
        s->onButtonUpFlg = rnd(1, 2);
        break;
      default:
        break;
    }
    if (scene->sprayer().kirifuki == 0) scene->sprayer().kirifuki = 5;
    loop();
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) {
        ASSERT_GE(rank(x, y), 0);
        ASSERT_LE(rank(x, y), MainScene::KINOKO_MAX);
        const int ev = state(x, y);
        if (ev != 0) {
          ASSERT_TRUE(s->merge().kinokoMergeFlg[MainScene::mergeGroupOf(ev)]) << frame << " " << x << "," << y;
        }
      }
    }
    if (!anyGroupOn()) {
      ASSERT_EQ(s->merge().comboNumTotal, 0) << frame;
    }
  }
  EXPECT_GT(scene->achievements().kinokoMergeJisseki, 0);
}

}  // namespace
}  // namespace mellowcap
