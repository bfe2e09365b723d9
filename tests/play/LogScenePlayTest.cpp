#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Main.h"
#include "app/debug/MyScroll.h"
#include "game/scenes/LogScene.h"
#include "game/scenes/LogScrollContent.h"
#include "platform/display/TextField.h"
#include "store/MySqlLite.h"
#include "tests/support/AppRig.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::Player;

// From the title to the board, then a tap on the in-house-ad button.
void enterBoardAndTapTheAdButton(AppRig& rig) {
  Player player(rig);
  player.launch();
  player.pastTutorials();
  // The buttons take taps once the cover has lifted.
  ASSERT_TRUE(player.startFromTitle());
  ASSERT_TRUE(rig.driver->tap("jisyaButton"));
  rig.frames(1);
}

TEST(LogScenePlay, TheShippedGameNeverRegistersOrOpensTheLog) {
  AppRig rig;
  enterBoardAndTapTheAdButton(rig);
  Main& main = *rig.main;
  EXPECT_FALSE(rig.controller().isChanging());
  EXPECT_TRUE(rig.isOn(main.mainSceneClass));
  // Not registered: asking for it is an error and nothing changes for good.
  main.sceneController->toScene(main.logSceneClass);
  rig.frames(60);
  EXPECT_FALSE(rig.controller().lastError().empty());
}

TEST(LogScenePlay, UnderTheSwitchTheAdButtonOpensTheLogAndItsCloseGoesBack) {
  AppRig rig;
  Main::setTestFlagForTest(true);
  rig.main = nullptr;
  // A saved game with values of each kind, as another device may have left them.
  enterBoardAndTapTheAdButton(rig);
  Main& main = *rig.main;
  rig.runUntilStarted();
  ASSERT_TRUE(rig.isOn(main.logSceneClass));
  auto scene = std::dynamic_pointer_cast<LogScene>(rig.controller().getStartScene());
  ASSERT_TRUE(scene);
  ASSERT_EQ(scene->contentList.size(), 201u);
  EXPECT_EQ(scene->contentList[1]->rankText->text(), "1");
  EXPECT_EQ(scene->contentList[200]->rankText->text(), "200");
  // Row 3 is the money, row 5 the book rank; the developer logs (rows 54-57) are empty.
  EXPECT_EQ(scene->contentList[3]->rankMaxText->text(), LogScene::valueText("money"));
  EXPECT_EQ(scene->contentList[5]->rankMaxText->text(), std::to_string(main.so->data.get("bookRank").toInt()));
  EXPECT_EQ(scene->contentList[54]->rankMaxText->text(), "");
  EXPECT_EQ(scene->contentList[60]->rankMaxText->text(), "");

  // Once the cover has lifted, half-way down the list: a long drag up, then the glide settles.
  rig.frames(30);
  rig.driver->press(320, 900);
  for (int y = 880; y >= 300; y -= 20) rig.driver->move(320, y);
  rig.driver->release(320, 300);
  rig.frames(60);
  Player(rig).shoot("log.png");
  EXPECT_LT(scene->container->y, scene->container_def_Y - 400);
  // Rows far above the mask are hidden, the ones in it shown.
  EXPECT_FALSE(scene->contentList[1]->visible);
  EXPECT_TRUE(scene->contentList[20]->visible);

  ASSERT_TRUE(rig.driver->tap("closeButton"));
  rig.frames(1);
  rig.runUntilStarted();
  EXPECT_TRUE(rig.isOn(main.mainSceneClass));
}

}  // namespace
}  // namespace mellowcap
