#include <string>

#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/MySoundManager.h"
#include "app/SoundMaster.h"
#include "app/Tables.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/RankHyouji.h"
#include "game/popups/FeverResult.h"
#include "game/figures/Chara.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/figures/NewKinokoRankMC.h"
#include "game/figures/Kinoko.h"
#include "app/MySprite.h"
#include "platform/art/Library.h"
#include "platform/display/TextField.h"
#include "tests/support/ScriptedAdHub.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

// The new-kind sequence over whole frames: the loop and the clips' timelines both run.
class NewKinokoShowTest : public CorePlayTest {
 protected:
  // Runs frames until `done` holds (at most `limit`); false when it never did.
  template <class F>
  bool tickUntil(F done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      tick();
    }
    return done();
  }
  // Three pieces of rank - 1 in the top row merged into a new best rank.
  void mergeToNewBest(int rank) {
    settle();
    ASSERT_FALSE(anyGroupOn());
    s->board().kinokoMaxRank = rank - 1;
    board({{rank - 1, rank - 1, rank - 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    ASSERT_EQ(scene->merge().kinokoMergeStart(2, 1, 1), 1);
    ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent == 1; }));
  }
  // Runs the show until its OK button takes input, taps OK and runs until the sequence is over.
  void openAndCloseShow() {
    ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent == 4; }));
    auto& show = scene->popups().newKinokoEnsyutsu;
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(tickUntil([&] { return show->matome->currentFrame() == NewKinokoEnsyutsu::SUMMARY_LAST_FRAME; }));
    show->onOKButton();
    tick();
    ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent == 0 && !scene->popups().newKinokoEnsyutsu; }));
  }
  std::string nowBGM() const { return rig.app.main->soundMaster->sm->nowBGM; }
  std::string text(const char* name) const {
    auto field = scene->popups().newKinokoEnsyutsu->matome->getChild<platform::TextField>(name);
    return field ? field->text() : "<none>";
  }
};

TEST_F(NewKinokoShowTest, TheFirstMergeOfANewGameRunsTheShowAndPlayGoesOn) {
  // A new game: only rank 1 grown so far.
  mergeToNewBest(2);
  EXPECT_EQ(scene->board().kinokoMaxRank, 2);
  ASSERT_NE(scene->merge().newKinokoHikari, nullptr);

  // 1: the glow plays its opening; no show yet, game time stands still.
  tick(20);
  EXPECT_EQ(s->popups().newKinokoEvent, 1);
  EXPECT_EQ(scene->popups().newKinokoEnsyutsu, nullptr);
  EXPECT_FALSE(scene->isGameTimeRunning());
  ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent == 2; }));

  // 2 → 3: the show opens under the performance layer, with its own music.
  tick();
  EXPECT_EQ(s->popups().newKinokoEvent, 3);
  auto show = scene->popups().newKinokoEnsyutsu;
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->stat, 1);
  EXPECT_EQ(show->kinokoRank, 2);
  EXPECT_EQ(show->parent(), scene.get());
  EXPECT_EQ(nowBGM(), "bgm_newKinoko");
  // The new kind's big mushroom.
  ASSERT_NE(show->kinokoPiece(), nullptr);
  ASSERT_NE(show->kinokoPiece()->kinokoSprite(), nullptr);
  EXPECT_EQ(show->kinokoPiece()->kinokoSprite()->currentFrame, 2);

  // 3 → 4 at the show's frame 16: the glow is released.
  ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent == 4; }));
  EXPECT_EQ(scene->merge().newKinokoHikari, nullptr);
  EXPECT_GE(show->currentFrame(), NewKinokoEnsyutsu::AD_FRAME);

  // The reveal: name and story from the kinoko table.
  ASSERT_TRUE(tickUntil([&] { return show->matome->currentFrame() > NewKinokoEnsyutsu::REVEAL_FRAME; }));
  Tables& tables = *rig.app.main->_tables;
  EXPECT_EQ(text("nameText"), tables.getKinokoData(2, 1));
  EXPECT_FALSE(text("nameText").empty());
  EXPECT_TRUE(show->matome->getChildByName("nameText")->visible);

  // OK takes no input before the buttons come in; then it closes the show.
  auto ok = show->matome->getChildByName("ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->mouseEnabled);
  ASSERT_TRUE(tickUntil([&] { return show->matome->currentFrame() == NewKinokoEnsyutsu::SUMMARY_LAST_FRAME; }));
  EXPECT_TRUE(ok->mouseEnabled);
  show->onOKButton();
  tick();
  EXPECT_EQ(show->onButtonFlg, 0);
  EXPECT_GE(show->currentFrame(), NewKinokoEnsyutsu::CLOSE_FRAME);
  EXPECT_FALSE(ok->mouseEnabled);
  EXPECT_EQ(nowBGM(), "bgm_main1");

  // The show ends at its last frame and is released on the next poll; the sequence is over.
  ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent == 0 && !scene->popups().newKinokoEnsyutsu; }, 40));
  EXPECT_EQ(show->parent(), nullptr);
  EXPECT_EQ(show->stat, 0);
  EXPECT_EQ(scene->popups().kinoko200Pop, nullptr);
  tick();
  EXPECT_TRUE(scene->isGameTimeRunning());

  // The freeze is gone: a piece is picked up and a second merge is made.
  put(4, 3, 2);
  put(5, 3, 2);
  put(4, 5, 2);
  drag(4, 5, 3, 3);
  settle();
  EXPECT_EQ(rank(3, 3), 3);
  EXPECT_EQ(scene->board().kinokoMaxRank, 3);
  EXPECT_EQ(s->popups().newKinokoEvent, 1);
}

TEST_F(NewKinokoShowTest, TheShowWaitsForARankUpAndTheFeverEndButNotARunningFever) {
  struct Case {
    const char* what;
    int bookRankUpEvent;
    int feverEvent;
    bool waits;
    int rank;
  };
  for (const Case& c : {Case{"book rank-up pending", 1, 0, true, 10}, Case{"fever end phase", 0, 8, true, 20},
                        Case{"fever running", 0, 5, false, 30}}) {
    SCOPED_TRACE(c.what);
    mergeToNewBest(c.rank);
    scene->book().bookRankUpEvent = c.bookRankUpEvent;
    scene->fever().feverEvent = c.feverEvent;
    // The fever's end phase holds its result up until it is closed.
    if (c.feverEvent == 8) {
      scene->popups().feverResult = StageClip::create<FeverResult>();
      scene->popups().feverResult->_start(scene.get());
    }
    ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent != 1; }));
    tick(30);
    if (c.waits) {
      EXPECT_EQ(s->popups().newKinokoEvent, 2);
      EXPECT_EQ(scene->popups().newKinokoEnsyutsu, nullptr);
      EXPECT_NE(scene->merge().newKinokoHikari, nullptr);  // the glow keeps turning
      scene->book().bookRankUpEvent = 0;
      scene->fever().feverEvent = 0;
      MainScene::releaseClip(scene->popups().feverResult);
      tick();
    }
    EXPECT_EQ(s->popups().newKinokoEvent == 3 || s->popups().newKinokoEvent == 4, true);
    ASSERT_NE(scene->popups().newKinokoEnsyutsu, nullptr);
    openAndCloseShow();
    // OK in a running fever brings the fever's music back.
    EXPECT_EQ(nowBGM(), c.feverEvent == 5 ? "bgm_main3" : "bgm_main1");
    scene->fever().feverEvent = 0;
  }
}

TEST_F(NewKinokoShowTest, RankDigitsStandCentredForOneTwoAndThreeDigits) {
  struct Case {
    int rank;
    int pictures[3];  // 0: hidden
  };
  auto fresh = platform::art::Library::shared().make<NewKinokoEnsyutsu>(NewKinokoEnsyutsu::kSymbol);
  const double drawnMiddle = fresh->matome->getChildByName("rank2")->x;
  for (const Case& c : {Case{7, {8, 0, 0}}, Case{42, {5, 3, 0}}, Case{105, {2, 1, 6}}, Case{200, {3, 1, 1}}}) {
    SCOPED_TRACE(c.rank);
    mergeToNewBest(c.rank);
    ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent == 4; }));
    auto& show = scene->popups().newKinokoEnsyutsu;
    ASSERT_TRUE(tickUntil([&] { return show->matome->currentFrame() > NewKinokoEnsyutsu::REVEAL_FRAME; }));
    double x[3];
    for (int i = 0; i < 3; ++i) {
      auto digit = show->matome->getChild<NewKinokoRankMC>("rank" + std::to_string(i + 1));
      ASSERT_NE(digit, nullptr);
      x[i] = digit->x;
      EXPECT_EQ(digit->visible, c.pictures[i] != 0) << i;
      if (c.pictures[i] != 0) {
        ASSERT_NE(digit->rank, nullptr);
        EXPECT_EQ(digit->rank->currentFrame, c.pictures[i]) << i;
      }
    }
    // The visible digits stand evenly round the middle holder's drawn place.
    const double middle = c.rank < 10 ? x[0] : c.rank < 100 ? (x[0] + x[1]) / 2 : (x[0] + x[2]) / 2;
    EXPECT_DOUBLE_EQ(middle, drawnMiddle);
    openAndCloseShow();
    if (c.rank == 200) {
      // The last kind: its notice opens once the show is gone, and closes.
      ASSERT_NE(scene->popups().kinoko200Pop, nullptr);
      auto notice = scene->popups().kinoko200Pop;
      EXPECT_EQ(notice->stat, 1);
      EXPECT_FALSE(scene->isGameTimeRunning());
      ASSERT_TRUE(tickUntil([&] { return notice->currentFrame() == Kinoko200Pop::SHOWN_FRAME; }));
      notice->onCloseButton();
      ASSERT_TRUE(tickUntil([&] { return !scene->popups().kinoko200Pop; }, 40));
      EXPECT_EQ(notice->parent(), nullptr);
    } else {
      EXPECT_EQ(scene->popups().kinoko200Pop, nullptr);
    }
  }
}

TEST_F(NewKinokoShowTest, RankLabelsFadeByATenthAFrame) {
  auto label = [&](int x, int y) { return scene->board().kinoko[y][x]->rankHyouji(); };
  board({{5, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_NE(label(1, 1), nullptr);
  ASSERT_NE(label(2, 1), nullptr);
  // Switched on: every label visible at 0; only tiles holding a piece fade in.
  s->hud().rankHyoujiFlg = 1;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      label(x, y)->visible = true;
      label(x, y)->alpha = 0;
    }
  }
  tick(3);
  EXPECT_NEAR(label(1, 1)->alpha, 0.3, 1e-9);
  EXPECT_DOUBLE_EQ(label(2, 1)->alpha, 0);
  EXPECT_TRUE(label(2, 1)->visible);
  tick(10);
  EXPECT_DOUBLE_EQ(label(1, 1)->alpha, 1);
  EXPECT_DOUBLE_EQ(scene->board().kinokoMergeTemp[1][1]->rankHyouji()->alpha, 1);  // the stacked piece follows

  // Switched off: the label fades out over ten frames and is hidden on the next.
  s->hud().rankHyoujiFlg = 0;
  tick(10);
  EXPECT_DOUBLE_EQ(label(1, 1)->alpha, 0);
  EXPECT_TRUE(label(1, 1)->visible);
  tick();
  EXPECT_FALSE(label(1, 1)->visible);
  EXPECT_FALSE(scene->board().kinokoMergeTemp[1][1]->rankHyouji()->visible);
}

TEST_F(NewKinokoShowTest, TheLastKindNoticeShowsTheKindsStillLockedAsSilhouettes) {
  struct Case {
    int pageNoMax;
    int ranks[3];   // 0: hidden
    double xs[3];   // in units of the drawn places: 1, 2, 3 and their midpoints
  };
  for (const Case& c : {Case{199, {200, 0, 0}, {2, 0, 0}}, Case{198, {199, 200, 0}, {1.5, 2.5, 0}},
                        Case{150, {198, 199, 200}, {1, 2, 3}}}) {
    SCOPED_TRACE(c.pageNoMax);
    scene->board().pageNoMax = c.pageNoMax;
    auto notice = StageClip::create<Kinoko200Pop>();
    ASSERT_NE(notice->pop, nullptr);
    double drawn[4] = {0, 0, 0, 0};
    for (int n = 1; n <= 3; ++n) drawn[n] = notice->pop->getChildByName("mikaihouChara" + std::to_string(n))->x;
    auto placeX = [&](double at) {
      const int whole = static_cast<int>(at);
      return at == whole ? drawn[whole] : (drawn[whole] + drawn[whole + 1]) / 2;
    };
    scene->addChild(notice);
    notice->_start(scene.get());
    auto first = notice->pop->getChild<Chara>("chara");
    ASSERT_NE(first->charaMC(), nullptr);
    EXPECT_EQ(first->charaMC()->className(), "Chara1");
    EXPECT_EQ(first->charaMC()->currentLabel(), "stay");
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      auto place = notice->pop->getChild<Chara>("mikaihouChara" + std::to_string(n));
      EXPECT_EQ(place->visible, c.ranks[n - 1] != 0);
      if (c.ranks[n - 1] == 0) continue;
      ASSERT_NE(place->charaMC(), nullptr);
      EXPECT_EQ(place->charaMC()->className(), "Chara" + std::to_string(c.ranks[n - 1]));
      EXPECT_EQ(place->charaMC()->currentLabel(), "new");
      EXPECT_FALSE(place->charaMC()->isPlaying());
      EXPECT_DOUBLE_EQ(place->colorTransform.redMultiplier, 0);  // a flat dark shape
      EXPECT_DOUBLE_EQ(place->x, placeX(c.xs[n - 1]));
    }
    const auto close = notice->pop->getChildByName("closeButton");
    ASSERT_NE(close, nullptr);
    const auto& registry = *Main::getInstance()->myClickManager;
    EXPECT_TRUE(registry.hitCheck(close.get()));
    MainScene::releaseClip(notice);
    EXPECT_FALSE(registry.hitCheck(close.get()));  // its tap went with the notice
  }
}

TEST_F(NewKinokoShowTest, TheAdSlotOpensAtFrameSixteenPlacedByItsGuide) {
  auto hub = std::make_shared<testing::ScriptedAdHub>();
  rig.app.main->adManager = hub;
  mergeToNewBest(5);
  ASSERT_TRUE(tickUntil([&] { return s->popups().newKinokoEvent == 4; }));
  auto show = scene->popups().newKinokoEnsyutsu;
  auto slot = show->matome->getChildByName("rectan540");
  ASSERT_TRUE(slot);
  EXPECT_TRUE(slot->visible);
  ASSERT_EQ(hub->rectanTargets.size(), 1u);
  auto guide = std::dynamic_pointer_cast<platform::Clip>(slot)->getChildByName("ad");
  EXPECT_EQ(hub->rectanTargets[0], guide);
  EXPECT_FALSE(guide->visible);
  // Hidden, the guide keeps its size: the rectangle is 540 wide.
  EXPECT_EQ(guide->getBounds(guide.get()).width, 540);
  EXPECT_TRUE(hub->isShownRectan());
  show->rectanStop();
  EXPECT_FALSE(slot->visible);
  EXPECT_FALSE(hub->isShownRectan());
}

TEST_F(NewKinokoShowTest, StoreReviewModeShowsNoAdAndClosesTheLayoutUp) {
  auto hub = std::make_shared<testing::ScriptedAdHub>();
  hub->setSinsaMode(true);
  rig.app.main->adManager = hub;
  auto drawn = [](const std::shared_ptr<platform::Clip>& matome, const char* name) {
    return matome->getChildByName(name)->y;
  };
  auto fresh = platform::art::Library::shared().make<NewKinokoEnsyutsu>(NewKinokoEnsyutsu::kSymbol);
  mergeToNewBest(5);
  ASSERT_TRUE(tickUntil([&] { return scene->popups().newKinokoEnsyutsu && scene->popups().newKinokoEnsyutsu->matome->currentFrame() ==
                                                                      NewKinokoEnsyutsu::SUMMARY_LAST_FRAME; }));
  auto show = scene->popups().newKinokoEnsyutsu;
  EXPECT_TRUE(hub->rectanTargets.empty());
  EXPECT_FALSE(show->matome->getChildByName("rectan540")->visible);
  EXPECT_FALSE(show->matome->getChildByName("waku")->visible);
  for (const char* name : {"book", "kinokoWaku", "nameText", "spec4Text", "syea"}) {
    EXPECT_EQ(drawn(show->matome, name), drawn(fresh->matome, name) + 200) << name;
  }
  EXPECT_EQ(drawn(show->matome, "rogo"), drawn(fresh->matome, "rogo") + 150);
  EXPECT_EQ(drawn(show->matome, "ok"), drawn(fresh->matome, "ok") - 200);
}

}  // namespace
}  // namespace mellowcap
