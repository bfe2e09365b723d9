#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MySprite.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/LinePop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/SharePop.h"
#include "game/popups/ZukanPop.h"
#include "game/popups/ZukanSyousaiPop.h"
#include "game/scenes/TitleScene.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ShareStandIn.h"
#include "platform/io/BrowserOpener.h"
#include "tests/support/BoardScenario.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;
using testing::BoardScenario;
using testing::MainSceneRig;

// A player's first minutes: the title, a share and the follow page; Start; three rank-1
// mushrooms merged into the first new kind; its show shared and closed; the book opened on the
// new kind's silhouette, its detail page, and a share from there.
class TitleShareBookScenario : public BoardScenario {
 protected:
  void SetUp() override {
    standIn_ = std::make_shared<platform::ShareStandIn>();
    platform::ExtensionRegistry::current().install(standIn_);
    BoardScenario::SetUp();
    rig_->putPastTutorials();
  }
  void TearDown() override {
    BoardScenario::TearDown();
    platform::ExtensionRegistry::current().reset();
  }
  size_t sharedFiles() const {
    const fs::path dir = fs::path(storage_) / platform::ShareStandIn::kFolder;
    if (!fs::exists(dir)) return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  std::shared_ptr<platform::ShareStandIn> standIn_;
};

TEST_F(TitleShareBookScenario, TitleShareFollowStartMergeShowShareBookDetailShare) {
  auto title = std::dynamic_pointer_cast<TitleScene>(rig_->app.controller().getStartScene());
  ASSERT_TRUE(title);
  frames(30);
  rig_->app.agreeToConsent();

  // Share from the title: the sheet keeps the message and the picture.
  tapOn(title->shareButton);
  ASSERT_TRUE(title->sharePop);
  frames(16);
  shoot("scenario-title-share.png");
  tapOn(title->sharePop->pop->getChildByName("shareButton"));
  frames(2);
  EXPECT_EQ(sharedFiles(), 2u);
  tapOn(title->sharePop->pop->getChildByName("closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !title->sharePop; }, 40));

  // The follow page.
  tapOn(title->friendButton);
  ASSERT_TRUE(title->linePop);
  frames(16);
  tapOn(title->linePop->pop->getChildByName("friendButton"));
  EXPECT_EQ(platform::BrowserOpener::current().requests().size(), 1u);
  tapOn(title->linePop->pop->getChildByName("closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !title->linePop; }, 40));

  // Start, once the title has played in.
  frames(testing::kTitleReadyFrames);
  tapOn(title->startButton);
  title.reset();
  frames(1);
  auto scene = player_->waitForBoard();
  ASSERT_TRUE(scene);
  ASSERT_TRUE(player_->waitForCover());
  scene->tutorials().tutorialEvent = MainScene::TUTORIAL_END;
  ASSERT_EQ(scene->board().kinokoMaxRank, 1);

  // Three rank-1 mushrooms: two side by side and a third dragged next to them.
  auto put = [&](int x, int y, int r) { MainSceneRig::putPiece(*scene, x, y, r); };
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      if (scene->board().map[y][x] == 1) put(x, y, 0);
    }
  }
  std::vector<std::pair<int, int>> open;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      if (scene->board().map[y][x] == 1) open.emplace_back(x, y);
    }
  }
  ASSERT_GE(open.size(), 4u);
  // Three open tiles in a row, and one more to drag from.
  int rowY = 0, rowX = 0;
  for (auto [x, y] : open) {
    if (x <= 3 && scene->board().map[y][x + 1] == 1 && scene->board().map[y][x + 2] == 1) {
      rowX = x;
      rowY = y;
      break;
    }
  }
  ASSERT_GT(rowY, 0);
  std::pair<int, int> from{0, 0};
  for (auto [x, y] : open) {
    if (y != rowY) from = {x, y};
  }
  ASSERT_GT(from.first, 0);
  put(rowX, rowY, 1);
  put(rowX + 1, rowY, 1);
  put(from.first, from.second, 1);
  frames(2);
  player_->dragPiece(from.first, from.second, rowX + 2, rowY);

  // The new kind's show: share it, then OK.
  ASSERT_TRUE(frameUntil([&] {
    auto& show = scene->popups().newKinokoEnsyutsu;
    return show && show->matome->currentFrame() == NewKinokoEnsyutsu::SUMMARY_LAST_FRAME;
  }, 600));
  auto show = scene->popups().newKinokoEnsyutsu;
  EXPECT_EQ(show->kinokoRank, 2);
  shoot("scenario-show.png");
  tapOn(child(show->matome, "syea.shareButton"));
  ASSERT_TRUE(scene->popups().sharePop);
  frames(16);
  shoot("scenario-show-share.png");
  tapOn(scene->popups().sharePop->pop->getChildByName("shareButton"));
  frames(2);
  EXPECT_EQ(sharedFiles(), 4u);
  tapOn(scene->popups().sharePop->pop->getChildByName("closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !scene->popups().sharePop; }, 40));
  tapOn(child(show->matome, "ok.okButton"));
  ASSERT_TRUE(frameUntil([&] { return !scene->popups().newKinokoEnsyutsu; }, 60));
  frames(10);

  // The book: rank 2 grown but not unlocked stands as a silhouette.
  tapOn(scene->zukanButton);
  auto list = scene->popups().zukanPop;
  ASSERT_TRUE(list);
  frames(20);
  shoot("scenario-book.png");
  auto entry = list->zukan[2];
  ASSERT_TRUE(entry->getChildByName("kinoko")->visible);
  EXPECT_EQ(entry->getChildByName("chara")->colorTransform.redMultiplier, 0);
  tapOn(entry);
  auto detail = scene->popups().zukanSyousaiPop;
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->kinokoRank, 2);
  frames(16);
  EXPECT_FALSE(detail->pop->getChildByName("chara")->visible);
  shoot("scenario-book-detail.png");
  tapOn(detail->pop->getChildByName("shareButton"));
  ASSERT_TRUE(scene->popups().sharePop);
  EXPECT_NE(scene->popups().sharePop->str.find("キノコランク2  "), std::string::npos);
  frames(16);
  shoot("scenario-book-share.png");
  tapOn(scene->popups().sharePop->pop->getChildByName("twitterButton"));
  frames(2);
  EXPECT_EQ(sharedFiles(), 6u);
  tapOn(scene->popups().sharePop->pop->getChildByName("closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !scene->popups().sharePop; }, 40));

  // Where the hidden character would stand a tap does nothing; the page closes.
  const int hopsBefore = detail->pop->getChild<platform::Clip>("chara")->currentFrame();
  tapOn(detail->pop->getChildByName("kinoko"));
  EXPECT_EQ(detail->pop->getChild<platform::Clip>("chara")->currentFrame(), hopsBefore);
  tapOn(detail->pop->getChildByName("closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !scene->popups().zukanSyousaiPop; }, 40));

  // Rank 1 is unlocked: its page shows the character, which hops when tapped.
  tapOn(list->zukan[1]);
  detail = scene->popups().zukanSyousaiPop;
  ASSERT_TRUE(detail);
  frames(16);
  auto holder = detail->pop->getChild<platform::Clip>("chara");
  ASSERT_TRUE(holder->visible);
  tapOn(holder);
  EXPECT_GT(holder->currentFrame(), 1);
  frames(4);
  shoot("scenario-book-detail-unlocked.png");
}

}  // namespace
}  // namespace mellowcap
