// Players coming back to saved games of 10 and 99 unlocked levels, from the title: the review
// question and its answers, and at 99 levels the chapter-two notice; a second start asks
// nothing again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/Opening2Pop.h"
#include "game/popups/ReviewPop1.h"
#include "game/popups/ReviewPop2.h"
#include "game/popups/ReviewPop3.h"
#include "platform/io/BrowserOpener.h"
#include "services/BaseClass.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;
using testing::AppRig;
using testing::Player;

// A saved game past every tutorial at `levels` unlocked levels, the chapter-two notice not seen
// and no review asked for yet.
void savedGameAt(Player& p, int levels) {
  p.handMadeSave([levels](MainScene& game) {
    game.tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    game.board().pageNoMax = levels;
    game.board().pageNo = levels;
    game.board().kinokoMaxRank = levels;
  });
}

class ReviewChainScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mellowcap-review-XXXXXX";
    storage_ = mkdtemp(pattern);
    platform::BrowserOpener::current().reset();
  }
  void TearDown() override { fs::remove_all(storage_); }

  // The second start of the same player: no question and no notice come back.
  void startAgainAndSeeNothingAsked() {
    AppRig rig(platform::DeviceProfile::desktop(), storage_);
    Player p(rig);
    p.launch();
    auto scene = p.startFromTitle();
    ASSERT_TRUE(scene);
    p.frames(48);
    EXPECT_EQ(BaseClass::getFromDB("review", Value(0)).toInt(), 1);
    EXPECT_FALSE(scene->popups().reviewPop1);
    EXPECT_FALSE(scene->tutorials().opening2Pop);
    EXPECT_TRUE(scene->isGameTimeRunning());
  }

  std::string storage_;
};

TEST_F(ReviewChainScenario, TenLevelsAskForAReviewAndANoIsThanked) {
  {
    AppRig rig(platform::DeviceProfile::desktop(), storage_);
    Player p(rig);
    p.launch();
    savedGameAt(p, 10);
    auto scene = p.startFromTitle();
    ASSERT_TRUE(scene);
    auto& pops = scene->popups();
    // The question stands as the cover lifts; asked is asked from now on.
    ASSERT_TRUE(pops.reviewPop1);
    EXPECT_EQ(BaseClass::getFromDB("review", Value(0)).toInt(), 1);
    ASSERT_TRUE(p.until([&] { return pops.reviewPop1->currentFrame() == ReviewPop1::SHOWN_FRAME; }));
    p.shoot("review-1-question.png");
    ASSERT_TRUE(p.tapOn(child(pops.reviewPop1->pop, "reviewButton1")));
    ASSERT_TRUE(pops.reviewPop2);
    ASSERT_TRUE(p.until([&] { return pops.reviewPop2->currentFrame() == ReviewPop2::SHOWN_FRAME; }));
    p.shoot("review-2-invitation.png");
    // The question beneath takes no taps while the invitation stands.
    p.tapOn(child(pops.reviewPop1->pop, "reviewButton2"));
    EXPECT_FALSE(pops.reviewPop3);
    ASSERT_TRUE(p.tapOn(child(pops.reviewPop2->pop, "noButton")));
    EXPECT_TRUE(platform::BrowserOpener::current().requests().empty());
    ASSERT_TRUE(pops.reviewPop3);
    ASSERT_TRUE(p.until([&] { return !pops.reviewPop1 && !pops.reviewPop2; }));
    ASSERT_TRUE(p.until([&] { return pops.reviewPop3->currentFrame() == ReviewPop3::SHOWN_FRAME; }));
    p.shoot("review-3-thanks.png");
    ASSERT_TRUE(p.tapOn(child(pops.reviewPop3->pop, "closeButton")));
    ASSERT_TRUE(p.until([&] { return !pops.reviewPop3; }, 40));
    // Ten levels are far from the second chapter.
    p.frames(24);
    EXPECT_FALSE(scene->tutorials().opening2Pop);
    EXPECT_EQ(scene->tutorials().opening2Flg, 0);
    EXPECT_TRUE(scene->isGameTimeRunning());
  }
  startAgainAndSeeNothingAsked();
}

TEST_F(ReviewChainScenario, NinetyNineLevelsAskForAReviewThenShowTheSecondChapterOnce) {
  {
    AppRig rig(platform::DeviceProfile::desktop(), storage_);
    Player p(rig);
    p.launch();
    savedGameAt(p, 99);
    auto scene = p.startFromTitle();
    ASSERT_TRUE(scene);
    auto& pops = scene->popups();
    auto& tutorials = scene->tutorials();
    // The question stands as the cover lifts, and the chapter-two notice comes over it, once.
    ASSERT_TRUE(pops.reviewPop1);
    ASSERT_TRUE(p.until([&] { return tutorials.opening2Pop != nullptr; }, 60));
    EXPECT_EQ(tutorials.opening2Flg, 1);
    ASSERT_TRUE(p.until([&] { return tutorials.opening2Pop->currentFrame() == Opening2Pop::SHOWN_FRAME; }, 40));
    p.shoot("chapter-two.png");
    // The question beneath takes no tap through the notice.
    p.tapOn(child(pops.reviewPop1->pop, "reviewButton2"));
    EXPECT_FALSE(pops.reviewPop3);
    ASSERT_TRUE(p.tapOn(child(tutorials.opening2Pop->pop, "closeButton")));
    ASSERT_TRUE(p.until([&] { return !tutorials.opening2Pop; }, 40));

    // Then the question: the middle answer goes straight to the thank-you, no store page.
    ASSERT_TRUE(pops.reviewPop1);
    EXPECT_EQ(pops.reviewPop1->currentFrame(), ReviewPop1::SHOWN_FRAME);
    ASSERT_TRUE(p.tapOn(child(pops.reviewPop1->pop, "reviewButton2")));
    EXPECT_FALSE(pops.reviewPop2);
    ASSERT_TRUE(pops.reviewPop3);
    ASSERT_TRUE(p.until([&] { return !pops.reviewPop1; }, 40));
    ASSERT_TRUE(p.until([&] { return pops.reviewPop3->currentFrame() == ReviewPop3::SHOWN_FRAME; }));
    ASSERT_TRUE(p.tapOn(child(pops.reviewPop3->pop, "closeButton")));
    ASSERT_TRUE(p.until([&] { return !pops.reviewPop3; }, 40));
    EXPECT_TRUE(platform::BrowserOpener::current().requests().empty());
    p.frames(48);
    EXPECT_FALSE(tutorials.opening2Pop);
    EXPECT_TRUE(scene->isGameTimeRunning());
    rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  }
  startAgainAndSeeNothingAsked();
}

}  // namespace
}  // namespace mellowcap
