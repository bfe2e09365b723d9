#include "game/main_scene/GameSave.h"

#include <climits>
#include <cmath>
#include <functional>

#include "game/main_scene/MainScene.h"
#include "platform/io/Log.h"
#include "store/MySqlLite.h"
#include "store/ValueMap.h"

namespace mellowcap {

// One key of the save: the field it holds, the range of the value (or of every entry of a
// vector) and its new-game value.
struct GameSave::Key {
  enum class Kind { Whole, Money, Vector };
  const char* name = "";
  Kind kind = Kind::Whole;
  // Where the field lives: in the room of its feature, or in the scene itself.
  std::function<int&(MainScene&)> whole = {};
  std::function<double&(MainScene&)> money = {};
  std::function<std::vector<int>&(MainScene&)> vector = {};
  double lo = 0;
  double hi = 0;
  int newGame = 0;  // of the value, or of every vector entry
  size_t length = 0;
};

namespace {

constexpr const char* kTag = "GameSave";
using S = MainSceneState;
using C = MainSceneConst;
using O = Orders;

// A field the scene holds itself.
template <class T>
std::function<T&(MainScene&)> at(T S::*field) {
  return [field](MainScene& scene) -> T& { return scene.*field; };
}
// A field of the orders' room.
template <class T>
std::function<T&(MainScene&)> at(T O::*field) {
  return [field](MainScene& scene) -> T& { return scene.orders().*field; };
}
// A field of the sprayer's room.
template <class T>
std::function<T&(MainScene&)> at(T Sprayer::*field) {
  return [field](MainScene& scene) -> T& { return scene.sprayer().*field; };
}
// A field of the fever's room.
template <class T>
std::function<T&(MainScene&)> at(T Fever::*field) {
  return [field](MainScene& scene) -> T& { return scene.fever().*field; };
}
// A field of the book's room.
template <class T>
std::function<T&(MainScene&)> at(T Book::*field) {
  return [field](MainScene& scene) -> T& { return scene.book().*field; };
}
// A field of the board's room.
template <class T>
std::function<T&(MainScene&)> at(T Board::*field) {
  return [field](MainScene& scene) -> T& { return scene.board().*field; };
}
// A field of the wallet's room.
template <class T>
std::function<T&(MainScene&)> at(T Wallet::*field) {
  return [field](MainScene& scene) -> T& { return scene.wallet().*field; };
}
// A field of the labels' room.
template <class T>
std::function<T&(MainScene&)> at(T Hud::*field) {
  return [field](MainScene& scene) -> T& { return scene.hud().*field; };
}
// A field of the tutorials' room.
template <class T>
std::function<T&(MainScene&)> at(T Tutorials::*field) {
  return [field](MainScene& scene) -> T& { return scene.tutorials().*field; };
}
// A field of the achievements' room.
template <class T>
std::function<T&(MainScene&)> at(T Achievements::*field) {
  return [field](MainScene& scene) -> T& { return scene.achievements().*field; };
}

// A field of the snail's room.
template <class T>
std::function<T&(MainScene&)> at(T Snail::*field) {
  return [field](MainScene& scene) -> T& { return scene.snail().*field; };
}
// A field of the dropper's room.
template <class T>
std::function<T&(MainScene&)> at(T Dropper::*field) {
  return [field](MainScene& scene) -> T& { return scene.dropper().*field; };
}

// The number a stored value stands for: single values come back as text after a restart.
// NaN when it is missing or not a number.
double numberOf(const Value& v) {
  if (v.isUndefined() || v.isNull() || v.isCollection()) return std::nan("");
  return v.toNumber();
}

bool wholeInRange(double d, double lo, double hi) {
  if (!std::isfinite(d)) return false;
  d = std::trunc(d);  // whole-number fields drop the fraction
  return d >= lo && d <= hi;
}

std::string shown(const Value& v) {
  if (v.isUndefined()) return "missing";
  return platform::logExcerpt(v.toString());
}

void logFallback(const char* key, const std::string& what, const std::string& newGame) {
  platform::logWarning(kTag, std::string("save key ") + key + ": " + what + "; using the new-game value " +
                                 newGame);
}

// The entries of a stored vector, or nothing when the value is no vector of numbers.
bool entriesOf(const Value& v, std::vector<double>& out) {
  out.clear();
  if (auto vi = v.vi()) {
    out.assign(vi->begin(), vi->end());
    return true;
  }
  if (auto a = v.array()) {  // numbers inside arrays come back as texts
    for (const Value& e : *a) out.push_back(numberOf(e));
    return true;
  }
  return false;
}

}  // namespace

const std::vector<GameSave::Key>& GameSave::table() {
  using K = Key::Kind;
  auto whole = [](const char* name, auto field, double lo, double hi, int newGame) {
    return Key{.name = name, .kind = K::Whole, .whole = at(field), .lo = lo, .hi = hi, .newGame = newGame};
  };
  auto money = [](const char* name, auto field) {
    return Key{.name = name, .kind = K::Money, .money = at(field), .lo = 0, .hi = C::MONEY_MAX};
  };
  auto vector = [](const char* name, auto field, size_t length, double lo, double hi) {
    return Key{.name = name, .kind = K::Vector, .vector = at(field), .lo = lo, .hi = hi, .length = length};
  };
  const double P = C::JISSEKI_PARAM_MAX;
  static const std::vector<Key> keys = {
      vector("kinokoRank", &Board::kinokoRank, C::TILE_KEY_MAX + 1, 0, C::KINOKO_MAX),
      vector("kinokoTime", &Board::kinokoTime, C::TILE_KEY_MAX + 1, 0, 45),
      money("money", &Wallet::money),
      money("specHiScore", &Wallet::specHiScore),
      whole("bookRank", &Book::bookRank, 1, C::BOOK_RANK_MAX, 1),
      whole("exp", &Book::exp, 0, P, 0),
      whole("kirifukiRank", &Sprayer::kirifukiRank, 0, P, 1),
      whole("kirifuki", &Sprayer::kirifuki, 0, C::kirifukiMaxOf(C::BOOK_RANK_MAX), C::KIRIFUKI_MAX),
      whole("kirifukiKaifukuTime", &Sprayer::kirifukiKaifukuTime, 0, C::KIRIFUKI_KAIFUKU_MOKUHYOU_TIME, 0),
      whole("kirifukiTicket", &Sprayer::kirifukiTicket, 0, C::KIRIFUKI_TICKET_MAX, 0),
      whole("kinokoMaxRank", &Board::kinokoMaxRank, 1, C::KINOKO_MAX, 1),
      whole("pageNo", &Board::pageNo, 1, C::KINOKO_MAX, 1),
      whole("pageNoMax", &Board::pageNoMax, 1, C::KINOKO_MAX, 1),
      whole("feverTime", &Fever::feverTime, 0, C::FEVER_TIME_MAX, 0),
      whole("feverInterval", &Fever::feverInterval, C::INTERVAL_MIN, C::FEVER_INTERVAL_MAX, 0),
      whole("feverKinokoMergeMax", &Fever::feverKinokoMergeMax, 0, P, 0),
      whole("feverKinokoSyutsugenMax", &Fever::feverKinokoSyutsugenMax, 0, P, 0),
      whole("feverComboMax", &Fever::feverComboMax, 0, P, 0),
      whole("feverKinokoMergeNum", &Fever::feverKinokoMergeNum, 0, P, 0),
      whole("feverKinokoSyutsugenNum", &Fever::feverKinokoSyutsugenNum, 0, P, 0),
      whole("feverComboNum", &Fever::feverComboNum, 0, P, 0),
      money("feverBonus", &Fever::feverBonus),
      whole("tutorialEvent", &Tutorials::tutorialEvent, 0, C::TUTORIAL_END, 0),
      whole("orderFlg", &O::orderFlg, 0, 1, 0),
      whole("orderCharaNo", &O::orderCharaNo, 0, C::ORDER_CHARA_PICTURE_MAX, 0),
      whole("orderKinoko1Rank", &O::orderKinoko1Rank, 0, C::KINOKO_MAX, 0),
      whole("orderKinoko2Rank", &O::orderKinoko2Rank, 0, C::KINOKO_MAX, 0),
      whole("orderKinoko3Rank", &O::orderKinoko3Rank, 0, C::KINOKO_MAX, 0),
      whole("orderKinoko1Num", &O::orderKinoko1Num, 0, C::ORDER_KINOKO_MAX, 0),
      whole("orderKinoko2Num", &O::orderKinoko2Num, 0, C::ORDER_KINOKO_MAX, 0),
      whole("orderKinoko3Num", &O::orderKinoko3Num, 0, C::ORDER_KINOKO_MAX, 0),
      whole("orderKinoko1Max", &O::orderKinoko1Max, 0, C::ORDER_KINOKO_MAX, 0),
      whole("orderKinoko2Max", &O::orderKinoko2Max, 0, C::ORDER_KINOKO_MAX, 0),
      whole("orderKinoko3Max", &O::orderKinoko3Max, 0, C::ORDER_KINOKO_MAX, 0),
      money("orderHousyuu", &O::orderHousyuu),
      money("orderHousyuuTemp", &O::orderHousyuuTemp),
      whole("orderHousyuuKinokoRank", &O::orderHousyuuKinokoRank, 0, C::KINOKO_MAX, 0),
      whole("orderInterval", &O::orderInterval, C::INTERVAL_MIN, C::ORDER_INTERVAL_MAX, 0),
      vector("orderCharaFriendPoint", &O::orderCharaFriendPoint, C::ORDER_CHARA_PICTURE_MAX + 1, 0,
             C::ORDER_CHARA_FRIEND_POINT_MAX[1]),
      whole("orderButtonBikkuriVisibleKanryouFlg", &O::orderButtonBikkuriVisibleKanryouFlg, 0, 1, 0),
      whole("orderMessageNo", &O::orderMessageNo, 0, 5, 0),
      // Mushrooms fed while the stuck-board hint hides a ready ticket count past 40.
      whole("ticketGomiNum", &Snail::ticketGomiNum, 0, P, 0),
      whole("zukanBikkuriVisibleFlg", &Book::zukanBikkuriVisibleFlg, 0, 1, 0),
      whole("spo1No", &Dropper::spo1No, 0, C::SPO_KARA, 0),
      whole("spo2No", &Dropper::spo2No, 0, C::SPO_KARA, 0),
      whole("spo3No", &Dropper::spo3No, 0, C::SPO_KARA, 0),
      whole("spoInterval", &Dropper::spoInterval, C::INTERVAL_MIN, C::SPO_INTERVAL_MAX, 0),
      whole("spoFuka", &Dropper::spoFuka, 0, 1, 0),
      whole("opening2Flg", &Tutorials::opening2Flg, 0, 1, 0),
      whole("rankHyoujiFlg", &Hud::rankHyoujiFlg, 0, 1, 0),
      whole("hanteiCellKinoko", &S::hanteiCellKinoko, 0, 1, 0),
      vector("jissekiFlg", &Achievements::jissekiFlg, C::JISSEKI_MAX + 1, 0, 2),
      whole("playTime", &Achievements::playTime, 0, P, 0),
      whole("gomiUseJisseki", &Achievements::gomiUseJisseki, 0, P, 0),
      whole("gomiCancelJisseki", &Achievements::gomiCancelJisseki, 0, P, 0),
      whole("kinokoMergeJisseki", &Achievements::kinokoMergeJisseki, 0, P, 0),
      whole("orderTasseiJisseki", &Achievements::orderTasseiJisseki, 0, P, 0),
      whole("suitekiKaisyuuJisseki", &Achievements::suitekiKaisyuuJisseki, 0, P, 0),
      whole("kirifukiUseJisseki", &Achievements::kirifukiUseJisseki, 0, P, 0),
      whole("kinokoHasseiJisseki", &Achievements::kinokoHasseiJisseki, 0, P, 3),
      whole("feverNumJisseki", &Achievements::feverNumJisseki, 0, P, 0),
      whole("kinokoCharaTapJisseki", &Achievements::kinokoCharaTapJisseki, 0, P, 0),
      whole("comboNumJisseki", &Achievements::comboNumJisseki, 0, P, 0),
      whole("comboMaxJisseki", &Achievements::comboMaxJisseki, 0, P, 0),
      whole("houchiJisseki", &Achievements::houchiJisseki, 0, P, 0),
      whole("cellFullJisseki", &Achievements::cellFullJisseki, 0, P, 0),
      whole("orderCharaFriendPointJisseki", &Achievements::orderCharaFriendPointJisseki, 0, P, 0),
      whole("kinokoKaihouJisseki", &Achievements::kinokoKaihouJisseki, 0, P, 0),
      whole("dougaJisseki", &Achievements::dougaJisseki, 0, P, 0),
      whole("kinokoKaihouJisseki2", &Achievements::kinokoKaihouJisseki2, 0, P, 0),
  };
  return keys;
}

bool GameSave::holdsGameKeys(const ValueMap& data) {
  for (const Key& k : table()) {
    const Value v = data.get(k.name);
    if (!v.isUndefined() && !v.isNull()) return true;
  }
  return false;
}

bool GameSave::savedGameFlag(MySqlLite& so) {
  const Value loadOK = so.data.get("loadOK");
  const Value ini = so.data.get("ini");
  const bool flagged = loadOK.toInt() == 1;
  if (!holdsGameKeys(so.data)) return flagged;
  if (flagged && ini.toInt() != 0) return true;
  platform::logWarning(kTag, "the save holds a game but its first-run keys do not say so (loadOK " + shown(loadOK) +
                                 ", ini " + shown(ini) + "): repaired, the saved game is loaded");
  so.data.set("ini", Value(int32_t{1}));
  so.data.set("loadOK", Value(int32_t{1}));
  so.flush();
  return true;
}

std::vector<std::string> GameSave::keys() {
  std::vector<std::string> names{"loadOK"};
  for (const Key& k : table()) names.emplace_back(k.name);
  return names;
}

void GameSave::save(MainScene& state, MySqlLite& so) {
  write(state, so.data);
  // The store writes only what differs from its last flush, in one transaction; it writes
  // nothing while its error page stands or after an import.
  so.flush();
}

void GameSave::load(MainScene& state, MySqlLite& so) { read(state, so.data); }

void GameSave::write(MainScene& state, ValueMap& data) {
  state.loadOK = data.get("loadOK").toInt();
  if (state.loadOK == 1) state.board().kinokoToSaveVectors();

  data.set("loadOK", Value(int32_t{1}));
  for (const Key& k : table()) {
    switch (k.kind) {
      case Key::Kind::Whole: data.set(k.name, Value(int32_t{k.whole(state)})); break;
      case Key::Kind::Money: data.set(k.name, Value(k.money(state))); break;
      // A copy: the store compares it with what it last wrote, and later changes to the field
      // reach the store only through the next save.
      case Key::Kind::Vector: data.set(k.name, Value(VI(k.vector(state)))); break;
    }
  }
}

void GameSave::read(MainScene& state, const ValueMap& data) {
  std::vector<double> entries;
  for (const Key& k : table()) {
    const Value v = data.get(k.name);
    switch (k.kind) {
      case Key::Kind::Whole: {
        const double d = numberOf(v);
        if (wholeInRange(d, k.lo, k.hi)) {
          k.whole(state) = static_cast<int>(std::trunc(d));
        } else {
          logFallback(k.name, shown(v), std::to_string(k.newGame));
          k.whole(state) = k.newGame;
        }
        break;
      }
      case Key::Kind::Money: {
        const double d = numberOf(v);
        if (std::isfinite(d) && d >= k.lo && d <= k.hi) {
          k.money(state) = d;
        } else if (d > k.hi) {
          // Beyond the cap (also infinity): the cap, as the game holds every amount.
          platform::logWarning(kTag, std::string("save key ") + k.name + ": " + shown(v) + " is above the cap; using the cap");
          k.money(state) = k.hi;
        } else {
          logFallback(k.name, shown(v), "0");
          k.money(state) = 0;
        }
        break;
      }
      case Key::Kind::Vector: {
        std::vector<int>& field = k.vector(state);
        if (!entriesOf(v, entries) || entries.size() != k.length) {
          logFallback(k.name, v.isUndefined() ? "missing" : "not " + std::to_string(k.length) + " entries",
                      std::to_string(k.length) + " x " + std::to_string(k.newGame));
          field.assign(k.length, k.newGame);
          break;
        }
        field.assign(k.length, k.newGame);
        int bad = 0;
        for (size_t i = 0; i < k.length; ++i) {
          // Entry 0 belongs to no tile, customer or achievement and is always 0.
          const double hi = i == 0 ? 0 : k.hi;
          if (wholeInRange(entries[i], i == 0 ? 0 : k.lo, hi)) {
            field[i] = static_cast<int>(std::trunc(entries[i]));
          } else {
            ++bad;
          }
        }
        if (bad > 0) {
          logFallback(k.name, std::to_string(bad) + " entries out of range",
                      std::to_string(k.newGame) + " for those entries");
        }
        break;
      }
    }
  }
}

void GameSave::setNewGame(MainScene& state) {
  for (const Key& k : table()) {
    switch (k.kind) {
      case Key::Kind::Whole: k.whole(state) = k.newGame; break;
      case Key::Kind::Money: k.money(state) = 0; break;
      case Key::Kind::Vector: (k.vector(state)).assign(k.length, k.newGame); break;
    }
  }
}

}  // namespace mellowcap
