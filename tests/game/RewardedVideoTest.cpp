/*
 * Puts a minimal rewarded-video offer into a scene and checks what becomes of the reward, the
 * video button and the failure notice. A press asks the hub for a video; if one is ready it is
 * recorded as played, otherwise the notice opens. The answer arrives when the test sends it
 * through the hub, so a test can act between start and answer, send a second answer, or release
 * the offer first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/RewardedVideoPopup.h"
#include "platform/display/Clip.h"
#include "tests/game/CorePlayFixture.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// The least offer: a panel with a video button, and a reward the test can read.
class TestOffer : public RewardedVideoPopup {
 public:
  TestOffer() {
    pop = std::make_shared<platform::Clip>();
    button = std::make_shared<platform::Clip>();
    pop->addChild(button);
    addChild(pop);
  }
  void _start(MainScene* scene) {
    openPopup(scene);
    setVideoReward();
  }
  void _loop() { countVideoRefresh(); }
  std::shared_ptr<platform::DisplayObject> videoButton() const override { return button; }

  std::shared_ptr<platform::Clip> button;
  // Stands for the lasting state of the reward. The base class reads it through rewardTaken, and
  // it keeps the button deaf at later refreshes.
  bool taken = false;
  int grants = 0;

 protected:
  bool rewardTaken() const override { return taken; }
  // Counts the calls as well as setting the flag, since a flag alone would hide a reward granted
  // twice.
  void grantReward() override {
    ++grants;
    taken = true;
  }
};

class RewardedVideoTest : public CorePlayTest {
 protected:
  // The base setup comes first because it provides the rig and the scene used here. The offer
  // takes the index of the cover layer, which pushes the cover one up and leaves the offer beneath
  // it.
  void SetUp() override {
    CorePlayTest::SetUp();
    rig.app.main->adManager = hub;
    offer = std::make_shared<TestOffer>();
    s->addChildAt(offer, s->getChildIndex(s->layerPopDummy.get()));
    offer->_start(s);
  }
  bool buttonLive() const { return offer->button->mouseEnabled; }
  // Calls the step directly instead of tapping, so a case can start a video even when the case
  // before has left the button deaf.
  void pressVideo() { s->popups().videoOfferStep(*offer, "TestPlacement", s->layerPopDummy); }

  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
  std::shared_ptr<TestOffer> offer;
};

TEST_F(RewardedVideoTest, EachResultOfAStartedVideo) {
  struct Case {
    const char* result;
    int grants;
    bool notice;
  };
  // A cancel is the player's own choice and brings neither reward nor notice. A result the game
  // does not know, such as "shrug", is treated as a failure.
  const std::vector<Case> cases = {
      {"finished", 1, false}, {"canceled", 0, false}, {"failed", 0, true}, {"timeout", 0, true}, {"shrug", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // One offer and one hub serve all five cases, so what the last case left is cleared first.
    offer->grants = 0;
    offer->taken = false;
    offer->isPlayed = false;
    hub->rewardedReady = true;
    hub->rewardedPlays.clear();
    // The notice of a failed case would still be open, and the check right after the next press
    // expects none.
    if (s->popups().dougaMissPop) MainScene::releaseClip(s->popups().dougaMissPop);

    pressVideo();
    ASSERT_EQ(hub->rewardedPlays, std::vector<std::string>{"TestPlacement"});
    EXPECT_TRUE(offer->isPlayed);
    EXPECT_FALSE(buttonLive());
    EXPECT_EQ(s->popups().dougaMissPop, nullptr);

    hub->rewardedAnswer(c.result);
    EXPECT_EQ(offer->grants, c.grants);
    EXPECT_EQ(s->popups().dougaMissPop != nullptr, c.notice);
    // A granted reward leaves the button deaf even with another video ready.
    if (c.grants) {
      EXPECT_FALSE(buttonLive());
    }

    // A second answer to the same video changes nothing.
    const auto notice = s->popups().dougaMissPop;
    // Sent after a failure too, where a late "finished" must not turn into a reward. The pointer
    // comparison also shows that no new notice replaced the first.
    hub->rewardedAnswer("finished");
    EXPECT_EQ(offer->grants, c.grants);
    EXPECT_EQ(s->popups().dougaMissPop, notice);
  }
}

TEST_F(RewardedVideoTest, NoVideoReadyOpensTheFailureNoticeAndPlaysNothing) {
  hub->rewardedReady = false;
  pressVideo();
  EXPECT_TRUE(hub->rewardedPlays.empty());
  EXPECT_FALSE(offer->isPlayed);
  ASSERT_NE(s->popups().dougaMissPop, nullptr);
  EXPECT_EQ(s->popups().dougaMissPop->stat, 1);
  EXPECT_LT(s->getChildIndex(s->popups().dougaMissPop.get()), s->getChildIndex(s->layerPopDummy.get()));
}

TEST_F(RewardedVideoTest, AnAnswerAfterTheOfferIsReleasedDoesNothing) {
  hub->rewardedReady = true;
  pressVideo();
  // The fixture still holds the offer, so the object itself lives on; it is the call to _delete
  // that has to cut it off from the answers.
  offer->_delete();
  hub->rewardedAnswer("finished");
  hub->rewardedAnswer("failed");
  EXPECT_EQ(offer->grants, 0);
  EXPECT_EQ(s->popups().dougaMissPop, nullptr);
}

TEST_F(RewardedVideoTest, TheVideoButtonIsRefreshedOnceASecond) {
  hub->rewardedReady = true;
  pressVideo();  // deaf while the video plays
  ASSERT_FALSE(buttonLive());
  hub->rewardedAnswer("canceled");
  // One call short of a second: the loop starts at 1 and makes fps - 1 calls. The call after it
  // completes the second and wakes the button.
  for (int i = 1; i < rig.app.main->fps; ++i) offer->_loop();
  EXPECT_FALSE(buttonLive());
  offer->_loop();
  EXPECT_TRUE(buttonLive());

  // No video ready: the button keeps what it had.
  hub->rewardedReady = false;
  for (int i = 0; i < rig.app.main->fps; ++i) offer->_loop();
  EXPECT_TRUE(buttonLive());

  // The reward taken: deaf at the next refresh.
  hub->rewardedReady = true;
  // A video is ready again, so the button would stay live if the taken reward did not come first.
  offer->taken = true;
  for (int i = 0; i < rig.app.main->fps; ++i) offer->_loop();
  EXPECT_FALSE(buttonLive());
}

}  // namespace
}  // namespace mellowcap
