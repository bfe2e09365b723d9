// A contact sheet of the characters, customers, pieces and effects, written as a picture for a
// look, with a check that every one of them draws something.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/AppRig.h"
#include "app/MySprite.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark2.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/CharaTicket.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/BookJoukaEnsyutsu.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/Kiri.h"
#include "game/clips/Moji.h"
#include "game/clips/OrderEne.h"
#include "game/clips/OrderStart.h"
#include "game/clips/Spo.h"
#include "game/clips/Spo0.h"
#include "game/clips/SpoTicket.h"
#include "game/clips/SpoTicketMC.h"
#include "game/clips/TutorialHaikei1.h"
#include "game/clips/WaterMC1.h"
#include "game/clips/WaterMC2.h"
#include "game/clips/WindowKey.h"
#include "game/clips/Yubi1.h"
#include "game/clips/FeverEf.h"
#include "game/clips/JissekiOshirase.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/NewKinokoMC.h"
#include "game/clips/RankHyouji.h"
#include "game/clips/StageClip.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/figures/ComboNumMC.h"
#include "game/figures/JissekiPicture.h"
#include "game/figures/Kinoko.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace mellowcap {
namespace {

using platform::Clip;

// Moves a clip by hand before it is put on the sheet. A clip that has been stopped keeps its frame
// through these steps.
void step(Clip& clip, int frames) {
  for (int i = 0; i < frames; ++i) clip.advanceFrame();
}

// A piece showing `rank`, its label written as the board writes it.
std::shared_ptr<Kinoko> piece(int rank, bool best) {
  auto k = StageClip::create<Kinoko>();
  k->change();
  k->rank = rank;
  k->kinokoSprite()->gotoFrame(rank);
  auto label = k->rankHyouji();
  // Frame 2 of the label is for the best piece, frame 1 for the rest.
  label->gotoAndStop(best ? 2 : 1);
  // Hundreds, tens and units, with leading zeros kept for now: 45 gives 0, 4, 5 and 105 gives 1,
  // 0, 5.
  const int digits[3] = {rank / 100, rank % 100 / 10, rank % 10};
  const int count = rank >= 100 ? 3 : rank >= 10 ? 2 : 1;
  std::shared_ptr<BookRankMC> holders[3] = {label->rank1, label->rank2, label->rank3};
  // Indexed by the number of digits shown, with row 0 as a filler. Digits stand 16 apart and
  // centred on 0.
  const double xs[4][3] = {{}, {0}, {-8, 8}, {-16, 0, 16}};
  for (int i = 0; i < 3; ++i) {
    // The number fills the holders from the right. For 45, count is 2 and `at` runs -1, 0, 1: the
    // first holder is hidden, the second goes to -8 with the 4 and the third to 8 with the 5.
    const int at = i - (3 - count);
    holders[i]->visible = at >= 0;
    if (at < 0) continue;
    holders[i]->x = xs[count][at];
    // Frames count from 1, so digit 0 is on frame 1 and digit 9 on frame 10.
    holders[i]->rank->gotoFrame(digits[i] + 1);
  }
  return k;
}

// A stage on a wooden table, clips placed on it at a frame, and the sheet's picture.
class ClipSheet : public ::testing::Test {
 protected:
  // One clip to freeze at `frame`, with its origin at x, y in stage units.
  struct Shot {
    std::shared_ptr<Clip> clip;
    int frame;
    double x, y;
  };

  void SetUp() override {
    rig.start();
    back->rect(0, 0, 640, 1120, platform::Fill::linear(0, 0, 0, 1120, {{0, 0xA8744A, 1}, {1, 0x6B4326, 1}}));
    // Added before the clips so that it lies beneath them. It covers the full stage, which gives
    // writeAndCheck a known colour at each spot.
    stage->addChild(back);
  }

  // Clips are added in list order, so a later entry is drawn over an earlier one where they
  // overlap. The frame set here is the outer clip's; inner clips have to be posed by the caller
  // beforehand.
  void place(const std::vector<Shot>& shots) {
    for (const Shot& shot : shots) {
      shot.clip->gotoAndStop(shot.frame);
      shot.clip->x = shot.x;
      shot.clip->y = shot.y;
      stage->addChild(shot.clip);
    }
  }

  // Writes the sheet and checks that each spot shows more than the bare table.
  void writeAndCheck(const std::string& file, const std::vector<std::pair<int, int>>& spots) {
    // Stage and picture are both 640 by 1120, so a spot in stage units is also a pixel position.
    auto picture = platform::Renderer::renderStage(*stage, platform::Rect::of(0, 0, 640, 1120), 640, 1120);
    // A failed ASSERT leaves this helper but not the test that called it. Both tests call it last,
    // so nothing runs on without a picture.
    ASSERT_TRUE(picture);
    // Written before the spots are compared, so the picture is there to look at when a comparison
    // fails.
    ASSERT_TRUE(picture->writePng(std::string(MELLOWCAP_BINARY_DIR) + "/" + file));
    auto bare = std::make_shared<platform::Stage>(640, 1120);
    // The sheet has to be rendered before this point, because its table is now given to a second
    // stage.
    bare->addChild(back);
    auto background = platform::Renderer::renderStage(*bare, platform::Rect::of(0, 0, 640, 1120), 640, 1120);
    for (const auto& [x, y] : spots) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      // Both renderings use the same table, so a differing pixel comes from something drawn on
      // top. This shows that the spot is covered, not that the right clip covers it.
      EXPECT_NE(picture->getPixel32(x, y), background->getPixel32(x, y));
    }
  }

  // Declared first and so destroyed last: the stage and the clips on it are gone before the rig
  // is.
  testing::AppRig rig;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(640, 1120);
  std::shared_ptr<platform::Shape> back = std::make_shared<platform::Shape>();
};

TEST_F(ClipSheet, CharactersPiecesAndBoardEffects) {
  // A corner of the board: tiles with pieces, one tile highlighted.
  const int ranks[3][3] = {{1, 7, 23}, {45, 88, 105}, {142, 177, 200}};
  // The tiles go down in a pass of their own, before the pieces, so that no tile covers a
  // neighbour's piece.
  for (int row = 1; row <= 3; ++row) {
    for (int col = 1; col <= 3; ++col) {
      // The board is skewed: a column adds 79.1 and 25, a row adds -45.7 and 63.9. Row 2, column 3
      // is at 302.5, 223.9. The pass for the pieces must use the same figures.
      const double x = 190 + (row - 1) * -45.7 + (col - 1) * 79.1;
      const double y = 110 + (row - 1) * 63.9 + (col - 1) * 25;
      auto cell = StageClip::create<Cell>();
      cell->x = x;
      cell->y = y;
      stage->addChild(cell);
      // Added straight after its own tile, so it lies over that tile and under the pieces.
      if (row == 2 && col == 3) {
        auto mark = StageClip::create<CellMark2>();
        mark->x = x;
        mark->y = y;
        stage->addChild(mark);
      }
    }
  }
  for (int row = 1; row <= 3; ++row) {
    for (int col = 1; col <= 3; ++col) {
      auto k = piece(ranks[row - 1][col - 1], row == 3 && col == 3);
      k->x = 190 + (row - 1) * -45.7 + (col - 1) * 79.1;
      k->y = 110 + (row - 1) * 63.9 + (col - 1) * 25;
      stage->addChild(k);
      if (row == 1 && col == 3) {
        // Freezes the effect of the piece of rank 23 partway through its run.
        k->kinokoEne()->gotoAndStop(12);
      }
    }
  }

  // Characters in their poses, in holders, one mid-hop.
  const int charas[] = {1, 21, 41, 61, 81, 101, 121, 141, 161, 200};
  for (int i = 0; i < 10; ++i) {
    auto holder = StageClip::create<Chara>();
    holder->change(CharaLookup::setCharaMC(charas[i]));
    // Holders 1, 4 and 7 take the "new" pose, the others "stay".
    holder->charaMC()->gotoAndStop(std::string(i % 3 == 1 ? "new" : "stay"));
    // Two rows of five: holder 7 is third in the second row, at 320, 620.
    holder->x = 48 + (i % 5) * 136;
    holder->y = 470 + (i / 5) * 150;
    // Frame 12 lies inside the hop that runs from frame 2 to 25.
    if (i == 4) holder->gotoAndStop(12);
    stage->addChild(holder);
    if (i == 7) {
      auto ticket = StageClip::create<CharaTicket>();
      ticket->x = 1;
      ticket->y = -21 - 90;
      // Hung on the character and not on the holder, so its position is relative to the
      // character's own origin.
      holder->charaMC()->addChild(ticket);
    }
  }

  // The five customers, walking and staying.
  for (int n = 1; n <= 5; ++n) {
    auto customer = CharaLookup::setOrderCharaMC(n);
    // Customers 2 and 4 are stopped on the first walking frame and keep it through the steps
    // below. The odd ones play on from where they were made.
    if (n % 2 == 0) customer->gotoAndStop(std::string("walk"));
    step(*customer, 5);
    customer->stop();
    customer->x = 4 + n * 106;
    customer->y = 870;
    stage->addChild(customer);
  }

  // Effects caught mid-run.
  auto combo = StageClip::create<ComboMC>();
  combo->combo1->comboNum->gotoFrame(2);
  combo->combo1->x = -10;
  combo->combo2->comboNum->gotoFrame(3);
  combo->combo2->x = 10;
  auto toast = StageClip::create<JissekiOshirase>();
  toast->jissekiPicture->picture->gotoFrame(7);
  toast->jissekiNameText->setText("きのこを100回合成");
  place({
      {StageClip::create<KinokoMergeMC>(), 9, 470, 110},  {StageClip::create<NewKinokoHikari>(), 30, 570, 110},
      {StageClip::create<NewKinokoMC>(), 8, 470, 250},    {StageClip::create<FeverEf>(), 12, 570, 250},
      {combo, 14, 420, 360},                              {StageClip::create<ComboBonus>(), 12, 560, 360},
      {toast, 40, 112, 1060},
  });
  auto glowing = piece(150, true);
  glowing->x = 570;
  glowing->y = 110;
  // Added after the list above, so the piece sits over the halo already placed at the same point.
  // The spot checked for the halo is 50 above that, clear of the piece's middle.
  stage->addChild(glowing);

  // A piece, a character, a customer, the toast, the halo.
  writeAndCheck("clip-sheet.png", {{190, 80}, {48, 420}, {110, 845}, {300, 1060}, {570, 60}});
}

TEST_F(ClipSheet, FeverDropperOrderAndTutorialClips) {
  auto kiri = StageClip::create<Kiri>();
  auto banner = StageClip::create<FeverNokoriMC>();
  banner->nokoriText->setText("27");
  auto five = StageClip::create<FeverNokoriFive>();
  // This clip is made hidden, and place does not touch visibility.
  five->visible = true;
  five->mc->gotoAndStop(3);
  auto window = StageClip::create<WindowKey>();
  // The key inside has a timeline of its own, so it is posed here and the window around it by
  // place.
  window->mc->gotoAndStop(12);
  auto drop = StageClip::create<Spo>();
  // The two children choose what the dropper looks like, while the outer timeline carries its
  // movement.
  drop->spo->gotoAndStop(2);
  drop->suiteki->gotoAndStop(2);
  // The order is the drawing order: kiri comes first and so lies behind the other clips here.
  place({
      {kiri, 30, 320, 560},
      {banner, 14, 320, 120},
      {window, 12, 150, 290},
      {five, 12, 470, 290},
      {drop, 15, 100, 620},
      {StageClip::create<SpoTicket>(), 30, 230, 600},
      {StageClip::create<OrderEne>(), 1, 330, 520},
      {StageClip::create<OrderEne>(), 8, 390, 520},
      {StageClip::create<WaterMC1>(), 30, 470, 620},
      {StageClip::create<WaterMC2>(), 8, 570, 560},
      {StageClip::create<BookJoukaEnsyutsu>(), 12, 560, 700},
      {StageClip::create<OrderStart>(), 20, 320, 790},
      {StageClip::create<Moji>(), 5, 320, 940},
      {StageClip::create<Yubi1>(), 1, 380, 1020},
      {StageClip::create<SpoTicketMC>(), 1, 120, 1020},
  });
  for (int kind = 1; kind <= 5; ++kind) {
    auto icon = StageClip::create<Spo0>();
    icon->gotoAndStop(kind);
    // The icons run from x 130 to 410. The first stands at 130, 460 and is checked 20 above its
    // origin.
    icon->x = 60 + kind * 70;
    icon->y = 460;
    stage->addChild(icon);
  }

  // The banner, a dropper icon, the order banner and the caption.
  writeAndCheck("clip-sheet-2.png", {{320, 120}, {130, 440}, {320, 790}, {320, 940}});
}

}  // namespace
}  // namespace mellowcap
