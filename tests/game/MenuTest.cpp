/*
 * Drives the in-game menu on a running main scene and checks what each of its buttons changes. A
 * test latches the scene's menu button, runs a frame so the popup appears, then writes button
 * codes into the popup and runs one more frame for each. Results are read from the button clips'
 * frames, the scene's state, the sounds played, and the settings both through the store and
 * straight from the database file. Since one scene serves a whole test, steps build on each other,
 * and sounds are cleared before a press whose sound is checked.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/Pro.h"
#include "app/MySound.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/DummyMC.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/HelpPop.h"
#include "game/popups/MenuPop.h"
#include "game/popups/SharePop.h"
#include "platform/io/BrowserOpener.h"
#include "services/BaseClass.h"
#include "store/Value.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class MenuTest : public CorePlayTest {
 protected:
  // Returns the scene's own slot by reference, so a caller sees it fill or empty as frames run and
  // can hand it to releaseClip.
  std::shared_ptr<MenuPop>& menu() { return s->popups().menuPop; }
  void openMenu() {
    s->latchButton(MainScene::BUTTON_MENU);
    tick();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(menu(), nullptr);
  }
  // Needs an open menu, as the popup is dereferenced unchecked. The code is only stored here; the
  // frame that follows acts on it.
  void press(int code) {
    menu()->onButtonFlg = code;
    tick();
  }
  int frameOf(const char* button) { return childClip(menu()->pop, button)->currentFrame(); }
  // `soundNg` as the database file holds it, read past the store's memory.
  std::string soundNgOnDisk() {
    sqlite3* db = nullptr;
    // Stays as the result when the file can't be opened or the key has no row, so a failed read
    // can't pass for "0" or "1".
    std::string value = "(none)";
    const std::string path = rig.app.storageDir + "/ruvoDB.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_ruvo WHERE key = 'soundNg'", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW) {
        // Copied into the string before the finalize below, which ends the life of SQLite's text
        // pointer.
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      }
      sqlite3_finalize(st);
    }
    // Also reached after a failed open, since SQLite may still have allocated a handle that needs
    // closing.
    sqlite3_close(db);
    return value;
  }
};

TEST_F(MenuTest, TheEndingButtonsShowOnlyOnceTheirEndingsCanHaveBeenReached) {
  struct Case {
    int pageNoMax;
    bool ending1;
    bool ending2;
  };
  // Pairs on either side of each threshold: 98 and 99 for the first ending, 199 and 200 for the
  // second.
  for (const Case& c : {Case{98, false, false}, Case{99, true, false}, Case{199, true, false}, Case{200, true, true}}) {
    SCOPED_TRACE(c.pageNoMax);
    // The first pass finds no menu; later ones drop the previous case's, so each menu opens after
    // its pageNoMax is set.
    if (menu()) MainScene::releaseClip(menu());
    s->board().pageNoMax = c.pageNoMax;
    openMenu();
    EXPECT_EQ(child(menu()->pop, "ending1Button")->visible, c.ending1);
    EXPECT_EQ(child(menu()->pop, "ending2Button")->visible, c.ending2);
  }
  // The two characters are the first two kinds, in their "new" pose.
  for (int rank : {1, 2}) {
    auto holder = std::dynamic_pointer_cast<Chara>(child(menu()->pop, "chara" + std::to_string(rank)));
    ASSERT_TRUE(holder && holder->charaMC());
    EXPECT_EQ(holder->charaMC()->currentLabel(), "new");
  }
}

TEST_F(MenuTest, TheSoundSwitchTurnsBothOffAndOnAndIsWrittenAtOnceEachTime) {
  openMenu();
  EXPECT_EQ(frameOf("soundButton"), MenuPop::SOUND_ON_FRAME);
  auto& sm = *rig.app.main->soundMaster->sm;

  clearSounds();
  press(MenuPop::BUTTON_SOUND);
  EXPECT_TRUE(played("se_button"));
  EXPECT_EQ(frameOf("soundButton"), MenuPop::SOUND_OFF_FRAME);
  // The fallback is the opposite of the expected value, here and below, so a missing key fails the
  // check.
  EXPECT_EQ(BaseClass::getFromDB("soundNg", Value(0)).toInt(), 1);
  EXPECT_EQ(soundNgOnDisk(), "1");
  EXPECT_EQ(sm.mySoundBGMArr.at("bgm_main1")->offFlg, 1);
  EXPECT_EQ(sm.mySoundSEArr.at("se_button")->offFlg, 1);

  press(MenuPop::BUTTON_SOUND);
  EXPECT_EQ(frameOf("soundButton"), MenuPop::SOUND_ON_FRAME);
  EXPECT_EQ(BaseClass::getFromDB("soundNg", Value(1)).toInt(), 0);
  EXPECT_EQ(soundNgOnDisk(), "0");
  EXPECT_EQ(sm.mySoundBGMArr.at("bgm_main1")->offFlg, 0);
  EXPECT_EQ(sm.mySoundSEArr.at("se_button")->offFlg, 0);

  // A switch read back as text from an older save still opens as off, and turns on.
  BaseClass::setForDB("soundNg", Value("1"));
  MainScene::releaseClip(menu());
  openMenu();
  EXPECT_EQ(frameOf("soundButton"), MenuPop::SOUND_OFF_FRAME);
  press(MenuPop::BUTTON_SOUND);
  EXPECT_EQ(BaseClass::getFromDB("soundNg", Value(1)).toInt(), 0);
}

TEST_F(MenuTest, TheJudgementChoiceMovesEveryPieceBoxAndTheChoiceMadeDoesNothing) {
  // Column 2, row 3, rank 5; the board is indexed row first, so this piece is kinoko[3][2] below.
  put(2, 3, 5);
  openMenu();
  EXPECT_EQ(frameOf("hanteiCellButton"), MenuPop::CHOSEN_FRAME);
  EXPECT_EQ(frameOf("hanteiKinokoButton"), MenuPop::OTHER_FRAME);

  // By tile already: no sound, nothing moves.
  clearSounds();
  press(MenuPop::BUTTON_HANTEI_CELL);
  EXPECT_FALSE(played("se_button"));
  EXPECT_EQ(s->hanteiCellKinoko, 0);

  press(MenuPop::BUTTON_HANTEI_KINOKO);
  EXPECT_TRUE(played("se_button"));
  EXPECT_EQ(s->hanteiCellKinoko, 1);
  EXPECT_EQ(frameOf("hanteiCellButton"), MenuPop::OTHER_FRAME);
  EXPECT_EQ(frameOf("hanteiKinokoButton"), MenuPop::CHOSEN_FRAME);
  EXPECT_DOUBLE_EQ(s->board().kinoko[3][2]->dummyMC->y, -15);
  // A tile this test put nothing on moves too: the choice applies to the whole board.
  EXPECT_DOUBLE_EQ(s->board().kinoko[1][1]->dummyMC->y, -15);

  clearSounds();
  press(MenuPop::BUTTON_HANTEI_KINOKO);
  EXPECT_FALSE(played("se_button"));

  press(MenuPop::BUTTON_HANTEI_CELL);
  EXPECT_EQ(s->hanteiCellKinoko, 0);
  EXPECT_DOUBLE_EQ(s->board().kinoko[3][2]->dummyMC->y, 5);
  EXPECT_EQ(frameOf("hanteiCellButton"), MenuPop::CHOSEN_FRAME);
}

TEST_F(MenuTest, LinksShareAndCloseLeaveOrEndTheMenuAsTheyShould) {
  // The opener is shared, so earlier requests are dropped before counting the two presses below.
  platform::BrowserOpener::current().reset();
  openMenu();
  press(MenuPop::BUTTON_REVIEW);
  press(MenuPop::BUTTON_FRIEND);
  EXPECT_EQ(platform::BrowserOpener::current().requests().size(), 2u);
  press(MenuPop::BUTTON_SHARE);
  ASSERT_NE(s->popups().sharePop, nullptr);
  // The composer stands above the menu, which stays open beneath it.
  EXPECT_GT(s->getChildIndex(s->popups().sharePop.get()), s->getChildIndex(menu().get()));
  EXPECT_EQ(menu()->stat, 1);

  clearSounds();
  press(MenuPop::BUTTON_CLOSE);
  EXPECT_TRUE(played("se_closeButton"));
  EXPECT_FALSE(menu()->pop->mouseChildren);
  // Closing takes several frames; the condition rereads the slot each time and gives up after 60.
  ASSERT_TRUE(tickUntil([&] { return !menu(); }, 60));
}

TEST_F(MenuTest, TheOpeningButtonStampsTheTimeAwayAndLeavesForANewSceneThatReplaysIt) {
  openMenu();
  // Emptied first, so a number found afterwards can only have been written since.
  BaseClass::setForDB("chudanTimeMoney", Value());
  BaseClass::setForDB("chudanTimeOther", Value());
  clearSounds();
  press(MenuPop::BUTTON_OPENING);
  EXPECT_TRUE(played("se_button"));
  EXPECT_EQ(rig.app.main->pro->getPlayOpening(), 1);
  EXPECT_TRUE(BaseClass::getFromDB("chudanTimeMoney", Value()).isNumber());
  EXPECT_TRUE(BaseClass::getFromDB("chudanTimeOther", Value()).isNumber());
  rig.app.main->pro->setPlayOpening(0);
}

TEST_F(MenuTest, MenuThenHelpTappedBeforeOneFrameOpensOnlyTheHelp) {
  s->latchButton(MainScene::BUTTON_MENU);
  s->latchButton(MainScene::BUTTON_HELP);
  tick();
  EXPECT_EQ(menu(), nullptr);
  EXPECT_NE(s->popups().helpPop, nullptr);
}

}  // namespace
}  // namespace mellowcap
