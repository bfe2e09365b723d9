/*
 * Allocates the seven picture sets and fills them step by step within a time budget. The position
 * in aheadSet_ and aheadPicture_ outlives each makeAhead() call. The next call therefore goes on
 * where the last one ran out of time.
 */
#include "app/BitmapDataMaster.h"

#include <chrono>
#include <utility>

namespace mellowcap {

namespace {
// The highest index, not the slot count: 200 gives 201 slots, used from 1 to 200.
constexpr int kKinokoMax = 200;
constexpr int kDigits = 10;
constexpr int kCustomers = 5;
constexpr int kAchievements = 36;
}  // namespace

BitmapDataMaster::BitmapDataMaster(Main* main)
    : main_(main),
      kinoko_(std::make_shared<Set>(kKinokoMax + 1)),
      newKinokoRank_(std::make_shared<Set>(kDigits + 1)),
      bookRank_(std::make_shared<Set>(kDigits + 1)),
      kinokoRank_(std::make_shared<Set>(kDigits + 1)),
      comboNum_(std::make_shared<Set>(kDigits + 1)),
      orderCharaPicture_(std::make_shared<Set>(kCustomers + 1)),
      jissekiPicture_(std::make_shared<Set>(kAchievements + 1)) {}

bool BitmapDataMaster::makeAhead(double budgetMs) {
  const std::pair<const std::shared_ptr<Set>*, const char*> sets[] = {
      {&kinoko_, "kinoko_"},       {&kinokoRank_, "kinokoRank_"},   {&comboNum_, "comboNum_"},
      {&newKinokoRank_, "newKinokoRank_"}, {&bookRank_, "bookRank_"}, {&orderCharaPicture_, "orderCharaPicture_"},
      {&jissekiPicture_, "jissekiPicture_"},
  };
  const auto start = std::chrono::steady_clock::now();
  auto spentMs = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  while (aheadSet_ < std::size(sets)) {
    auto [cache, prefix] = sets[aheadSet_];
    // A digit set has 11 slots, so at index 11 the next set begins, again at 1 to pass over slot
    // 0.
    if (aheadPicture_ >= static_cast<int>((*cache)->size())) {
      ++aheadSet_;
      aheadPicture_ = 1;
      continue;
    }
    // Tested before each picture, so one slow picture can overrun the budget, and a budget of 0
    // makes none.
    if (spentMs() >= budgetMs) return false;
    list(*cache, prefix).at(aheadPicture_++);
  }
  return true;
}

}  // namespace mellowcap
