/*
 * Enters a scene with a prepared save and follows the review question through its three popups:
 * question, invitation and thanks. The game is entered twice, because the save is written on the
 * scene of the first entry and the decision to ask falls in the second. The stored "review" key
 * links the entries: 0 lets the question come, 1 holds it back, and asking sets it. Presses go
 * through the driver at the place where a button is drawn, after the popup has reached its shown
 * frame. The count of page requests tells the answers apart, since just one path opens a browser
 * page.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Main.h"
#include "game/clips/CharaHa.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/popups/ReviewPop1.h"
#include "game/popups/ReviewPop2.h"
#include "game/popups/ReviewPop3.h"
#include "platform/io/BrowserOpener.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "store/Value.h"
#include "tests/support/MainSceneRig.h"
#include "tests/support/ScriptedAdHub.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// The tests loop over several cases with one rig and one hub, so whatever a case leaves in the
// store, the hub or the scene is still there when the next case starts.
class ReviewPromptTest : public ::testing::Test {
 protected:
  // A saved game at `unlocked` spawn levels, entered again as the Start button enters it.
  std::shared_ptr<MainScene> enterAt(int unlocked, const std::function<void()>& before = [] {}) {
    // This entry exists to provide a scene whose board and tutorial state can be written. With the
    // tutorial at its end and the levels in place, the second entry meets a game that is well
    // under way.
    auto first = rig.enter();
    first->board().pageNoMax = unlocked;
    first->board().pageNo = unlocked;
    first->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
    // Not asked yet, unless the case says otherwise (the entry above may have asked).
    BaseClass::setForDB("review", Value(0), true);
    // Runs after the key is reset and before the second entry. Called earlier, a key stored by the
    // case would be overwritten with 0; called later, the entry would already have decided.
    before();
    return rig.enter();
  }
  // A key that is absent reads as 0, the same as a question not asked yet.
  int reviewKey() const { return BaseClass::getFromDB("review", Value(0)).toInt(); }
  // Presses the middle of the object in stage coordinates: a box at x 100 with width 40 is pressed
  // at x 120. A null object fails the test but returns from this helper alone, so the caller runs
  // on. The frame at the end gives the game its turn to act on the press.
  void tapOn(const std::shared_ptr<platform::DisplayObject>& object) {
    ASSERT_TRUE(object);
    const auto box = object->getBounds(nullptr);
    rig.app.driver->press(box.x + box.width / 2, box.y + box.height / 2);
    rig.app.driver->release(box.x + box.width / 2, box.y + box.height / 2);
    rig.frames(1);
  }
  // The condition is tested before each frame, so one that already holds costs no frames. The last
  // test comes after the limit, so a change in the 60th frame still counts.
  template <class F>
  bool framesUntil(F done, int limit = 60) {
    for (int i = 0; i < limit && !done(); ++i) rig.frames(1);
    return done();
  }
  // Frames until the popup in `field` stands at its shown frame.
  template <class T>
  bool shown(const std::shared_ptr<T>& popup) {
    // A popup that was not opened gives false at once, without running frames.
    return popup && framesUntil([&] { return popup->currentFrame() == T::SHOWN_FRAME; });
  }
  // The opener is shared and its list keeps growing, so tests take this count beforehand and
  // compare the difference.
  size_t pagesOpened() const { return platform::BrowserOpener::current().requests().size(); }

  MainSceneRig rig;
  std::shared_ptr<testing::ScriptedAdHub> hub = std::make_shared<testing::ScriptedAdHub>();
};

TEST_F(ReviewPromptTest, AskedOnceFromTenLevelsOutsideStoreReviewAndRecordedAtOnce) {
  struct Case {
    int unlocked;
    bool storeReview;
    int stored;  // the key before the entry (-1: a text that is no number)
    bool asked;
  };
  // Ten levels is the threshold: 9 stays silent and 10 asks. At ten levels, store review mode or a
  // stored 1 holds the question back. The text "yes" in place of a number counts as not asked.
  const Case cases[] = {{9, false, 0, false}, {10, false, 0, true}, {150, false, 0, true},
                        {10, true, 0, false}, {10, false, 1, false}, {10, false, -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.unlocked << " " << c.storeReview << " " << c.stored);
    // The hub and its mode have to be in place before the second entry, which is the one whose
    // decision is checked.
    auto scene = enterAt(c.unlocked, [&] {
      rig.app.main->adManager = hub;
      hub->setSinsaMode(c.storeReview);
      BaseClass::setForDB("review", c.stored < 0 ? Value(std::string("yes")) : Value(c.stored), true);
    });
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->popups().reviewPop1 != nullptr, c.asked);
    if (c.asked) {
      // Under the cover the question is already up, and the key is in the store file.
      EXPECT_EQ(scene->popups().reviewPop1->stat, 1);
      EXPECT_EQ(reviewKey(), 1);
      EXPECT_LT(scene->getChildIndex(scene->popups().reviewPop1.get()), scene->getChildIndex(scene->layerPopDummy.get()));
    } else {
      // An entry that does not ask leaves the key alone. A 0 stays 0, so a later entry can still
      // put the question.
      EXPECT_EQ(reviewKey(), c.stored < 0 ? 0 : c.stored);
    }
    // The next case makes its first entry before its own setup runs, and that entry would
    // otherwise meet this case's mode and key.
    hub->setSinsaMode(false);
    BaseClass::setForDB("review", Value(0), true);
  }
  // Once asked, a later entry does not ask again.
  auto again = enterAt(10, [] { BaseClass::setForDB("review", Value(1), true); });
  // Ten levels with store review mode off would bring the question, as the second case shows, so
  // its absence here comes from the stored 1.
  EXPECT_EQ(again->popups().reviewPop1, nullptr);
}

// Both answers close the two popups and lead to the same thanks; they differ by the one page that
// "yes" opens.
TEST_F(ReviewPromptTest, FirstAnswerThenYesOrNoClosesBothAndThanks) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    auto scene = enterAt(10);
    auto& p = scene->popups();
    // A copy of the pointer keeps the popup readable after the scene clears its field. The same
    // goes for the invitation and the thanks below.
    auto question = p.reviewPop1;
    ASSERT_TRUE(shown(question));
    const size_t before = pagesOpened();
    tapOn(child(question->pop, "reviewButton1"));
    auto ask = p.reviewPop2;
    ASSERT_NE(ask, nullptr);
    EXPECT_GT(scene->getChildIndex(ask.get()), scene->getChildIndex(question.get()));
    // The question stays, deaf, beneath the invitation.
    EXPECT_FALSE(question->pop->mouseEnabled);
    EXPECT_EQ(question->stat, 1);
    auto holder = ask->pop->getChild<Chara>("chara");
    ASSERT_TRUE(holder && holder->charaMC());
    ASSERT_TRUE(shown(ask));
    tapOn(child(ask->pop, yes ? "yesButton" : "noButton"));
    // The tap has already run a frame, so a popup may have moved past its closing frame, hence "at
    // least" and not "equal".
    EXPECT_GE(question->currentFrame(), ReviewPop1::CLOSE_FRAME);
    EXPECT_GE(ask->currentFrame(), ReviewPop2::CLOSE_FRAME);
    ASSERT_NE(p.reviewPop3, nullptr);
    EXPECT_EQ(pagesOpened(), before + (yes ? 1u : 0u));
    if (yes) {
      // A search backwards from position 0 can match at the start alone, so this is a test for the
      // prefix.
      EXPECT_EQ(platform::BrowserOpener::current().requests().back().rfind("https://", 0), 0u);
    }
    // The fields empty when the closing animations have run out, while the thanks stays open.
    ASSERT_TRUE(framesUntil([&] { return !p.reviewPop1 && !p.reviewPop2; }));
    auto thanks = p.reviewPop3;
    ASSERT_TRUE(shown(thanks));
    tapOn(child(thanks->pop, "closeButton"));
    ASSERT_TRUE(framesUntil([&] { return !p.reviewPop3; }));
    EXPECT_EQ(pagesOpened(), before + (yes ? 1u : 0u));
  }
}

// The entry resets the key on each round, so the second answer gets its question too.
TEST_F(ReviewPromptTest, SecondAndThirdAnswersGoStraightToTheThanks) {
  for (const char* answer : {"reviewButton2", "reviewButton3"}) {
    SCOPED_TRACE(answer);
    auto scene = enterAt(12);
    auto& p = scene->popups();
    ASSERT_TRUE(shown(p.reviewPop1));
    const size_t before = pagesOpened();
    tapOn(child(p.reviewPop1->pop, answer));
    EXPECT_EQ(p.reviewPop2, nullptr);
    ASSERT_NE(p.reviewPop3, nullptr);
    EXPECT_GE(p.reviewPop1->currentFrame(), ReviewPop1::CLOSE_FRAME);
    ASSERT_TRUE(framesUntil([&] { return !p.reviewPop1; }));
    // The release of the question must not take the thanks with it.
    EXPECT_NE(p.reviewPop3, nullptr);
    EXPECT_EQ(pagesOpened(), before);
  }
}

TEST_F(ReviewPromptTest, TheThanksLeafBobsWithTheBreathing) {
  // The rows hold the edges of each run: the leaf sits at -1 for frames 1 to 5, 11 to 15 and 21 to
  // 25, at 0 in between, and stays at 0 from 26 on.
  const struct {
    int frame;
    double y;
  } table[] = {{1, -1}, {5, -1}, {6, 0}, {10, 0}, {11, -1}, {15, -1}, {16, 0}, {20, 0}, {21, -1}, {25, -1}, {26, 0}, {40, 0}};
  for (const auto& row : table) EXPECT_EQ(ReviewPop3::haY(row.frame), row.y) << row.frame;

  BaseClass::setForDB("review", Value(0), true);
  auto scene = enterAt(10);
  auto& p = scene->popups();
  ASSERT_TRUE(shown(p.reviewPop1));
  tapOn(child(p.reviewPop1->pop, "reviewButton2"));
  auto thanks = p.reviewPop3;
  ASSERT_NE(thanks, nullptr);
  auto mc = thanks->pop->getChild<Chara>("chara")->charaMC();
  ASSERT_NE(mc, nullptr);
  EXPECT_EQ(mc->currentLabel(), "new");
  ASSERT_NE(thanks->charaHa, nullptr);
  EXPECT_EQ(thanks->charaHa->parent(), mc.get());
  EXPECT_EQ(thanks->charaHa->x, ReviewPop3::HA_X);
  // The nested clip does the breathing. The outer one rests on its "new" label, so its frame could
  // not drive the leaf.
  auto body = mc->getChild<platform::Clip>("mc");
  for (int i = 0; i < 30; ++i) {
    rig.frames(1);
    // The leaf follows the frame the body has come to.
    EXPECT_EQ(thanks->charaHa->y, ReviewPop3::haY(body->currentFrame())) << body->currentFrame();
  }
  // A body stuck on one frame would also pass the loop above; this shows that it was moving.
  EXPECT_TRUE(body->isPlaying());
  EXPECT_EQ(mc->currentLabel(), "new");
}

}  // namespace
}  // namespace mellowcap
