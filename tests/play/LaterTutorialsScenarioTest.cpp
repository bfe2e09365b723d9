// The tutorials that come later in a game, each met the way a player meets it, from a saved game
// just short of its moment started from the title: the unlock message in the spawn window, the
// units message on reaching 1,000,000, the fever, orders and dropper notices on merging into best
// ranks 3, 6 and 8, the snail's message on spraying the board full; and the two endings, bought
// through the spawn window at 99 and 200 unlocked levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/Ending2Ensyutsu.h"
#include "game/popups/EndingEnsyutsu.h"
#include "game/popups/FeverKaihouPop.h"
#include "game/popups/KinokoKaihouKakuninPop.h"
#include "game/popups/KinokoKaihouKanryouPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "game/popups/MenuPop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/OpeningFukidashi.h"
#include "game/popups/Opening2Pop.h"
#include "game/popups/OrderKaihouPop.h"
#include "game/popups/OrderPop.h"
#include "game/popups/SpoKaihouPop.h"
#include "game/popups/TutorialPop.h"
#include "services/BaseClass.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;
using testing::AppRig;
using testing::Player;

// One player's game from the title, over a save of their own.
class LaterTutorialsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mellowcap-later-XXXXXX";
    storage_ = mkdtemp(pattern);
    rig_ = std::make_unique<AppRig>(platform::DeviceProfile::desktop(), storage_);
    p_ = std::make_unique<Player>(*rig_);
    p_->launch();
    // The review question was answered long ago.
    BaseClass::setForDB("review", Value(1), true);
  }
  void TearDown() override {
    p_.reset();
    rig_.reset();
    fs::remove_all(storage_);
  }

  // A saved game with every tutorial done but `left`, shaped further by `shape`, started from
  // the title.
  std::shared_ptr<MainScene> play(int left, const std::function<void(MainScene&)>& shape) {
    p_->handMadeSave([&](MainScene& game) {
      game.tutorials().tutorialEvent = MainScene::TUTORIAL_END & ~left;
      shape(game);
    });
    return p_->startFromTitle();
  }

  // Three mushrooms of `rank` where a new game's table has its first tiles, the third apart.
  static void threeOf(MainScene& game, int rank) {
    auto& ranks = game.board().kinokoRank;
    ranks.assign(MainScene::TILE_KEY_MAX + 1, 0);
    for (auto [x, y] : {std::pair{3, 2}, {3, 3}, {4, 4}}) ranks[MainScene::tileKey(x, y)] = rank;
    game.board().kinokoMaxRank = rank;
  }

  // The third mushroom dragged onto the middle one, and the new kind's show closed with OK.
  void mergeIntoANewKind(MainScene& scene) {
    p_->dragPiece(4, 4, 3, 3);
    auto& show = scene.popups().newKinokoEnsyutsu;
    ASSERT_TRUE(p_->until([&] { return show && show->matome->currentFrame() == NewKinokoEnsyutsu::SUMMARY_LAST_FRAME; }, 600));
    ASSERT_TRUE(p_->tapOn(child(show->matome, "ok.okButton")));
    ASSERT_TRUE(p_->until([&] { return !show; }, 60));
  }

  // A notice of the chain: it opens, is looked at, and its OK closes it; then its bit is set.
  template <class T>
  void okTheNotice(MainScene& scene, std::shared_ptr<T>& notice, int bit, const std::string& shot) {
    ASSERT_TRUE(p_->until([&] { return notice != nullptr; }, 60)) << shot;
    ASSERT_TRUE(p_->until([&] { return notice->currentFrame() == T::SHOWN_FRAME; }, 40));
    p_->shoot(shot);
    ASSERT_TRUE(p_->tapOn(child(notice->pop, "okButton")));
    ASSERT_TRUE(p_->until([&] { return !notice && (scene.tutorials().tutorialEvent & bit) != 0; }, 60));
  }

  // A tutorial message at `page`, shown with its OK; the menu beneath does not open; OK closes it.
  void okTheMessage(MainScene& scene, int page, int bit, const std::string& shot) {
    auto& message = scene.tutorials().tutorialPop;
    ASSERT_TRUE(p_->until([&] { return message && message->currentFrame() == TutorialPop::SHOWN_FRAME; }, 120)) << shot;
    EXPECT_EQ(message->pop->currentFrame(), page);
    p_->shoot(shot);
    p_->tapOn(child(scene.header, "menuButton"));
    EXPECT_FALSE(scene.popups().menuPop) << shot;
    ASSERT_TRUE(p_->tapOn(child(message->pop, "okButton")));
    ASSERT_TRUE(p_->until([&] { return !message && (scene.tutorials().tutorialEvent & bit) != 0; }, 60));
    // The controls listen again.
    ASSERT_TRUE(p_->tapOn(child(scene.header, "menuButton")));
    ASSERT_TRUE(p_->until([&] { return scene.popups().menuPop != nullptr; }, 5)) << shot;
    auto& menu = scene.popups().menuPop;
    ASSERT_TRUE(p_->until([&] { return menu->currentFrame() == MenuPop::SHOWN_FRAME; }, 40));
    ASSERT_TRUE(p_->tapOn(child(menu->pop, "closeButton")));
    ASSERT_TRUE(p_->until([&] { return !menu; }, 40));
  }

  // The spawn window opened on the top level, the next one bought, the news OK'd.
  void buyTheNextLevel(MainScene& scene) {
    ASSERT_TRUE(p_->tapOn(scene.kinokoSyutsugenButton));
    auto& window = scene.popups().kinokoSyutsugenPop;
    ASSERT_TRUE(window);
    ASSERT_TRUE(p_->until([&] { return window->currentFrame() == KinokoSyutsugenPop::SHOWN_FRAME; }, 40));
    const int before = scene.board().pageNoMax;
    ASSERT_TRUE(p_->tapOn(child(window->pop, "okButton")));
    auto& question = scene.popups().kinokoKaihouKakuninPop;
    ASSERT_TRUE(question);
    ASSERT_TRUE(p_->until([&] { return question->currentFrame() == KinokoKaihouKakuninPop::SHOWN_FRAME; }, 40));
    ASSERT_TRUE(p_->tapOn(child(question->pop, "yesButton")));
    EXPECT_EQ(scene.board().pageNoMax, before + 1);
    auto& news = scene.popups().kinokoKaihouKanryouPop;
    ASSERT_TRUE(news);
    p_->frames(16 + 72 + 12);
    p_->shoot("unlock-news-" + std::to_string(before + 1) + ".png");
    ASSERT_TRUE(p_->tapOn(child(news->pop, "okButton.button")));
  }

  std::string storage_;
  std::unique_ptr<AppRig> rig_;
  std::unique_ptr<Player> p_;
};

TEST_F(LaterTutorialsScenario, UnlockingInTheSpawnWindowClosedUnboughtThenBought) {
  auto scene = play(MainScene::TUTORIAL_KAIHOU, [](MainScene& game) {
    game.board().kinokoMaxRank = 2;
    game.wallet().money = 50'000;
  });
  ASSERT_TRUE(scene);
  auto& tutorials = scene->tutorials();
  auto& window = scene->popups().kinokoSyutsugenPop;
  auto& message = tutorials.tutorialPop;
  auto dimmings = [&] {
    const std::string tree = rig_->driver->treeText();
    int n = 0;
    for (size_t at = tree.find("\"tutorialHaikei1\""); at != std::string::npos; at = tree.find("\"tutorialHaikei1\"", at + 1)) ++n;
    return n;
  };
  // The window opened with the money for the next level: the message over it, the rest dimmed.
  auto openTheWindow = [&] {
    ASSERT_TRUE(p_->tapOn(scene->kinokoSyutsugenButton));
    ASSERT_TRUE(p_->until([&] { return window && window->currentFrame() == KinokoSyutsugenPop::SHOWN_FRAME; }, 40));
    ASSERT_TRUE(p_->until([&] { return message && message->currentFrame() == TutorialPop::SHOWN_FRAME; }, 40));
    EXPECT_EQ(message->pop->currentFrame(), Tutorials::PAGE_KAIHOU);
    EXPECT_EQ(dimmings(), 1);
  };
  openTheWindow();
  if (HasFatalFailure()) return;
  p_->frames(12);
  p_->shoot("tutorial-unlock.png");

  // Closed unbought: the message goes with the window and the menu listens again.
  ASSERT_TRUE(p_->tapOn(child(window->pop, "closeButton")));
  ASSERT_TRUE(p_->until([&] { return !window && !message; }, 60));
  p_->frames(2);
  EXPECT_EQ(tutorials.tutorialKaihou, 0);
  EXPECT_EQ(tutorials.tutorialEvent & MainScene::TUTORIAL_KAIHOU, 0);
  ASSERT_TRUE(p_->tapOn(child(scene->header, "menuButton")));
  auto& menu = scene->popups().menuPop;
  ASSERT_TRUE(p_->until([&] { return menu && menu->currentFrame() == MenuPop::SHOWN_FRAME; }, 40));
  ASSERT_TRUE(p_->tapOn(child(menu->pop, "closeButton")));
  ASSERT_TRUE(p_->until([&] { return !menu; }, 40));

  // Opened again: the message again, over one dimming; this time the level is bought.
  openTheWindow();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(p_->tapOn(child(window->pop, "okButton")));
  auto& question = scene->popups().kinokoKaihouKakuninPop;
  ASSERT_TRUE(p_->until([&] { return question && question->currentFrame() == KinokoKaihouKakuninPop::SHOWN_FRAME; }, 40));
  ASSERT_TRUE(p_->tapOn(child(question->pop, "yesButton")));
  EXPECT_EQ(scene->board().pageNoMax, 2);
  ASSERT_TRUE(p_->until([&] { return (tutorials.tutorialEvent & MainScene::TUTORIAL_KAIHOU) != 0; }, 10));
  ASSERT_TRUE(p_->until([&] { return !message; }, 40));
  auto& news = scene->popups().kinokoKaihouKanryouPop;
  ASSERT_TRUE(news);
  p_->frames(16 + 72 + 12);
  ASSERT_TRUE(p_->tapOn(child(news->pop, "okButton.button")));
  ASSERT_TRUE(p_->until([&] { return !news; }, 40));
  ASSERT_TRUE(p_->tapOn(child(window->pop, "closeButton")));
  ASSERT_TRUE(p_->until([&] { return !window; }, 40));
  EXPECT_EQ(scene->board().pageNo, 2);
}

TEST_F(LaterTutorialsScenario, UnitsOnReachingAMillion) {
  auto scene = play(MainScene::TUTORIAL_TANI, [](MainScene& game) {
    threeOf(game, 5);
    game.wallet().money = 999'900;
  });
  ASSERT_TRUE(scene);
  EXPECT_FALSE(scene->tutorials().tutorialPop);
  // The board's income carries the money past a million within a few seconds.
  ASSERT_TRUE(p_->until([&] { return scene->wallet().money >= 1e6; }, 24 * 5));
  okTheMessage(*scene, Tutorials::PAGE_TANI, MainScene::TUTORIAL_TANI, "tutorial-units.png");
}

TEST_F(LaterTutorialsScenario, FeverOrdersAndDropperOnMergingIntoTheirRanks) {
  struct Case {
    int bit;
    int rank;  // the best rank before the merge
    const char* shot;
  };
  const Case cases[] = {
      {MainScene::TUTORIAL_FEVER, 2, "notice-fever.png"},
      {MainScene::TUTORIAL_ORDER, 5, "notice-orders.png"},
      {MainScene::TUTORIAL_SPO, 7, "notice-dropper.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    // Each rank is another player's game.
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    auto scene = play(c.bit, [&](MainScene& game) { threeOf(game, c.rank); });
    ASSERT_TRUE(scene);
    p_->frames(24);
    // Nothing is said before the best rank is reached.
    EXPECT_FALSE(scene->popups().feverKaihouPop);
    EXPECT_FALSE(scene->tutorials().orderKaihouPop);
    EXPECT_FALSE(scene->tutorials().spoKaihouPop);
    mergeIntoANewKind(*scene);
    if (HasFatalFailure()) return;
    EXPECT_EQ(scene->board().kinokoMaxRank, c.rank + 1);
    if (c.bit == MainScene::TUTORIAL_FEVER) okTheNotice(*scene, scene->popups().feverKaihouPop, c.bit, c.shot);
    if (c.bit == MainScene::TUTORIAL_ORDER) okTheNotice(*scene, scene->tutorials().orderKaihouPop, c.bit, c.shot);
    if (c.bit == MainScene::TUTORIAL_SPO) okTheNotice(*scene, scene->tutorials().spoKaihouPop, c.bit, c.shot);
    if (HasFatalFailure()) return;
    if (c.bit == MainScene::TUTORIAL_ORDER) {
      // The first customer's offer follows: the order button's badge, and its offer on a tap.
      auto badge = child(scene->footer, "orderButton.bikkuri");
      ASSERT_TRUE(p_->until([&] { return badge->visible; }, 48));
      ASSERT_TRUE(p_->tapOn(child(scene->footer, "orderButton")));
      auto& offer = scene->popups().orderPop;
      ASSERT_TRUE(p_->until([&] { return offer && offer->currentFrame() == OrderPop::SHOWN_FRAME; }, 40));
      p_->shoot("order-first-offer.png");
    }
  }
}

TEST_F(LaterTutorialsScenario, TheSnailOnABoardSprayedFull) {
  auto scene = play(MainScene::TUTORIAL_GOMI, [](MainScene& game) {
    game.board().kinokoMaxRank = 8;
    game.board().pageNoMax = 8;
  });
  ASSERT_TRUE(scene);
  for (int i = 0; i < 40 && scene->board().getMapAki() > 0; ++i) {
    ASSERT_TRUE(p_->tapOn(childClip(scene->footer, "kirifukiButton")));
    p_->frames(4);
  }
  ASSERT_EQ(scene->board().getMapAki(), 0);
  okTheMessage(*scene, Tutorials::PAGE_GOMI, MainScene::TUTORIAL_GOMI, "tutorial-snail.png");
}

TEST_F(LaterTutorialsScenario, TheNinetyNinthLevelEndsTheFirstChapter) {
  auto scene = play(0, [](MainScene& game) {
    game.board().kinokoMaxRank = 99;
    game.board().pageNoMax = 98;
    game.board().pageNo = 98;
    game.wallet().money = 1e158;
  });
  ASSERT_TRUE(scene);
  buyTheNextLevel(*scene);
  if (HasFatalFailure()) return;
  auto& ending = scene->popups().endingEnsyutsu;
  ASSERT_TRUE(p_->until([&] { return ending != nullptr; }, 40));
  auto ok = childClip(ending->matome, "ok");
  ASSERT_TRUE(p_->until([&] { return ok->currentFrame() == ok->totalFrames(); }, 200));
  p_->shoot("ending-1.png");
  ASSERT_TRUE(p_->tapOn(child(ending->matome, "ok.okButton")));
  ASSERT_TRUE(p_->until([&] { return !ending; }, 40));
  // Back in the window; closed, the second chapter begins.
  auto& window = scene->popups().kinokoSyutsugenPop;
  ASSERT_TRUE(window);
  ASSERT_TRUE(p_->tapOn(child(window->pop, "closeButton")));
  ASSERT_TRUE(p_->until([&] { return !window; }, 40));
  auto& notice = scene->tutorials().opening2Pop;
  ASSERT_TRUE(p_->until([&] { return notice && notice->currentFrame() == Opening2Pop::SHOWN_FRAME; }, 60));
  ASSERT_TRUE(p_->tapOn(child(notice->pop, "closeButton")));
  ASSERT_TRUE(p_->until([&] { return !notice; }, 40));
  EXPECT_TRUE(scene->isGameTimeRunning());
}

TEST_F(LaterTutorialsScenario, TheLastLevelEndsTheGameWithTheFirstMushroomsWords) {
  auto scene = play(0, [](MainScene& game) {
    game.board().kinokoMaxRank = 200;
    game.board().pageNoMax = 199;
    game.board().pageNo = 199;
    game.tutorials().opening2Flg = 1;
    game.wallet().money = 1e158;
  });
  ASSERT_TRUE(scene);
  buyTheNextLevel(*scene);
  if (HasFatalFailure()) return;
  auto& ending = scene->popups().ending2Ensyutsu;
  ASSERT_TRUE(p_->until([&] { return ending != nullptr; }, 40));
  // The first mushroom's three lines, each moved on by a tap once written; then the OK.
  auto& bubble = scene->tutorials().openingFukidashi;
  auto ok = childClip(ending->matome, "ok");
  for (int line = 1; line <= 2; ++line) {
    ASSERT_TRUE(p_->until([&] { return bubble && bubble->tapMC()->visible; }, 400)) << line;
    EXPECT_NE(ok->currentFrame(), ok->totalFrames()) << line;
    if (line == 1) p_->shoot("ending-2-words.png");
    ASSERT_TRUE(p_->tapOn(bubble)) << line;
  }
  // The third line written, the OK comes in.
  ASSERT_TRUE(p_->until([&] { return ok->currentFrame() == ok->totalFrames(); }, 400));
  EXPECT_EQ(scene->popups().ending2Event, 9);
  p_->shoot("ending-2.png");
  ASSERT_TRUE(p_->tapOn(child(ending->matome, "ok.okButton")));
  ASSERT_TRUE(p_->until([&] { return !ending; }, 40));
  EXPECT_FALSE(bubble);
}

}  // namespace
}  // namespace mellowcap
