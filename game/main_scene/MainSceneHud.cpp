// Small displays shared across the scene: the book rank in the header, the rank labels on the
// pieces, the combo-bonus labels, the fever border and the character look-ups.
#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/BookRankMC.h"
#include "game/pieces/Kinoko.h"

namespace mellowcap {

namespace {

// Shows digit d (0..9) on a digit holder: picture d + 1.
void showDigit(const std::shared_ptr<BookRankMC>& holder, int digit, double x) {
  // A missing holder is skipped, so a header or label without this digit shows nothing and the
  // caller needs no check.
  if (!holder) return;
  holder->visible = true;
  holder->x = x;
  if (holder->rank) holder->rank->gotoFrame(digit + 1);
}

void hide(const std::shared_ptr<platform::DisplayObject>& object) {
  if (object) object->visible = false;
}

}  // namespace

// Picks one of three layouts: the max badge alone from BOOK_RANK_MAX up, two digits from 10, one
// digit below. Rank 37 puts 3 at -100 and 7 at -85; rank 7 stands alone at -92.5, midway between
// those places. Each branch also hides what another branch may have shown on an earlier call.
void MainScene::setBookRankMC() {
  auto rank1 = header ? header->getChild<BookRankMC>("bookRank1") : nullptr;
  auto rank2 = header ? header->getChild<BookRankMC>("bookRank2") : nullptr;
  auto rankMax = header ? header->getChildByName("bookRankMax") : nullptr;
  if (bookRank >= BOOK_RANK_MAX) {
    hide(rank1);
    hide(rank2);
    if (rankMax) rankMax->visible = true;
    return;
  }
  hide(rankMax);
  if (bookRank >= 10) {
    showDigit(rank1, bookRank / 10 % 10, -100);
    showDigit(rank2, bookRank % 10, -85);
  } else {
    showDigit(rank1, std::max(0, bookRank), -92.5);
    hide(rank2);
  }
}

void MainScene::setRankHyouji(const std::shared_ptr<Kinoko>& piece) {
  if (!piece) return;
  const auto& label = piece->rankHyouji();
  if (!label) return;
  label->gotoAndStop(piece->rank >= kinokoMaxRank ? 2 : 1);
  const int r = std::max(0, piece->rank);
  // Digits stand 16 apart and centred on 0: 123 gives -16, 0 and 16, while 42 gives -8 and 8.
  // Holders left over are hidden, since the label may have shown a longer number before.
  if (r >= 100) {
    showDigit(label->rank1, r / 100 % 10, -16);
    showDigit(label->rank2, r / 10 % 10, 0);
    showDigit(label->rank3, r % 10, 16);
  } else if (r >= 10) {
    showDigit(label->rank1, r / 10, -8);
    showDigit(label->rank2, r % 10, 8);
    hide(label->rank3);
  } else {
    showDigit(label->rank1, r, 0);
    hide(label->rank2);
    hide(label->rank3);
  }
}

void MainScene::setComboBonus(int x, int y) {
  if (!isOnBoard(x, y)) return;
  for (int i = 1; i <= COMBO_MC_MAX; ++i) {
    // The first free slot takes the label; with all slots taken, no label appears.
    if (comboBonus[i]) continue;
    auto label = StageClip::create<ComboBonus>();
    insertBelow(layerComboDummy, label);
    label->scaleX = label->scaleY = 1.1;
    const auto& piece = kinoko[y][x];
    // A piece's own position counts before its cell's, as the piece may stand away from its cell.
    label->x = piece ? piece->x : cellPosX(x, y);
    label->y = piece ? piece->y : cellPosY(x, y);
    label->gotoAndPlay(3);
    comboBonus[i] = label;
    return;
  }
}

void MainScene::comboLabelPhase() {
  // A label that stands at its last frame is done.
  for (int i = 1; i <= COMBO_MC_MAX; ++i) {
    if (comboMC[i] && comboMC[i]->currentFrame() == comboMC[i]->totalFrames()) releaseClip(comboMC[i]);
    if (comboBonus[i] && comboBonus[i]->currentFrame() == comboBonus[i]->totalFrames()) releaseClip(comboBonus[i]);
  }
}

void MainScene::setFeverEf() {
  // The copy below covers only board cells, so the whole array is cleared first; otherwise old
  // marks beside the board would suppress sparkles there.
  for (auto& row : feverEfMap) row.fill(0);
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) feverEfMap[y][x] = map[y][x];
  }
  for (auto& effect : feverEf) releaseClip(effect);

  int next = 1;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (map[y][x] == 0) continue;
      for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
        const int nx = x + NEIGHBOUR_DX[d];
        const int ny = y + NEIGHBOUR_DY[d];
        // The board test must come first, as it keeps map from being read outside the board.
        if (isOnBoard(nx, ny) && map[ny][nx] != 0) continue;
        // The neighbour may lie off the board, so feverEfMap needs a margin around it. A free cell
        // between two tiles gets one sparkle: the first tile marks it 1 and the second skips it.
        if (feverEfMap[ny][nx] != 0) continue;
        // The fever border holds at most FEVER_EF_MAX sparkles.
        if (next > FEVER_EF_MAX) continue;
        auto effect = StageClip::create<FeverEf>();
        insertBelow(layerWindowKeyDummy, effect);
        // One step from the tile towards that neighbour: where the neighbour's tile would stand.
        effect->x = cellPosX(nx, ny);
        effect->y = cellPosY(nx, ny);
        feverEf[next++] = effect;
        feverEfMap[ny][nx] = 1;
      }
    }
  }
}

std::shared_ptr<platform::Clip> MainScene::setCharaMC(int rank) { return CharaLookup::setCharaMC(rank); }

std::shared_ptr<platform::Clip> MainScene::setOrderCharaMC(int no) { return CharaLookup::setOrderCharaMC(no); }

}  // namespace mellowcap
