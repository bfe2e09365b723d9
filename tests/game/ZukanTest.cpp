/*
 * Checks the paged mushroom list and the detail page opened from it. Tests set the ranks on the
 * board, latch the book button and tick, then read the state back from the visibility, frames and
 * texts of child clips. A page shows nine entries, so entry i of page p stands for rank (p - 1) *
 * 9 + i. The popups are held by the scene, and an open list is kept when the button is pressed
 * again, so a test that wants a list for new ranks must release the old one first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MySprite.h"
#include "app/Tables.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/SharePop.h"
#include "game/popups/ZukanPop.h"
#include "game/popups/ZukanSyousaiPop.h"
#include "platform/display/TextField.h"
#include "tests/game/CorePlayFixture.h"

namespace mellowcap {
namespace {

using testing::CorePlayTest;

class ZukanTest : public CorePlayTest {
 protected:
  // Opens the list from the book button with a best rank and an unlocked rank.
  std::shared_ptr<ZukanPop> openList(int best, int unlocked) {
    // Both ranks must be in place before the tick that builds the list.
    s->board().kinokoMaxRank = best;
    // Despite its name, this holds the highest unlocked rank here, not a number of pages: 150 goes
    // with 23 pages in the table below.
    s->board().pageNoMax = unlocked;
    s->onButtonFlg = MainScene::BUTTON_ZUKAN;
    tick();
    return scene->popups().zukanPop;
  }
  static std::shared_ptr<platform::DisplayObject> part(const std::shared_ptr<platform::Clip>& entry, const char* name) {
    return entry->getChildByName(name);
  }
  std::string text(const std::shared_ptr<platform::Clip>& parent, const std::string& name) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(child(parent, name));
    return field ? field->text() : "<none>";
  }
  enum Kind { Unlocked, Silhouette, Locked, Hidden };
  // Reads the kind back from the display, and the order of the tests matters. A hidden entry is
  // settled before its children are looked at, and frame 2 of waku means locked whatever the
  // mushroom piece shows. Of the rest, a visible piece marks a silhouette.
  static Kind kindOf(const std::shared_ptr<platform::Clip>& entry) {
    if (!entry->visible) return Hidden;
    auto waku = std::dynamic_pointer_cast<platform::Clip>(entry->getChildByName("waku"));
    if (waku->currentFrame() == 2) return Locked;
    return entry->getChildByName("kinoko")->visible ? Silhouette : Unlocked;
  }
};

// The page count is the best rank divided by nine, rounded up: 9 fits on one page, 10 needs two.
// On page 2 of that case entry 1 is rank 10 and the others lie above the best rank, so they are
// locked. With 200 and 150, page 23 starts with ranks 199 and 200, both silhouettes, and the
// entries past 200 are hidden.
TEST_F(ZukanTest, PagesEntryKindsAndPaging) {
  struct Case {
    int best, unlocked, pages;
    std::vector<Kind> first;  // entries 1 to 9 of page 1
    std::vector<Kind> last;   // entries 1 to 9 of the last page
  };
  const auto U = Unlocked, S = Silhouette, L = Locked, H = Hidden;
  const std::vector<Case> cases = {
      {1, 1, 1, {U, L, L, L, L, L, L, L, L}, {U, L, L, L, L, L, L, L, L}},
      {9, 4, 1, {U, U, U, U, S, S, S, S, S}, {U, U, U, U, S, S, S, S, S}},
      {10, 10, 2, {U, U, U, U, U, U, U, U, U}, {U, L, L, L, L, L, L, L, L}},
      {200, 150, 23, {U, U, U, U, U, U, U, U, U}, {S, S, H, H, H, H, H, H, H}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.best);
    auto list = openList(c.best, c.unlocked);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->lastPage(), c.pages);
    EXPECT_EQ(text(list->pop, "pageNoMaxText"), std::to_string(c.pages));
    EXPECT_FALSE(list->pop->getChildByName("prevButton")->visible);
    EXPECT_EQ(list->pop->getChildByName("nextButton")->visible, c.pages > 1);
    // The zukan entries count from 1, the expected vectors from 0.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(kindOf(list->zukan[i]), c.first[i - 1]) << "entry " << i;
    for (int p = 1; p < c.pages; ++p) list->next();
    EXPECT_EQ(list->pageNo, c.pages);
    EXPECT_FALSE(list->pop->getChildByName("nextButton")->visible);
    EXPECT_EQ(list->pop->getChildByName("prevButton")->visible, c.pages > 1);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(kindOf(list->zukan[i]), c.last[i - 1]) << "last page, entry " << i;
    // One step past the last page must change nothing; the extra prev further down checks the same
    // at page 1.
    list->next();
    EXPECT_EQ(list->pageNo, c.pages);
    for (int p = 1; p < c.pages; ++p) list->prev();
    list->prev();
    EXPECT_EQ(list->pageNo, 1);
    EXPECT_FALSE(list->pop->getChildByName("prevButton")->visible);
    EXPECT_EQ(text(list->pop, "pageNoText"), "1");
    // Without this the next case would get the old list back, built for other ranks.
    MainScene::releaseClip(scene->popups().zukanPop);
  }
}

// With best rank 9 and unlocked rank 4, entry 6 is reached but not unlocked, while entry 2 is
// unlocked.
TEST_F(ZukanTest, ASilhouetteIsTintedStillAndShowsItsMushroom) {
  auto list = openList(9, 4);
  auto entry = list->zukan[6];
  auto holder = std::dynamic_pointer_cast<Chara>(part(entry, "chara"));
  ASSERT_TRUE(holder && holder->charaMC());
  EXPECT_EQ(holder->colorTransform.redOffset, 0x42);
  // A multiplier of 0 wipes out the figure's own red and the offset then sets it to 0x42
  // everywhere, which gives a flat shape.
  EXPECT_EQ(holder->colorTransform.redMultiplier, 0);
  EXPECT_FALSE(holder->charaMC()->isPlaying());
  auto piece = std::dynamic_pointer_cast<Kinoko>(part(entry, "kinoko"));
  // The frame number of the mushroom sprite is its rank.
  EXPECT_EQ(piece->kinokoSprite()->currentFrame, 6);
  // An unlocked entry keeps its own colours.
  auto own = std::dynamic_pointer_cast<Chara>(part(list->zukan[2], "chara"));
  EXPECT_EQ(own->colorTransform.redMultiplier, 1);
  EXPECT_EQ(own->charaMC()->currentLabel(), "new");
}

TEST_F(ZukanTest, ATapAnywhereOnAGrownEntryOpensItsDetailPage) {
  auto list = openList(20, 12);
  // The tap uses real positions, so the list has to reach its shown frame before the entry is
  // measured.
  ASSERT_TRUE(tickUntil([&] { return list->currentFrame() == ZukanPop::SHOWN_FRAME; }));
  list->next();
  // The tap lands on the entry even over its character.
  auto entry = list->zukan[3];
  const auto box = entry->getBounds(nullptr);
  // Pressing through the driver instead of calling onZukan brings the hit test into play,
  // including the figure lying over the entry.
  rig.app.driver->press(box.x + box.width / 2, box.y + box.height / 2);
  rig.app.driver->release(box.x + box.width / 2, box.y + box.height / 2);
  // The tap just latches the button and the entry number; the detail page appears in the next
  // tick.
  EXPECT_EQ(list->onButtonFlg, ZukanPop::BUTTON_ZUKAN);
  EXPECT_EQ(list->onButtonNo, 3);
  tick();
  auto detail = scene->popups().zukanSyousaiPop;
  ASSERT_NE(detail, nullptr);
  // Page 2, entry 3 is 9 + 3 = 12, the last unlocked rank.
  EXPECT_EQ(detail->kinokoRank, 12);
  // A higher child index draws later, so the detail page covers the list.
  EXPECT_GT(scene->getChildIndex(detail.get()), scene->getChildIndex(list.get()));
  // A locked entry takes no tap: page 3 holds ranks 19 and 20, then locked frames.
  list->next();
  // This is rank 20, above the unlocked 12 but not above the best rank, so a silhouette can still
  // be opened.
  EXPECT_TRUE(list->zukan[2]->mouseEnabled);
  EXPECT_FALSE(list->zukan[3]->mouseEnabled);
}

TEST_F(ZukanTest, TheDetailPageOfARankNotYetUnlockedHasNoCharacter) {
  Tables& tables = *rig.app.main->_tables;
  // Rank 7 is viewed twice, first just unlocked and then one short of it, so only the character
  // may differ.
  for (int unlocked : {7, 6}) {
    SCOPED_TRACE(unlocked);
    auto list = openList(7, unlocked);
    list->onZukan(7);
    tick();
    auto detail = scene->popups().zukanSyousaiPop;
    ASSERT_NE(detail, nullptr);
    auto holder = std::dynamic_pointer_cast<Chara>(detail->pop->getChildByName("chara"));
    EXPECT_EQ(holder->visible, unlocked >= 7);
    EXPECT_EQ(text(detail->pop, "nameText"), tables.getKinokoData(7, 1));
    EXPECT_EQ(text(detail->pop, "rankText"), "7");
    auto piece = std::dynamic_pointer_cast<Kinoko>(detail->pop->getChildByName("kinoko"));
    EXPECT_EQ(piece->kinokoSprite()->currentFrame, 7);
    // The character hops only from rest, and a hidden one never.
    ASSERT_TRUE(tickUntil([&] { return detail->currentFrame() == ZukanSyousaiPop::SHOWN_FRAME; }));
    detail->onChara();
    tick();
    // Frame 1 is the rest position, so a higher frame means the hop has begun.
    EXPECT_EQ(holder->currentFrame() > 1, unlocked >= 7);
    if (unlocked >= 7) {
      const int during = holder->currentFrame();
      detail->onChara();
      tick();
      // A second call during the hop must not restart it; the frame moves on by the one tick
      // alone.
      EXPECT_EQ(holder->currentFrame(), during + 1);
    }
    // Share: the composer reads the detail page.
    detail->onShareButton();
    tick();
    ASSERT_NE(scene->popups().sharePop, nullptr);
    // Fixes the wording of the shared text: the rank label, the number, two spaces, then the name
    // from the table.
    EXPECT_NE(scene->popups().sharePop->str.find("キノコランク7  " + tables.getKinokoData(7, 1)), std::string::npos);
    EXPECT_EQ(scene->popups().sharePop->previewChara()->visible, unlocked >= 7);
    // The second pass needs a new list built for unlocked rank 6, so the three popups are taken
    // down.
    MainScene::releaseClip(scene->popups().sharePop);
    MainScene::releaseClip(scene->popups().zukanSyousaiPop);
    MainScene::releaseClip(scene->popups().zukanPop);
  }
}

TEST_F(ZukanTest, IncomeFormsAndDescriptionLineBreaks) {
  auto list = openList(200, 200);
  Tables& tables = *rig.app.main->_tables;
  for (int rank : {1, 150}) {
    list->onZukan(1);
    // The page is changed after the entry is latched and before the tick that opens the detail
    // page. For 150 this gives 149 / 9 + 1 = 17, the page with ranks 145 to 153.
    list->pageNo = (rank - 1) / 9 + 1;
    tick();
    auto detail = scene->popups().zukanSyousaiPop;
    ASSERT_NE(detail, nullptr);
    // The visibility of spec3Text tells the two income forms apart. It must agree with whether
    // that text is filled, and spec1Text and spec4Text must sit at the positions of the same form.
    const bool unitForm = detail->pop->getChildByName("spec3Text")->visible;
    EXPECT_EQ(unitForm, !text(detail->pop, "spec3Text").empty());
    EXPECT_EQ(detail->pop->getChildByName("spec1Text")->x, unitForm ? ZukanSyousaiPop::UNIT_FORM_SPEC1_X
                                                                    : ZukanSyousaiPop::INTEGER_FORM_SPEC1_X);
    EXPECT_EQ(detail->pop->getChildByName("spec4Text")->x, unitForm ? ZukanSyousaiPop::UNIT_FORM_SPEC4_X
                                                                    : ZukanSyousaiPop::INTEGER_FORM_SPEC4_X);
    // Looked up by the rank the detail page reports, not by the loop value, because entry 1 is the
    // first rank of its page.
    const std::string story = tables.getKinokoData(detail->kinokoRank, 4);
    const std::string shown = text(detail->pop, "setsumeiText");
    EXPECT_EQ(shown.find('@'), std::string::npos);
    // The full-width sign takes several bytes, so it is searched for as a string and not as a
    // character.
    EXPECT_EQ(shown.find("＠"), std::string::npos);
    // A line break can only be demanded where the table text holds one of the two marks.
    if (story.find('@') != std::string::npos || story.find("＠") != std::string::npos) {
      EXPECT_NE(shown.find('\r'), std::string::npos);
    }
    MainScene::releaseClip(scene->popups().zukanSyousaiPop);
  }
}

TEST_F(ZukanTest, TwoTapsOnTheBookButtonMakeOneListAndTheBadgeGoes) {
  s->book().zukanBikkuriVisibleFlg = 1;
  s->onButtonFlg = MainScene::BUTTON_ZUKAN;
  tick();
  auto first = scene->popups().zukanPop;
  ASSERT_NE(first, nullptr);
  s->onButtonFlg = MainScene::BUTTON_ZUKAN;
  tick();
  // The second press must leave the very same object in place, not an equal new one.
  EXPECT_EQ(scene->popups().zukanPop, first);
  EXPECT_EQ(s->book().zukanBikkuriVisibleFlg, 0);
  EXPECT_EQ(first->parent(), scene.get());
}

TEST_F(ZukanTest, PagingThroughTheWholeBookKeepsNineCharactersAlive) {
  auto list = openList(200, 100);
  // Weak pointers record the figures without keeping them alive, so expired() shows what the list
  // itself has let go.
  std::vector<std::weak_ptr<platform::Clip>> seen;
  // 200 ranks make 23 pages, so 22 steps reach the last one. Figures are recorded on pages 1 to
  // 22, up to 198 of them.
  for (int p = 1; p < 23; ++p) {
    for (int i = 1; i <= 9; ++i) {
      auto holder = std::dynamic_pointer_cast<Chara>(part(list->zukan[i], "chara"));
      if (holder && holder->charaMC()) seen.push_back(holder->charaMC());
    }
    list->next();
  }
  int alive = 0;
  for (auto& w : seen) alive += w.expired() ? 0 : 1;
  // An upper bound, since reusing figures and making new ones both pass; holding on to those of
  // earlier pages would exceed it.
  EXPECT_LE(alive, 9);
}

}  // namespace
}  // namespace mellowcap
