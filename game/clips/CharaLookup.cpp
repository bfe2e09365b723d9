/*
 * Turns a number into a clip through two name tables built once at static initialization. Both
 * public calls share one range check and one library check.
 */
#include "game/clips/CharaLookup.h"

#include <array>
#include <string>

#include "game/clips/CharaClip.h"
#include "game/clips/OrderCharaClip.h"
#include "platform/art/Library.h"

namespace mellowcap {

namespace {

template <size_t N>
std::array<std::string, N + 1> classNames(const char* prefix) {
  // The extra slot lets a number index its own name without subtracting one.
  std::array<std::string, N + 1> names;  // slot 0 stays empty
  for (size_t n = 1; n <= N; ++n) names[n] = prefix + std::to_string(n);
  return names;
}

const std::array<std::string, CharaClip::RANK_MAX + 1> kCharaNames =
    classNames<CharaClip::RANK_MAX>(CharaClip::kSymbolPrefix);
const std::array<std::string, OrderCharaClip::CUSTOMER_MAX + 1> kOrderCharaNames =
    classNames<OrderCharaClip::CUSTOMER_MAX>(OrderCharaClip::kSymbolPrefix);

template <size_t N>
std::shared_ptr<platform::Clip> makeByNumber(const std::array<std::string, N>& names, int n) {
  // N here is the table's size, not its highest number: with 200 characters it is 201, so 200
  // passes and 201 gives null.
  if (n < 1 || n >= static_cast<int>(N)) return nullptr;
  auto& library = platform::art::Library::shared();
  // Asked first so that an unknown name returns null instead of reaching `createClip`.
  if (!library.hasClass(names[n])) return nullptr;
  return library.createClip(names[n]);
}

}  // namespace

std::shared_ptr<platform::Clip> CharaLookup::setCharaMC(int charaRank) { return makeByNumber(kCharaNames, charaRank); }

std::shared_ptr<platform::Clip> CharaLookup::setOrderCharaMC(int orderCharaNo) {
  return makeByNumber(kOrderCharaNames, orderCharaNo);
}

}  // namespace mellowcap
