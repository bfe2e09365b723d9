#include "app/BitmapDataMaster.h"

#include <chrono>
#include <utility>

#include "platform/art/Library.h"

namespace mellowcap {

namespace {
constexpr int kKinokoMax = 200;
constexpr int kDigits = 10;
constexpr int kCustomers = 5;
constexpr int kAchievements = 36;
}  // namespace

BitmapDataMaster::BitmapDataMaster(Main* main)
    : main_(main),
      kinoko_(kKinokoMax + 1),
      newKinokoRank_(kDigits + 1),
      bookRank_(kDigits + 1),
      kinokoRank_(kDigits + 1),
      comboNum_(kDigits + 1),
      orderCharaPicture_(kCustomers + 1),
      jissekiPicture_(kAchievements + 1) {}

BitmapDataMaster::Picture BitmapDataMaster::get(Set& cache, const char* prefix, int n) {
  if (n < 1 || n >= static_cast<int>(cache.size())) return nullptr;
  if (!cache[n]) {
    // A missing picture class leaves the slot empty (and it is looked up again next time).
    cache[n] = platform::art::Library::shared().picture(prefix + std::to_string(n));
  }
  return cache[n];
}

BitmapDataMaster::Set BitmapDataMaster::all(Set& cache, const char* prefix) {
  Set out(cache.size());
  for (int n = 1; n < static_cast<int>(cache.size()); ++n) out[n] = get(cache, prefix, n);
  return out;
}

}  // namespace mellowcap

namespace mellowcap {

bool BitmapDataMaster::makeAhead(double budgetMs) {
  const std::pair<Set*, const char*> sets[] = {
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
    if (aheadPicture_ >= static_cast<int>(cache->size())) {
      ++aheadSet_;
      aheadPicture_ = 1;
      continue;
    }
    if (spentMs() >= budgetMs) return false;
    get(*cache, prefix, aheadPicture_++);
  }
  return true;
}

}  // namespace mellowcap
