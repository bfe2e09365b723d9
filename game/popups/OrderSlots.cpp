/*
 * Reads an order's three lines by slot number and draws them for the popups and the banner.
 * `filled` gives the number that `layout` needs to place and hide the slots, and `fillSlot` writes
 * one slot's contents, with `showCount` able to renew the count alone. Nothing is stored here:
 * callers pass the order and the display objects each time.
 */
#include "game/popups/OrderSlots.h"

#include <algorithm>

#include "app/MySprite.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MoneyFormat.h"
#include "game/main_scene/Orders.h"
#include "platform/display/TextField.h"

namespace mellowcap {

int OrderSlots::filled(const Orders& o) {
  int n = 0;
  for (int slot = 1; slot <= 3; ++slot) n += rank(o, slot) > 0 ? 1 : 0;
  return n;
}

int OrderSlots::rank(const Orders& o, int slot) {
  // A slot outside 1 to 3 gives 0, so it is treated like a line without a rank.
  return slot == 1 ? o.orderKinoko1Rank : slot == 2 ? o.orderKinoko2Rank : slot == 3 ? o.orderKinoko3Rank : 0;
}

int OrderSlots::delivered(const Orders& o, int slot) {
  return slot == 1 ? o.orderKinoko1Num : slot == 2 ? o.orderKinoko2Num : slot == 3 ? o.orderKinoko3Num : 0;
}

int OrderSlots::wanted(const Orders& o, int slot) {
  return slot == 1 ? o.orderKinoko1Max : slot == 2 ? o.orderKinoko2Max : slot == 3 ? o.orderKinoko3Max : 0;
}

// Going over the target still counts as complete: 6 delivered of 5 wanted passes.
bool OrderSlots::complete(const Orders& o, int slot) { return delivered(o, slot) >= wanted(o, slot); }

std::string OrderSlots::countText(const Orders& o, int slot) {
  const std::string count = std::to_string(delivered(o, slot));
  // The colour is a markup tag, so the result must be set as HTML text. In a running order 3 of 5
  // is tagged and 5 of 5 is plain.
  if (o.orderFlg == 0 || !complete(o, slot)) return "<font color='#BF3900'>" + count + "</font>";
  return count;
}

void OrderSlots::fillSlot(const std::shared_ptr<platform::Container>& slotClip, const Orders& o, int slot) {
  const int r = rank(o, slot);
  if (!slotClip || r <= 0) return;
  showBigKinoko(child(slotClip, "orderKinoko"), r);
  setText(slotClip, "orderKinokoRankText", std::to_string(r));
  showCount(slotClip, o, slot);
  setText(slotClip, "orderKinokoMaxText", std::to_string(wanted(o, slot)));
}

void OrderSlots::showCount(const std::shared_ptr<platform::Container>& slotClip, const Orders& o, int slot) {
  if (auto field = std::dynamic_pointer_cast<platform::TextField>(child(slotClip, "orderKinokoNumText"))) {
    field->setHtmlText(countText(o, slot));
  }
}

void OrderSlots::showBigKinoko(const ObjectPtr& piece, int r) {
  auto kinoko = std::dynamic_pointer_cast<Kinoko>(piece);
  if (!kinoko) return;
  kinoko->changeBig();
  if (kinoko->kinokoSprite()) kinoko->kinokoSprite()->gotoFrame(r);
  kinoko->rank = r;
}

void OrderSlots::layout(const std::array<std::vector<ObjectPtr>, 3>& slots, int filled) {
  auto placeOf = [&](int i) { return !slots[i].empty() && slots[i][0] ? slots[i][0]->x : 0.0; };
  // All places are read before anything moves, since the second move still needs the original
  // ones. A second call with two slots filled would start from the moved positions and shift them
  // again.
  const double places[3] = {placeOf(0), placeOf(1), placeOf(2)};
  auto moveTo = [&](int i, double x) {
    const double dx = x - places[i];
    for (const auto& o : slots[i]) {
      if (o) o->x += dx;
    }
  };
  if (filled <= 1) {
    moveTo(0, places[1]);
  } else if (filled == 2) {
    // With places 10, 110 and 210, two filled slots land at 60 and 160, while a single one lands
    // at 110.
    moveTo(0, (places[0] + places[1]) / 2);
    moveTo(1, (places[1] + places[2]) / 2);
  }
  for (int i = 0; i < 3; ++i) {
    // The first slot stays visible even when no line has a rank.
    for (const auto& o : slots[i]) setVisible(o, i < std::max(filled, 1));
  }
}

void OrderSlots::showReward(const std::shared_ptr<platform::Container>& pop, double value, double plainX, double unitX) {
  const auto parts = MoneyFormat::getMoneySpecStringText(value);
  setText(pop, "housyuu1Text", parts[0]);
  setText(pop, "housyuu2Text", parts[1]);
  setText(pop, "housyuu3Text", parts[2]);
  // An empty unit part means the amount fits in the whole part alone, so the other fields are
  // hidden and the whole part moves to `plainX`.
  const bool unit = !parts[2].empty();
  for (const char* name : {"housyuu2Text", "housyuu3Text", "housyuuPointText"}) setVisible(child(pop, name), unit);
  if (auto whole = child(pop, "housyuu1Text")) whole->x = unit ? unitX : plainX;
}

}  // namespace mellowcap
