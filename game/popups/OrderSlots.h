#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Container;
class DisplayObject;
}  // namespace platform

namespace mellowcap {

class Orders;

// What the order screens share: the wanted lines of an order as slots 1 to 3 (slot 1 always
// filled, the filled ones a prefix), their layout by the number filled, the delivered count's
// two forms and the reward in the money format.
class OrderSlots {
 public:
  using ObjectPtr = std::shared_ptr<platform::DisplayObject>;

  OrderSlots() = delete;

  // How many of the three lines have a rank.
  static int filled(const Orders& orders);
  static int rank(const Orders& orders, int slot);
  static int delivered(const Orders& orders, int slot);
  static int wanted(const Orders& orders, int slot);
  // Whether the line has all it wants (a line without a rank always has).
  static bool complete(const Orders& orders, int slot);
  // The delivered count: red while the order is only offered or the line is short, plain once
  // the line is complete.
  static std::string countText(const Orders& orders, int slot);
  // A slot of the offer or the basket (`picture1`..`picture3`): its mushroom `orderKinoko`
  // showing the rank, `orderKinokoRankText`, the count `orderKinokoNumText` and the wanted
  // `orderKinokoMaxText`. An unfilled slot is left alone.
  static void fillSlot(const std::shared_ptr<platform::Container>& slotClip, const Orders& orders, int slot);
  // Rewrites a slot's delivered count.
  static void showCount(const std::shared_ptr<platform::Container>& slotClip, const Orders& orders, int slot);
  // A mushroom piece showing its big picture of `rank`.
  static void showBigKinoko(const ObjectPtr& piece, int rank);
  // Places the slots by how many are filled, each slot's objects moving together: one slot
  // takes slot 2's place, two stand between the three places, three stay as drawn; slots past
  // the filled ones hide. Each slot's place is its first object's x as drawn.
  static void layout(const std::array<std::vector<ObjectPtr>, 3>& slots, int filled);
  // The reward in the money format into `housyuu1Text` (whole part), `housyuu2Text` (three
  // fraction digits), `housyuu3Text` (unit) and `housyuuPointText`; without a unit only the
  // whole part shows, at x `plainX`, else all four with the whole part at `unitX`.
  static void showReward(const std::shared_ptr<platform::Container>& pop, double value, double plainX, double unitX);
};

}  // namespace mellowcap
