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

TEST_F(ArrivalStepTest, TheIdleBonusIsDueOncePerEntryFromTheTitleWithNothingInItsWay) {
  flags().setTitleSceneToMainScene(1);
  tick();
  ASSERT_TRUE(s->isGameTimeRunning());
  EXPECT_TRUE(s->popups().arrivalIdleBonusDue());
  struct Case {
    const char* what;
    std::function<void()> set, reset;
  };
  const Case cases[] = {
      {"not from the title", [&] { flags().setTitleSceneToMainScene(0); }, [&] { flags().setTitleSceneToMainScene(1); }},
      {"opening not played", [&] { s->tutorialEvent &= ~MainScene::TUTORIAL_OPENING; },
       [&] { s->tutorialEvent |= MainScene::TUTORIAL_OPENING; }},
      {"replay pending", [&] { flags().setPlayOpening(1); }, [&] { flags().setPlayOpening(0); }},
      {"fever notice open", [&] { s->popups().openFeverKaihouPop(); }, [&] { MainScene::releaseClip(s->popups().feverKaihouPop); }},
      {"game time stands", [&] { s->popups().openPopup(s->popups().kinoko200Pop, "", s->layerPopDummy, [&](Kinoko200Pop& n) { n._start(s); }); },
       [&] { MainScene::releaseClip(s->popups().kinoko200Pop); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    tick();
    EXPECT_FALSE(s->popups().arrivalIdleBonusDue());
    c.reset();
    tick();
    EXPECT_TRUE(s->popups().arrivalIdleBonusDue());
  }
}

TEST_F(ArrivalStepTest, TheSecondOpeningIsDueFromNinetyNineRanksWithTheSpawnWindowClosed) {
  s->opening2Flg = 0;
  s->board().pageNoMax = 98;
  tick();
  EXPECT_FALSE(s->popups().arrivalSecondOpeningDue());
  s->board().pageNoMax = 99;
  tick();
  EXPECT_TRUE(s->popups().arrivalSecondOpeningDue());
  s->popups().openKinokoSyutsugenPop();
  tick();
  EXPECT_FALSE(s->popups().arrivalSecondOpeningDue());
  MainScene::releaseClip(s->popups().kinokoSyutsugenPop);
  s->opening2Flg = 1;
  tick();
  EXPECT_FALSE(s->popups().arrivalSecondOpeningDue());
}

}  // namespace
}  // namespace mellowcap
