/*
 * Checks the life of the scene's popups from opening to release. Buttons only latch a code, and a
 * later tick acts on it, so a press here is a latch followed by a tick. A closing popup plays to
 * its last frame, where stat becomes 0 and it leaves the display tree; its slot in popups() is
 * emptied one tick later. The tests therefore keep their own pointer to a popup, so it can still
 * be examined after the slot has let go. Reopening, stacking order and page turning are checked on
 * the same footing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/FeverKaihouPop.h"
#include "game/popups/HelpPop.h"
#include "game/popups/ZukanPop.h"
#include "game/popups/ZukanSyousaiPop.h"
#include "platform/shell/HeadlessDriver.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class PopupProtocolTest : public CorePlayTest {
 protected:
  // Returns the slot itself by reference, so later calls see it become null on release or hold a
  // new instance.
  std::shared_ptr<DougaMissPop>& notice() { return s->popups().dougaMissPop; }
  void openNotice() { s->popups().openDougaMissPop(s->layerPopDummy); }
  // How many popups of class T stand in the scene's display tree.
  template <class T>
  int inTree() const {
    // Looks only at direct children of the scene, which is where popups are placed; a second copy
    // that no slot holds would still be counted.
    int n = 0;
    for (int i = 0; i < s->numChildren(); ++i) n += std::dynamic_pointer_cast<T>(s->getChildAt(i)) ? 1 : 0;
    return n;
  }
  // Both flags must be on for the panel and the buttons inside it to receive taps.
  bool panelTakesTaps() { return notice()->pop->mouseEnabled && notice()->pop->mouseChildren; }
};

TEST_F(PopupProtocolTest, ACodeLatchedOnTheLastFrameIsActedOnAndThePopupGoesOneFrameLater) {
  openNotice();
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->stat, 1);
  EXPECT_EQ(inTree<DougaMissPop>(), 1);
  ASSERT_TRUE(tickUntil([&] { return notice()->currentFrame() == DougaMissPop::SHOWN_FRAME; }));
  // Pictures are written only when the environment variable names a directory; the checks do not
  // depend on them.
  if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) rig.app.driver->screenshot(std::string(dir) + "/video-miss.png");

  // Closed by its button: the close sound, the closing run, the panel deaf.
  sounds().clear();
  notice()->onCloseButton();
  tick();
  EXPECT_TRUE(played("se_closeButton"));
  EXPECT_FALSE(panelTakesTaps());
  ASSERT_TRUE(tickUntil([&] { return notice()->currentFrame() == DougaMissPop::LAST_FRAME; }));

  // The frame it ends on: a code latched then is still handled, and it leaves the tree.
  sounds().clear();
  // The code is set directly because the panel is already deaf, so no tap could latch it on this
  // frame.
  notice()->onButtonFlg = DougaMissPop::BUTTON_CLOSE;
  // This extra pointer keeps the popup alive after the slot is emptied, so its final state can
  // still be read.
  const auto held = notice();
  tick();
  EXPECT_TRUE(played("se_closeButton"));
  EXPECT_EQ(held->stat, 0);
  // On the ending frame the popup is out of the tree but still held; release waits for the
  // following tick.
  EXPECT_EQ(notice(), held);
  EXPECT_EQ(inTree<DougaMissPop>(), 0);
  EXPECT_EQ(held->onButtonFlg, 0);

  // The next frame releases it.
  tick();
  EXPECT_EQ(notice(), nullptr);
  EXPECT_FALSE(held->holdsServices());
}

TEST_F(PopupProtocolTest, TheSingleInstanceNoticeRestartsWhereverItIsInItsRun) {
  // The order matters: the comparisons below are cumulative, so Closing also passes through Shown,
  // and Ended through both.
  enum Moment { Opening, Shown, Closing, Ended };
  for (Moment moment : {Opening, Shown, Closing, Ended}) {
    SCOPED_TRACE(static_cast<int>(moment));
    openNotice();
    const auto first = notice();
    if (moment == Opening) tick(4);
    if (moment >= Shown) {
      ASSERT_TRUE(tickUntil([&] { return first->currentFrame() == DougaMissPop::SHOWN_FRAME; }));
    }
    if (moment >= Closing) {
      first->onCloseButton();
      tick(3);
      ASSERT_FALSE(panelTakesTaps());
    }
    if (moment == Ended) {
      // Stops on the tick where stat turns 0, one tick before release, so the slot still holds the
      // ended popup when it is asked for again.
      ASSERT_TRUE(tickUntil([&] { return first->stat == 0; }));
      ASSERT_EQ(inTree<DougaMissPop>(), 0);
    }

    openNotice();
    EXPECT_EQ(notice(), first);
    EXPECT_EQ(inTree<DougaMissPop>(), 1);
    EXPECT_EQ(first->stat, 1);
    EXPECT_TRUE(first->visible);
    EXPECT_TRUE(panelTakesTaps());  // a restart in the closing run can be closed again
    EXPECT_TRUE(tickUntil([&] { return first->currentFrame() == DougaMissPop::SHOWN_FRAME; }));

    // And it still closes and goes.
    first->onCloseButton();
    // Waiting for the release lets the next round start with an empty slot.
    ASSERT_TRUE(tickUntil([&] { return notice() == nullptr; }));
    EXPECT_EQ(inTree<DougaMissPop>(), 0);
  }
}

TEST_F(PopupProtocolTest, TheNoticeStandsOnTopOfItsLayerWhenAskedForAgain) {
  openNotice();
  s->popups().openZukanPop();
  ASSERT_NE(s->popups().zukanPop, nullptr);
  // The list, opened later, must first stand above the notice, or the check after the second
  // opening would prove nothing.
  ASSERT_GT(s->getChildIndex(s->popups().zukanPop.get()), s->getChildIndex(notice().get()));
  openNotice();
  EXPECT_GT(s->getChildIndex(notice().get()), s->getChildIndex(s->popups().zukanPop.get()));
  // Coming to the top is bounded by layerPopDummy, which stays above the notice.
  EXPECT_LT(s->getChildIndex(notice().get()), s->getChildIndex(s->layerPopDummy.get()));
}

TEST_F(PopupProtocolTest, AnOpenPopupRefusesASecondAndAnEndedOneIsReleasedFirst) {
  // A reference to the slot, so after the reopening it shows the new popup while first keeps the
  // old one.
  auto& list = s->popups().zukanPop;
  s->board().kinokoMaxRank = 20;
  s->board().pageNoMax = 20;
  s->popups().openZukanPop();
  ASSERT_NE(list, nullptr);
  const auto first = list;

  // While it runs, the book button opens nothing more and makes no sound.
  sounds().clear();
  s->popups().openZukanPop();
  EXPECT_EQ(list, first);
  EXPECT_EQ(inTree<ZukanPop>(), 1);
  EXPECT_FALSE(played("se_button"));

  // Ended but not yet released: the old one goes before the new one comes.
  first->gotoAndStop(ZukanPop::LAST_FRAME);
  first->_loop();
  ASSERT_EQ(first->stat, 0);
  s->popups().openZukanPop();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list, first);
  EXPECT_FALSE(first->holdsServices());
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(inTree<ZukanPop>(), 1);
  EXPECT_TRUE(played("se_button"));
  EXPECT_EQ(list->stat, 1);
}

TEST_F(PopupProtocolTest, EndAtOnceSkipsTheClosingRun) {
  openNotice();
  tick(5);
  const auto held = notice();
  // From the opening run one tick is enough to reach stat 0, hidden and out of the tree; the
  // release still takes its own tick.
  held->endAtOnce();
  tick();
  EXPECT_EQ(held->stat, 0);
  EXPECT_FALSE(held->visible);
  EXPECT_EQ(inTree<DougaMissPop>(), 0);
  tick();
  EXPECT_EQ(notice(), nullptr);
}

TEST_F(PopupProtocolTest, LeavingTheSceneReleasesTheHeldPopups) {
  openNotice();
  s->popups().openZukanPop();
  const auto held = notice();
  const auto list = s->popups().zukanPop;
  scene->_delete();
  EXPECT_EQ(notice(), nullptr);
  EXPECT_EQ(s->popups().zukanPop, nullptr);
  EXPECT_FALSE(held->holdsServices());
  EXPECT_FALSE(list->holdsServices());
}

TEST_F(PopupProtocolTest, TheHelpButtonOpensTheEightPagesAndTheyTurn) {
  s->onButtonFlg = MainScene::BUTTON_HELP;
  tick();
  auto help = s->popups().helpPop;
  ASSERT_NE(help, nullptr);
  auto shown = [&](const char* name) { return help->pop->getChildByName(name)->visible; };
  // Latches a code and runs the tick that handles it. It bypasses the button, so codes can also be
  // sent while that button is hidden.
  auto press = [&](int code) {
    help->onButtonFlg = code;
    tick();
  };
  EXPECT_EQ(help->page, 1);
  EXPECT_EQ(help->pop->currentFrame(), 1);
  EXPECT_FALSE(shown("prevButton"));
  EXPECT_TRUE(shown("nextButton"));
  ASSERT_TRUE(tickUntil([&] { return help->currentFrame() == HelpPop::SHOWN_FRAME; }));
  if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) rig.app.driver->screenshot(std::string(dir) + "/help-1.png");

  // Page and panel frame advance together, so page 3 is frame 3, and the next button disappears
  // only at PAGE_MAX.
  for (int n = 2; n <= HelpPop::PAGE_MAX; ++n) {
    press(HelpPop::BUTTON_NEXT);
    EXPECT_EQ(help->page, n);
    EXPECT_EQ(help->pop->currentFrame(), n);
    EXPECT_TRUE(shown("prevButton"));
    EXPECT_EQ(shown("nextButton"), n < HelpPop::PAGE_MAX);
  }
  press(HelpPop::BUTTON_NEXT);  // past the last page: stays
  EXPECT_EQ(help->page, HelpPop::PAGE_MAX);
  press(HelpPop::BUTTON_PREV);
  EXPECT_EQ(help->page, HelpPop::PAGE_MAX - 1);
  EXPECT_TRUE(shown("nextButton"));
  while (help->page > 2) press(HelpPop::BUTTON_PREV);
  EXPECT_TRUE(shown("prevButton"));
  press(HelpPop::BUTTON_PREV);
  EXPECT_EQ(help->page, 1);
  EXPECT_FALSE(shown("prevButton"));

  sounds().clear();
  press(HelpPop::BUTTON_CLOSE);
  EXPECT_TRUE(played("se_closeButton"));
  EXPECT_FALSE(help->pop->mouseChildren);
  ASSERT_TRUE(tickUntil([&] { return s->popups().helpPop == nullptr; }));
}

TEST_F(PopupProtocolTest, TheFeverNoticeOpensOnceWithItsChimeAndItsOKClosesIt) {
  auto& fever = s->popups().feverKaihouPop;
  sounds().clear();
  ASSERT_TRUE(s->popups().openFeverKaihouPop());
  ASSERT_NE(fever, nullptr);
  EXPECT_TRUE(played("se_buttonKaihou"));
  EXPECT_EQ(fever->stat, 1);
  EXPECT_EQ(fever->parent(), s);
  EXPECT_LT(s->getChildIndex(fever.get()), s->getChildIndex(s->layerPopDummy.get()));
  const auto first = fever;
  // A refused opening returns false and leaves the standing notice in its slot.
  EXPECT_FALSE(s->popups().openFeverKaihouPop());  // one notice at a time
  EXPECT_EQ(fever, first);
  ASSERT_TRUE(tickUntil([&] { return fever->currentFrame() == FeverKaihouPop::SHOWN_FRAME; }));
  if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) rig.app.driver->screenshot(std::string(dir) + "/fever-open.png");

  // Its one button latches OK; the poll closes it with the button sound and a deaf panel.
  sounds().clear();
  auto ok = fever->pop->getChildByName("okButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->mouseEnabled && fever->pop->mouseChildren);
  fever->onOKButton();
  tick();
  EXPECT_TRUE(played("se_button"));
  // One tick both handles the code, by jumping to CLOSE_FRAME, and moves the clip on a frame.
  EXPECT_EQ(fever->currentFrame(), FeverKaihouPop::CLOSE_FRAME + 1);
  EXPECT_FALSE(fever->pop->mouseChildren);
  ASSERT_TRUE(tickUntil([&] { return fever == nullptr; }));
  EXPECT_FALSE(first->holdsServices());
}

}  // namespace
}  // namespace mellowcap
