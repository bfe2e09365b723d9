#include "app/MyUtil.h"
#include "game/clips/BookJouka.h"
#include "game/clips/ChildDisplay.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// The book's experience seen over whole frames: the loop and the clips' timelines both run.
class BookExpTest : public CorePlayTest {
 protected:
  BookExpTest() { holdSpawns = false; }
  int busy() const {
    int n = 0;
    for (int i = 1; i <= MainScene::BOOK_JOUKA_MAX; ++i) n += s->book().bookJoukaEvent[i] != 0 ? 1 : 0;
    return n;
  }
  // Three of a rank in the top row merged, run until the merge and every particle are done.
  void mergeStepAndSettle() {
    board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
    for (int i = 0; i < 400 && (anyGroupOn() || busy() > 0); ++i) {
      s->board().kinokoSyutsugenTime = 0;  // no spawns in between
      tick();
    }
    ASSERT_FALSE(anyGroupOn());
    ASSERT_EQ(busy(), 0);
  }
  double meterScale() const { return scene->header->getChildByName("meter")->scaleX; }
};

TEST_F(BookExpTest, EveryMergeStepFillsTheMeterByOnePointAndThePoolComesBack) {
  ASSERT_EQ(scene->book().bookRank, 1);
  ASSERT_EQ(scene->book().nextExp, 20);
  // Twelve steps take five particles each: the pool of 30 is reused, never remade.
  const auto pool = scene->book().bookJouka;
  for (int step = 1; step <= 12; ++step) {
    SCOPED_TRACE(step);
    mergeStepAndSettle();
    EXPECT_EQ(scene->book().exp, step);
    EXPECT_DOUBLE_EQ(meterScale(), step / 20.0);
    for (int i = 1; i <= MainScene::BOOK_JOUKA_MAX; ++i) EXPECT_FALSE(scene->book().bookJouka[i]->visible) << i;
  }
  EXPECT_EQ(scene->book().bookJouka, pool);
}

TEST_F(BookExpTest, ParticlesLeaveInTurnAndLandOnTheMeter) {
  board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  for (int i = 0; i < 60 && busy() == 0; ++i) tick();
  ASSERT_EQ(busy(), 5);
  tick();  // set up and shown
  const platform::Point meter = MyUtil::getGlobalPoint(*scene->header->getChildByName("meter"));
  std::array<int, 6> arrivedAt{};
  for (int frame = 1; frame <= 120; ++frame) {
    tick();
    for (int i = 1; i <= 5; ++i) {
      if (arrivedAt[i] == 0 && s->book().bookJoukaEvent[i] >= 3) {
        arrivedAt[i] = frame;
        EXPECT_NEAR(scene->book().bookJouka[i]->y, meter.y, 1) << i;
        EXPECT_GE(scene->book().bookJouka[i]->x, meter.x - 1) << i;
        EXPECT_LE(scene->book().bookJouka[i]->x, meter.x + 182 + 1) << i;
      }
    }
  }
  for (int i = 1; i <= 5; ++i) ASSERT_GT(arrivedAt[i], 0) << i;
  // Places 0, 1, 3, 4, 2 by the order taken: each place starts two frames after the last.
  const int haichi[6] = {0, 0, 1, 3, 4, 2};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(scene->book().bookJouka[i]->haichi, haichi[i]) << i;
  EXPECT_LT(arrivedAt[1], arrivedAt[4]);
  EXPECT_EQ(scene->book().exp, 1);
  EXPECT_EQ(busy(), 0);
}

// How many particles are free, how many of them fly and what the step gains.
struct FreeParticles {
  int free, flying, gain;
};

class BookParticleTest : public BookExpTest, public ::testing::WithParamInterface<FreeParticles> {};

TEST_P(BookParticleTest, TheSecondFreeParticleCarriesThePoint) {
  const FreeParticles& c = GetParam();
  // The rest stay busy: held in their last state behind a pending new-kind show's end.
  for (int i = c.free + 1; i <= MainScene::BOOK_JOUKA_MAX; ++i) s->book().bookJoukaEvent[i] = 99;
  const int before = scene->book().exp;
  board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  int most = 0;
  for (int f = 0; f < 300; ++f) {
    s->board().kinokoSyutsugenTime = 0;
    tick();
    int n = 0;
    for (int i = 1; i <= c.free; ++i) n += s->book().bookJoukaEvent[i] != 0 ? 1 : 0;
    most = std::max(most, n);
  }
  EXPECT_EQ(most, c.flying);
  EXPECT_EQ(scene->book().exp - before, c.gain);
  for (int i = 1; i <= c.free; ++i) EXPECT_EQ(s->book().bookJoukaEvent[i], 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Pools, BookParticleTest,
                         ::testing::Values(FreeParticles{0, 0, 0}, FreeParticles{1, 1, 0}, FreeParticles{2, 2, 1},
                                           FreeParticles{30, 5, 1}),
                         [](const ::testing::TestParamInfo<FreeParticles>& info) {
                           return "free" + std::to_string(info.param.free);
                         });

TEST_F(BookExpTest, TheLastBookRankMakesNoParticles) {
  scene->book().bookRank = MainScene::BOOK_RANK_MAX;
  scene->book().exp = 0;
  board({{4, 4, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
  for (int f = 0; f < 100; ++f) {
    tick();
    ASSERT_EQ(busy(), 0);
  }
  EXPECT_EQ(scene->book().exp, 0);
}

}  // namespace
}  // namespace mellowcap
