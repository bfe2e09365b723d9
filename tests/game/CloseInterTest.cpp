/*
 * Checks when a closing popup asks for an ad, with a scripted ad hub in place of the rig's own ad
 * manager. Each row of one table sets the hub, the clock, the fever and the best rank, and then
 * puts the same question to the popups for three closing moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/shell/HeadlessDriver.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;
using Moment = PopupPolling::CloseMoment;

class CloseInterTest : public CorePlayTest {
 protected:
  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
};

TEST_F(CloseInterTest, EachMomentAgainstEachCondition) {
  rig.app.main->adManager = hub;
  struct Case {
    const char* what;
    int secondsSinceLast;
    int feverEvent;
    int bestRank;
    bool storeReview;
    bool newKinoko;
    bool feverResult;
  };
  const std::vector<Case> cases = {
      {"all met", 30, 0, 3, false, true, true},
      {"under 30 s", 29, 0, 3, false, false, false},
      {"in a fever", 30, 8, 3, false, false, true},
      {"best rank 2", 30, 0, 2, false, false, false},
      {"store review", 30, 0, 3, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hub->setSinsaMode(c.storeReview);
    hub->resetInterAdCondition();
    // The wait follows the reset, so the time since the last ad is just this row's: with the other
    // conditions met, 30 s lets all three moments through and 29 s none.
    rig.app.driver->waitMs(c.secondsSinceLast * 1000LL);
    s->fever().feverEvent = c.feverEvent;
    s->board().kinokoMaxRank = c.bestRank;
    EXPECT_EQ(s->popups().wantsInterAtClose(Moment::NewKinoko), c.newKinoko);
    // The book's rank-up holds to the new kind's conditions.
    EXPECT_EQ(s->popups().wantsInterAtClose(Moment::BookRankUp), c.newKinoko);
    EXPECT_EQ(s->popups().wantsInterAtClose(Moment::FeverResult), c.feverResult);
  }
  s->fever().feverEvent = 0;
}

}  // namespace
}  // namespace mellowcap
