#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "app/MySprite.h"
#include "game/clips/Cell.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/BookRankUpEnsyutsu.h"
#include "game/popups/HelpPop.h"
#include "game/popups/KinokoKaihouKakuninPop.h"
#include "game/popups/KinokoKaihouKanryouPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "platform/display/TextField.h"
#include "platform/shell/HeadlessDriver.h"
#include "store/Value.h"
#include "tests/support/BoardScenario.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;
using testing::BoardScenario;
using testing::MainSceneRig;

// A player with money to spend, the best rank 12 and eight ranks unlocked: the spawn window is
// opened, its top held up to the highest rank, rank 9 bought and the window closed on it; then
// a merge fills the book and its rank-up opens a tile; last, the help pages are turned.
class SpawnBookScenario : public BoardScenario {
 protected:
  platform::Point centre(const std::shared_ptr<platform::DisplayObject>& object) {
    const auto box = object->getBounds(nullptr);
    return {box.x + box.width / 2, box.y + box.height / 2};
  }
};

TEST_F(SpawnBookScenario, HoldPlusBuyYesOkCloseThenRankTheBookUpAndPageTheHelp) {
  rig_->put("loadOK", Value(int32_t{1}));
  rig_->put("money", Value(2.0e12));
  rig_->put("kinokoMaxRank", Value(int32_t{12}));
  rig_->put("pageNoMax", Value(int32_t{8}));
  rig_->put("pageNo", Value(int32_t{6}));
  rig_->put("bookRank", Value(int32_t{3}));
  rig_->put("tutorialEvent", Value(int32_t{MainScene::TUTORIAL_END}));
  auto scene = rig_->enter();
  ASSERT_TRUE(scene);
  frames(30);
  ASSERT_EQ(scene->board().pageNoMax, 8);

  // The spawn window over the table.
  tapOn(scene->kinokoSyutsugenButton);
  auto& window = scene->popups().kinokoSyutsugenPop;
  ASSERT_TRUE(window);
  ASSERT_TRUE(frameUntil([&] { return window->currentFrame() == KinokoSyutsugenPop::SHOWN_FRAME; }, 40));
  EXPECT_EQ(window->nextPage, 6);

  // Plus held: up to 8, where it lets go by itself.
  const auto plus = centre(child(window->pop, "plusButton"));
  rig_->app.driver->press(plus.x, plus.y);
  frames(12);
  EXPECT_EQ(window->nextPage, 8);
  EXPECT_EQ(window->plusButtonDownFlg, 0);
  rig_->app.driver->release(plus.x, plus.y);
  frames(2);
  shoot("scenario-spawn-window.png");

  // Buy rank 9: the question, yes, the news, its OK once it wakes.
  tapOn(child(window->pop, "okButton"));
  auto& question = scene->popups().kinokoKaihouKakuninPop;
  ASSERT_TRUE(question);
  frames(16);
  // The question's dimmer keeps the window beneath from closing.
  tapOn(child(window->pop, "closeButton"));
  EXPECT_EQ(window->stat, 1);
  EXPECT_EQ(window->currentFrame(), KinokoSyutsugenPop::SHOWN_FRAME);
  shoot("scenario-unlock-question.png");
  tapOn(child(question->pop, "yesButton"));
  EXPECT_EQ(scene->board().pageNoMax, 9);
  EXPECT_LT(scene->wallet().money, 2.0e12);
  auto& news = scene->popups().kinokoKaihouKanryouPop;
  ASSERT_TRUE(news);
  frames(16 + 72 + 12);
  shoot("scenario-unlock-news.png");
  tapOn(child(news->pop, "okButton.button"));
  ASSERT_TRUE(frameUntil([&] { return !news && !question; }, 40));

  // The window followed to the new top; closing applies it to the lineup.
  EXPECT_EQ(window->nextPage, 9);
  tapOn(child(window->pop, "closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !window; }, 40));
  EXPECT_EQ(scene->board().pageNo, 9);
  for (int i = 1; i <= MainScene::PAGE_CHARA_MAX; ++i) {
    EXPECT_TRUE(scene->lineup().chara[i]->visible) << i;
  }

  // A merge fills the book: three rank-1 mushrooms, the third dragged next to the two.
  scene->book().exp = scene->book().nextExp - 1;
  const int tilesBefore = [&] {
    int n = 0;
    for (int y = 1; y <= 5; ++y) {
      for (int x = 1; x <= 5; ++x) n += scene->board().map[y][x];
    }
    return n;
  }();
  auto put = [&](int x, int y, int r) { MainSceneRig::putPiece(*scene, x, y, r); };
  int rowX = 0, rowY = 0, fromX = 0, fromY = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      if (scene->board().map[y][x] == 1) put(x, y, 0);
    }
  }
  for (int y = 1; y <= 5 && !rowY; ++y) {
    for (int x = 1; x <= 3; ++x) {
      if (scene->board().map[y][x] && scene->board().map[y][x + 1] && scene->board().map[y][x + 2]) {
        rowX = x;
        rowY = y;
        break;
      }
    }
  }
  ASSERT_GT(rowY, 0);
  for (int y = 1; y <= 5 && !fromY; ++y) {
    for (int x = 1; x <= 5; ++x) {
      if (y != rowY && scene->board().map[y][x]) {
        fromX = x;
        fromY = y;
        break;
      }
    }
  }
  ASSERT_GT(fromY, 0);
  put(rowX, rowY, 1);
  put(rowX + 1, rowY, 1);
  put(fromX, fromY, 1);
  frames(2);
  const double px = MainScene::cellPosX(fromX, fromY), py = MainScene::cellPosY(fromX, fromY) + 5;
  rig_->app.driver->press(px, py);
  frames(1);
  const double lift = 0.38 * scene->carry().kinokoTempPictureHeight() + 10;
  const double tx = MainScene::cellPosX(rowX + 2, rowY), ty = MainScene::cellPosY(rowX + 2, rowY) + 12 + lift;
  for (int i = 1; i <= 6; ++i) {
    rig_->app.driver->move(px + (tx - px) * i / 6, py + (ty - py) * i / 6);
    frames(1);
  }
  rig_->app.driver->release(tx, ty);
  frames(1);

  // The rank-up: OK once it stands, then the new tile is open.
  auto& rankUp = scene->popups().bookRankUpEnsyutsu;
  ASSERT_TRUE(frameUntil([&] { return rankUp && rankUp->currentFrame() == BookRankUpEnsyutsu::SHOWN_FRAME; }, 600));
  shoot("scenario-book-rankup.png");
  EXPECT_EQ(scene->book().bookRank, 4);
  tapOn(child(rankUp->ok, "ok.okButton"));
  ASSERT_TRUE(frameUntil([&] { return !rankUp && scene->book().bookRankUpEvent == 0; }, 200));
  int tilesAfter = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      tilesAfter += scene->board().map[y][x];
      EXPECT_EQ(scene->board().cell[y][x]->visible, scene->board().map[y][x] == 1);
    }
  }
  EXPECT_EQ(tilesAfter, tilesBefore + 1);
  shoot("scenario-book-after.png");

  // The help pages, turned and closed.
  tapOn(child(scene->header, "helpButton"));
  auto& help = scene->popups().helpPop;
  ASSERT_TRUE(help);
  frames(16);
  tapOn(child(help->pop, "nextButton"));
  tapOn(child(help->pop, "nextButton"));
  EXPECT_EQ(help->page, 3);
  tapOn(child(help->pop, "closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !help; }, 40));
}

}  // namespace
}  // namespace mellowcap
