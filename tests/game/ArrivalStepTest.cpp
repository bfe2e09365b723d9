/*
 * Checks when the popups report the second opening as due: pageNoMax has reached 99, opening2Flg
 * is 0 and the spawn window is not open. The test changes these values on the live scene and ticks
 * before each reading.
 */
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "app/Main.h"
#include "app/Pro.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "game/popups/FeverKaihouPop.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// The arrival step's tests over a scene whose loop runs frame by frame.
class ArrivalStepTest : public CorePlayTest {
 protected:
  Pro& flags() { return *rig.app.main->pro; }
};

TEST_F(ArrivalStepTest, TheSecondOpeningIsDueFromNinetyNineRanksWithTheSpawnWindowClosed) {
  s->tutorials().opening2Flg = 0;
  s->board().pageNoMax = 98;
  tick();
  EXPECT_FALSE(s->popups().arrivalSecondOpeningDue());
  s->board().pageNoMax = 99;
  tick();
  EXPECT_TRUE(s->popups().arrivalSecondOpeningDue());
  s->popups().openKinokoSyutsugenPop();
  tick();
  EXPECT_FALSE(s->popups().arrivalSecondOpeningDue());
  // With the window gone again, the flag is left as the reason for the last false.
  MainScene::releaseClip(s->popups().kinokoSyutsugenPop);
  s->tutorials().opening2Flg = 1;
  tick();
  EXPECT_FALSE(s->popups().arrivalSecondOpeningDue());
}

}  // namespace
}  // namespace mellowcap
