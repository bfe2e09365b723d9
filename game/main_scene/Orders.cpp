#include "game/main_scene/Orders.h"

#include <algorithm>
#include <array>

#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

// ---- The offer -----------------------------------------------------------------------------

void Orders::setOrder() { setOrder([](int min, int max) { return Tutility::getRandom(min, max); }); }

void Orders::setOrder(const Draw& draw) {
  const int top = scene_.board().pageNoMax - 1;
  orderCharaNo = draw(1, ORDER_CHARA_PICTURE_MAX);
  const int a = draw(2, top);
  const int d = draw(0, 4);
  const int b = d == 0 ? 0 : draw(std::max(2, a - d), std::min(top, a + d));
  const int e = draw(0, 4);
  int c = 0;
  if (e != 0) {
    const int m = b == 0 ? a : std::min(a, b);
    c = draw(std::max(2, std::max(a, b) - e), std::min(top, m + e));
  }
  // Ascending; each next rank joins only while it differs from the one before it, and the
  // first repeat ends the list.
  std::array<int, 3> drawn = {a, b, c};
  std::sort(drawn.begin(), drawn.end());
  std::array<int, 3> ranks = {0, 0, 0};
  int lines = 0;
  int previous = 0;
  for (int value : drawn) {
    if (value <= 0) continue;
    if (lines > 0 && value == previous) break;
    ranks[lines++] = value;
    previous = value;
  }
  orderKinoko1Rank = ranks[0];
  orderKinoko2Rank = ranks[1];
  orderKinoko3Rank = ranks[2];
  orderKinoko1Num = orderKinoko2Num = orderKinoko3Num = 0;
  orderKinoko1Max = draw(1, ORDER_KINOKO_MAX);
  orderKinoko2Max = orderKinoko2Rank > 0 ? draw(1, ORDER_KINOKO_MAX) : 0;
  orderKinoko3Max = orderKinoko3Rank > 0 ? draw(1, ORDER_KINOKO_MAX) : 0;
  orderHousyuu = orderHousyuuFor(orderKinoko1Max + orderKinoko2Max + orderKinoko3Max);
  orderHousyuuKinokoRank = orderHousyuuKinokoRankNow();
  orderMessageNo = draw(1, 5);
}

double Orders::orderHousyuuFor(int wantedTotal) const {
  return std::min(MONEY_MAX, scene_.wallet().specHiScore * ORDER_HOUSYUU_TIME * 3600 * orderHousyuuK(wantedTotal));
}

int Orders::orderHousyuuKinokoRankNow() const { return std::min(scene_.board().pageNoMax + 2, scene_.board().kinokoMaxRank); }

// ---- The wait ------------------------------------------------------------------------------

void Orders::orderSecond(int seconds) {
  if (scene_.board().kinokoMaxRank < ORDER_KAIHOU_KINOKO_MAX_RANK || orderFlg != 0) return;
  orderInterval = countDown(orderInterval, seconds);
  if (orderInterval <= 0) {
    orderInterval = 0;
    if (orderCharaNo == 0) offerNewOrder();
  }
}

void Orders::offerNewOrder() {
  auto orderButton = childClip(scene_.footer, "orderButton");
  if (orderButton) orderButton->gotoAndStop(1);
  setOrder();
  orderButtonBikkuriVisibleKanryouFlg = 0;
  scene_.hud().bikkuriVisible(childClip(orderButton, "bikkuri"), true);
}

bool Orders::isWantedRank(int rank) const {
  if (orderFlg <= 0 || rank >= scene_.board().kinokoMaxRank) return false;
  return (rank == orderKinoko1Rank && orderKinoko1Num < orderKinoko1Max) ||
         (rank == orderKinoko2Rank && orderKinoko2Num < orderKinoko2Max) ||
         (rank == orderKinoko3Rank && orderKinoko3Num < orderKinoko3Max);
}

}  // namespace mellowcap
