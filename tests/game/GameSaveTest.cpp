/*
 * Checks how the game state is written to a save and read back, first through a plain in-memory
 * map and then through the real store with a restart in between. The in-memory tests write a
 * state, pass the map through a helper that imitates a restart, damage some entries and read the
 * result into a second state, while a log capture shows which keys were refused. Order matters:
 * the first write into an empty map counts as a new game, and a later write into the same map
 * finds the loadOK of the one before, which changes how the board is saved.
 */
#include "game/main_scene/GameSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/main_scene/MainScene.h"
#include "game/figures/Kinoko.h"
#include "platform/io/Log.h"
#include "store/ValueMap.h"
#include "tests/store/StoreFixture.h"

namespace mellowcap {
namespace {

// A bare scene (not built over its layout): every saved field, in the scene and its rooms.
using SavedState = MainScene;

// Gives the text form of a vector of n zeros, entries parted by commas: zeros(3) is "0,0,0". The
// first zero is written before the loop, so n is expected to be at least 1.
std::string zeros(int n) {
  std::string s = "0";
  for (int i = 1; i < n; ++i) s += ",0";
  return s;
}

// Every key of the save with the value a new game's first save writes.
const std::map<std::string, std::string>& newGameSave() {
  // Built once, on the first call, so the returned reference stays valid for the whole run. The 59
  // zero keys and the 12 set one by one make the 71 that the size checks expect; a newly saved
  // field needs an entry here and higher counts in those checks.
  static const std::map<std::string, std::string> keys = [] {
    std::map<std::string, std::string> m;
    for (const char* key :
         {"money", "specHiScore", "exp", "kirifukiKaifukuTime", "kirifukiTicket", "feverTime",
          "feverInterval", "feverKinokoMergeMax", "feverKinokoSyutsugenMax", "feverComboMax",
          "feverKinokoMergeNum", "feverKinokoSyutsugenNum", "feverComboNum", "feverBonus",
          "tutorialEvent", "orderFlg", "orderCharaNo", "orderKinoko1Rank", "orderKinoko2Rank",
          "orderKinoko3Rank", "orderKinoko1Num", "orderKinoko2Num", "orderKinoko3Num",
          "orderKinoko1Max", "orderKinoko2Max", "orderKinoko3Max", "orderHousyuu",
          "orderHousyuuTemp", "orderHousyuuKinokoRank", "orderInterval",
          "orderButtonBikkuriVisibleKanryouFlg", "orderMessageNo", "ticketGomiNum",
          "zukanBikkuriVisibleFlg", "spo1No", "spo2No", "spo3No", "spoInterval", "spoFuka",
          "opening2Flg", "rankHyoujiFlg", "hanteiCellKinoko", "playTime", "gomiUseJisseki",
          "gomiCancelJisseki", "kinokoMergeJisseki", "orderTasseiJisseki",
          "suitekiKaisyuuJisseki", "kirifukiUseJisseki", "feverNumJisseki",
          "kinokoCharaTapJisseki", "comboNumJisseki", "comboMaxJisseki", "houchiJisseki",
          "cellFullJisseki", "orderCharaFriendPointJisseki", "kinokoKaihouJisseki", "dougaJisseki",
          "kinokoKaihouJisseki2"}) {
      m[key] = "0";
    }
    m["loadOK"] = "1";
    m["bookRank"] = "1";
    m["kirifukiRank"] = "1";
    m["kirifuki"] = "40";
    m["kinokoMaxRank"] = "1";
    m["pageNo"] = "1";
    m["pageNoMax"] = "1";
    m["kinokoHasseiJisseki"] = "3";
    // The board has 25 tiles with keys 1 to 25, so its vectors hold 26 entries and entry 0 belongs
    // to no tile.
    m["kinokoRank"] = zeros(26);
    m["kinokoTime"] = zeros(26);
    m["orderCharaFriendPoint"] = zeros(6);
    m["jissekiFlg"] = zeros(49);
    return m;
  }();
  return keys;
}

// What a restart of the store gives back: single values as text, vectors typed.
ValueMap afterRestart(const ValueMap& written) {
  ValueMap back;
  for (const auto& [key, value] : written) {
    // Single values turn into text because the store hands them back that way, so a read has to
    // convert them. Vectors are deep copied, which keeps later damage to the result away from the
    // written map.
    back.set(key, value.isCollection() ? value.deepCopy() : Value(value.toString()));
  }
  return back;
}

// Collects the GameSave log lines for as long as it lives, in place of the sink that was set
// before. The sink holds this object's address, so the capture must stay where it was built until
// its destructor puts the former sink back. Create it just before the read under test, or lines
// from earlier work are counted too.
class LogCapture {
 public:
  LogCapture() {
    previous_ = platform::setLogSink([this](platform::LogLevel, std::string_view tag, std::string_view m) {
      // The message is a view, so its text is copied into a string that outlives the call. Lines
      // with another tag are dropped.
      if (tag == "GameSave") lines.emplace_back(m);
    });
  }
  ~LogCapture() { platform::setLogSink(previous_); }
  bool mentions(const std::string& key) const {
    for (const auto& l : lines) {
      // The colon ends the key, so a line about pageNoMax does not count as a mention of pageNo.
      if (l.find("save key " + key + ":") != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

TEST(GameSaveTest, NewGameFirstSaveWritesEveryKeyWithItsNewGameValue) {
  SavedState state;
  ValueMap data;
  GameSave::write(state, data);

  // The size together with the loop below makes the match exact: 71 expected keys are all found in
  // a map of 71, so no extra key can hide in it.
  EXPECT_EQ(data.size(), 71u);
  EXPECT_EQ(GameSave::keys().size(), 71u);
  EXPECT_EQ(GameSave::keys().front(), "loadOK");
  for (const auto& [key, expected] : newGameSave()) {
    ASSERT_TRUE(data.has(key)) << key;
    EXPECT_EQ(data.get(key).toString(), expected) << key;
  }
  EXPECT_EQ(data.get("kinokoRank").vi()->size(), 26u);
  EXPECT_EQ(data.get("kinokoRank").kind(), Value::Kind::VI);
  // Before a restart the values still have their own types: money is a floating-point number,
  // while bookRank is a whole number.
  EXPECT_EQ(data.get("money").kind(), Value::Kind::Number);
  EXPECT_EQ(data.get("bookRank").kind(), Value::Kind::Int);
  // The save read the store's loadOK (none yet) before writing its own.
  EXPECT_EQ(state.loadOK, 0);
}

TEST(GameSaveTest, SecondSaveOfTheConstructionStoresTheDropperQueue) {
  SavedState state;
  ValueMap data;
  GameSave::write(state, data);
  // The queue is set between the two writes, so these numbers can reach the map only through the
  // second one. That write also finds the loadOK of 1 stored by the first, which is why the state
  // ends with loadOK at 1.
  state.dropper().spo1No = 1;
  state.dropper().spo2No = 2;
  state.dropper().spo3No = 4;
  GameSave::write(state, data);
  EXPECT_EQ(state.loadOK, 1);
  EXPECT_EQ(data.get("spo1No").toInt(), 1);
  EXPECT_EQ(data.get("spo2No").toInt(), 2);
  EXPECT_EQ(data.get("spo3No").toInt(), 4);
}

TEST(GameSaveTest, BoardIsCopiedByTileKeyOnceASavedGameExists) {
  SavedState state;
  // The pieces are the source of the copy, so each tile from 1 to 5 in both directions gets one.
  // Index 0 of the rows and columns stays unused.
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) state.board().kinoko[y][x] = std::make_shared<Kinoko>();
  }
  state.board().kinoko[2][3]->rank = 7;  // row 2, column 3: tile key 8
  state.board().kinoko[2][3]->time = 12;
  // The tile key is (row - 1) * 5 + column: (2 - 1) * 5 + 3 = 8 for the piece above, and (5 - 1) *
  // 5 + 5 = 25 for this last one.
  state.board().kinoko[5][5]->rank = 200;
  ValueMap data;
  // No saved game in the store yet: the board vectors go out as they stand.
  GameSave::write(state, data);
  // The pieces already carry ranks 7 and 200 here, yet the vectors are still zero: the first write
  // does not look at the pieces.
  EXPECT_EQ(*data.get("kinokoRank").vi(), VI(26, 0));
  EXPECT_EQ(*data.get("kinokoTime").vi(), VI(26, 0));

  // Nothing in the state was changed by the test since the first write. What differs is the loadOK
  // now in the map, and it makes this write gather ranks and times from the pieces.
  GameSave::write(state, data);
  VI ranks(26, 0);
  ranks[8] = 7;
  ranks[25] = 200;
  VI times(26, 0);
  times[8] = 12;
  EXPECT_EQ(*data.get("kinokoRank").vi(), ranks);
  EXPECT_EQ(*data.get("kinokoTime").vi(), times);
}

TEST(GameSaveTest, SavedVectorsAreCopiesOfTheFields) {
  SavedState state;
  ValueMap data;
  GameSave::write(state, data);
  state.achievements().jissekiFlg[5] = 1;  // a change after the save stays out of the store until the next one
  // vi() gives access to the stored vector itself, so if the save shared it with the field, the 1
  // set above would show here.
  EXPECT_EQ(data.get("jissekiFlg").vi()->at(5), 0);
}

// Uses values at or near the ends of their ranges, such as rank 200, tutorialEvent 1023 and
// playTime 999999999, along with negative countdowns, so that a range check drawn too tight shows
// up as a log line.
TEST(GameSaveTest, EveryFieldComesBackAfterARestart) {
  SavedState saved;
  saved.wallet().money = 1.2345678901234567e+42;
  saved.wallet().specHiScore = 19092996.5;
  saved.book().bookRank = 15;
  saved.book().exp = 3000;
  saved.sprayer().kirifuki = 41;
  saved.sprayer().kirifukiTicket = 99;
  saved.board().kinokoMaxRank = 200;
  saved.board().pageNo = 150;
  saved.board().pageNoMax = 180;
  saved.fever().feverTime = 42;
  saved.fever().feverInterval = -12;
  saved.dropper().spoInterval = -3;
  saved.tutorials().tutorialEvent = 1023;
  saved.orders().orderHousyuuTemp = 7.5e+30;
  saved.orders().orderCharaNo = 5;
  saved.orders().orderMessageNo = 5;
  saved.achievements().playTime = 999999999;
  // The vectors are filled directly, with no pieces on the board. This works because a first write
  // sends them out as they stand.
  saved.board().kinokoRank[8] = 7;
  saved.board().kinokoRank[25] = 200;
  saved.board().kinokoTime[8] = 44;
  saved.orders().orderCharaFriendPoint = {0, 8, 3, 0, 8, 1};
  saved.achievements().jissekiFlg[36] = 2;
  saved.achievements().jissekiFlg[1] = 1;
  ValueMap data;
  GameSave::write(saved, data);

  SavedState loaded;
  LogCapture log;
  GameSave::read(loaded, afterRestart(data));
  // The message part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  // Compared for exact equality on purpose: the value went through text, so the text must carry
  // enough digits to give back the very same double.
  EXPECT_EQ(loaded.wallet().money, saved.wallet().money);
  EXPECT_EQ(loaded.wallet().specHiScore, saved.wallet().specHiScore);
  EXPECT_EQ(loaded.orders().orderHousyuuTemp, saved.orders().orderHousyuuTemp);
  EXPECT_EQ(loaded.book().bookRank, 15);
  EXPECT_EQ(loaded.book().exp, 3000);
  EXPECT_EQ(loaded.sprayer().kirifuki, 41);
  EXPECT_EQ(loaded.sprayer().kirifukiTicket, 99);
  EXPECT_EQ(loaded.board().kinokoMaxRank, 200);
  EXPECT_EQ(loaded.board().pageNo, 150);
  EXPECT_EQ(loaded.board().pageNoMax, 180);
  EXPECT_EQ(loaded.fever().feverTime, 42);
  EXPECT_EQ(loaded.fever().feverInterval, -12);
  EXPECT_EQ(loaded.dropper().spoInterval, -3);
  EXPECT_EQ(loaded.tutorials().tutorialEvent, 1023);
  EXPECT_EQ(loaded.orders().orderCharaNo, 5);
  EXPECT_EQ(loaded.achievements().playTime, 999999999);
  EXPECT_EQ(loaded.board().kinokoRank, saved.board().kinokoRank);
  EXPECT_EQ(loaded.board().kinokoTime, saved.board().kinokoTime);
  EXPECT_EQ(loaded.orders().orderCharaFriendPoint, saved.orders().orderCharaFriendPoint);
  EXPECT_EQ(loaded.achievements().jissekiFlg, saved.achievements().jissekiFlg);
  // This field was not set above, so 3 is the new game's value after a trip through the save.
  EXPECT_EQ(loaded.achievements().kinokoHasseiJisseki, 3);
}

// Mixes the ways a save can be damaged: keys that are missing, vectors of the wrong length, single
// entries out of range and a value that is no number. Each bad key has to fall back to its new
// game value and be logged, while its neighbours keep what was saved.
TEST(GameSaveTest, DamagedSaveLoadsAsAPlayableNewGameValuedState) {
  SavedState saved;
  saved.wallet().money = 5000;
  saved.board().pageNoMax = 12;
  saved.board().kinokoMaxRank = 14;
  saved.board().kinokoRank[3] = 9;
  ValueMap data;
  GameSave::write(saved, data);
  ValueMap damaged = afterRestart(data);
  damaged.remove("kirifuki");
  damaged.remove("specHiScore");
  damaged.remove("jissekiFlg");
  // Three entries where six belong: the length is wrong, so the whole vector is reset, although 0
  // and 8 are values that load elsewhere.
  damaged.set("orderCharaFriendPoint", Value(VI{0, 8, 8}));
  damaged.set("kinokoTime", Value(VI(25, 0)));
  // This vector has the right length, so it is judged entry by entry. The 9 on tile 3 is good, 201
  // on tile 4 is above the highest rank of 200, and the 5 sits in entry 0, which has no tile.
  VI ranks(26, 0);
  ranks[3] = 9;
  ranks[4] = 201;
  ranks[0] = 5;
  damaged.set("kinokoRank", Value(ranks));
  damaged.set("bookRank", Value("0"));
  damaged.set("money", Value("NaN"));

  SavedState loaded;
  // The target starts with wrong values so that skipping a bad key is not enough to pass. Left
  // alone, money would stay 77 and kirifuki 3 instead of becoming 0 and 40, and the emptied
  // jissekiFlg would lack its 49 entries.
  loaded.wallet().money = 77;
  loaded.book().bookRank = 9;
  loaded.sprayer().kirifuki = 3;
  loaded.achievements().jissekiFlg.clear();
  LogCapture log;
  GameSave::read(loaded, damaged);

  EXPECT_EQ(loaded.wallet().money, 0);
  EXPECT_EQ(loaded.book().bookRank, 1);
  EXPECT_EQ(loaded.sprayer().kirifuki, 40);
  EXPECT_EQ(loaded.wallet().specHiScore, 0);
  EXPECT_EQ(loaded.achievements().jissekiFlg, std::vector<int>(49, 0));
  EXPECT_EQ(loaded.orders().orderCharaFriendPoint, std::vector<int>(6, 0));
  EXPECT_EQ(loaded.board().kinokoTime, std::vector<int>(26, 0));
  // Only the bad entries of a board vector of the right length are dropped.
  EXPECT_EQ(loaded.board().kinokoRank[3], 9);
  EXPECT_EQ(loaded.board().kinokoRank[4], 0);
  EXPECT_EQ(loaded.board().kinokoRank[0], 0);
  // The keys that were good are kept.
  EXPECT_EQ(loaded.board().pageNoMax, 12);
  EXPECT_EQ(loaded.board().kinokoMaxRank, 14);
  for (const char* key : {"kirifuki", "specHiScore", "jissekiFlg", "orderCharaFriendPoint",
                          "kinokoTime", "kinokoRank", "bookRank", "money"}) {
    EXPECT_TRUE(log.mentions(key)) << key;
  }
  // A good key must stay out of the log; otherwise the mentions above would prove nothing about
  // the damage.
  EXPECT_FALSE(log.mentions("pageNoMax"));
}

// Tests one key at a time. Each row takes a new game's save, replaces a single value and reads it
// into a new state. Whether the value was accepted is seen from the log alone: a refused key is
// mentioned and an accepted one is not. Many rows come in pairs on both sides of a limit, such as
// 200 and 201 for kinokoMaxRank, so moving a limit means changing both.
TEST(GameSaveTest, EachStoredValueIsCheckedAgainstItsRange) {
  struct Row {
    const char* key;
    Value stored;
    bool accepted;
  };
  const Row rows[] = {
      {"kinokoMaxRank", Value("200"), true},
      {"kinokoMaxRank", Value("201"), false},
      {"kinokoMaxRank", Value("0"), false},
      {"pageNo", Value("abc"), false},
      {"pageNoMax", Value(4294967297.0), false},  // would wrap to 1 as a 32-bit whole number
      {"bookRank", Value("24"), true},
      {"bookRank", Value("25"), false},
      {"bookRank", Value("3.7"), true},  // whole-number fields drop the fraction
      {"orderCharaNo", Value("6"), false},
      {"orderMessageNo", Value("-1"), false},
      {"spo2No", Value("5"), true},
      {"spo2No", Value("6"), false},
      {"kirifukiTicket", Value("100"), false},
      // Feeding goes on while the stuck-board hint hides a ready ticket: a count past 40 is
      // the player's, kept.
      {"ticketGomiNum", Value("41"), true},
      {"ticketGomiNum", Value("999999999"), true},
      {"ticketGomiNum", Value("-1"), false},
      {"tutorialEvent", Value("1024"), false},
      {"orderKinoko2Rank", Value("201"), false},
      {"orderHousyuuKinokoRank", Value("-5"), false},
      {"feverInterval", Value("-100"), true},
      // Every whole-number key leaves its arithmetic in range: a countdown from a day below 0,
      // a counter far below the end of the int range.
      {"feverInterval", Value("-86400"), true},
      {"feverInterval", Value("-86401"), false},
      {"orderInterval", Value("-2147483648"), false},
      {"spoInterval", Value("-2147483648"), false},
      {"spoInterval", Value("300"), true},
      {"exp", Value("999999999"), true},
      {"exp", Value("2147483647"), false},
      {"feverComboNum", Value("2147483647"), false},
      {"feverKinokoMergeMax", Value("1000000000"), false},
      {"kirifukiRank", Value("-5"), false},
      {"money", Value("9.99999e+158"), true},
      {"money", Value("1e+159"), false},
      {"money", Value("-1"), false},
      {"money", Value("Infinity"), false},
      {"orderHousyuu", Value(VI{1, 2}), false},
      {"playTime", Value("1000000000"), false},
      {"kinokoRank", Value("0"), false},  // a single value where a vector belongs
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " = " + r.stored.toString());
    SavedState saved;
    ValueMap data;
    GameSave::write(saved, data);
    ValueMap stored = afterRestart(data);
    // Set after the imitated restart, so a row's value arrives with the type given in the table.
    // The 4294967297.0 would otherwise be turned into text first.
    stored.set(r.key, r.stored);
    SavedState loaded;
    LogCapture log;
    GameSave::read(loaded, stored);
    EXPECT_EQ(log.mentions(r.key), !r.accepted);
  }
}

TEST(GameSaveTest, MoneyAboveTheCapLoadsAsTheCap) {
  // Too much is cut to the cap rather than reset, so 1e+159 and positive infinity both load as
  // MONEY_MAX. Negative values, NaN and negative infinity have no sensible nearest amount and load
  // as 0. Either way the key is logged, because the stored value was not taken as it stood.
  const struct {
    const char* stored;
    double loaded;
  } rows[] = {{"1e+159", MainSceneConst::MONEY_MAX}, {"Infinity", MainSceneConst::MONEY_MAX},
              {"1.999998e+159", MainSceneConst::MONEY_MAX}, {"-1", 0}, {"NaN", 0}, {"-Infinity", 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.stored);
    SavedState saved;
    ValueMap data;
    GameSave::write(saved, data);
    ValueMap stored = afterRestart(data);
    stored.set("orderHousyuuTemp", Value(r.stored));
    SavedState loaded;
    LogCapture log;
    GameSave::read(loaded, stored);
    EXPECT_EQ(loaded.orders().orderHousyuuTemp, r.loaded);
    EXPECT_TRUE(log.mentions("orderHousyuuTemp"));
  }
}

TEST(GameSaveTest, BadValuesAreLoggedShortAndEscaped) {
  SavedState saved;
  ValueMap data;
  GameSave::write(saved, data);
  ValueMap stored = afterRestart(data);
  // Ten million digits: the log line must give the length and a short piece of the value, not the
  // whole of it.
  stored.set("bookRank", Value(std::string(10'000'000, '9')));
  // Holds an escape character, a line feed and a carriage return. Written raw, the line feed would
  // start what looks like a log line of its own, and the escape sequence could act on a terminal.
  stored.set("pageNo", Value(std::string("x\x1b[2J\nGameSave: forged line\r")));
  // Three cases in one string: e3 81 82 is one whole UTF-8 character, ff can't occur in UTF-8 at
  // all, and c2 9b is well formed but encodes the control character U+009B.
  stored.set("orderMessageNo", Value(std::string("\xe3\x81\x82\xff\xc2\x9b")));
  SavedState loaded;
  LogCapture log;
  GameSave::read(loaded, stored);
  // Stops the test on any other count, since the checks below use the entries 0 to 2. Their order
  // is that in which the keys are read: bookRank, pageNo, orderMessageNo.
  ASSERT_EQ(log.lines.size(), 3u);
  for (const auto& line : log.lines) {
    EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
    // The cast is needed where char is signed: the bytes of the readable character are above 0x7f
    // and would compare as negative numbers.
    for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
  }
  EXPECT_NE(log.lines[0].find("(10000000 bytes)"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[1].find("\"x\\x1b[2J\\x0aGameSave: forged line\\x0d\""), std::string::npos) << log.lines[1];
  // Whole characters stay readable; broken bytes and C1 controls are escaped.
  EXPECT_NE(log.lines[2].find("\"\xe3\x81\x82\\xff\\xc2\\x9b\""), std::string::npos) << log.lines[2];
}

// Dirties fields in several rooms, resets them and then compares the saves instead of the fields.
// Both states are written once into an empty map, so both go through the same first write, and a
// saved field that the reset misses shows up as a differing key.
TEST(GameSaveTest, NewGameResetsEverySavedField) {
  SavedState dirty;
  ValueMap played;
  dirty.wallet().money = 123;
  dirty.book().bookRank = 20;
  dirty.board().kinokoRank[5] = 9;
  dirty.achievements().kinokoHasseiJisseki = 500;
  // The length is wrong as well as the values, so the reset has to rebuild the vector with 49
  // entries rather than just clear what is there.
  dirty.achievements().jissekiFlg.assign(10, 1);
  GameSave::setNewGame(dirty);
  GameSave::write(dirty, played);

  SavedState fresh;
  ValueMap expected;
  GameSave::write(fresh, expected);
  for (const auto& [key, value] : expected) {
    EXPECT_TRUE(played.get(key).deepEquals(value)) << key;
  }
}

// ---- Through the save store and a real restart of it ------------------------------------

class GameSaveStoreTest : public testing::StoreFixture {
 protected:
  // Builds the row text of a stored vector, where each entry is followed by a line feed, the last
  // one included: lines(2) is "0\n0\n".
  std::string lines(int n, const std::string& value = "0") {
    std::string s;
    for (int i = 0; i < n; ++i) s += value + "\n";
    return s;
  }
};

TEST_F(GameSaveStoreTest, NewGameFirstSaveWritesSeventyOneRows) {
  MySqlLite& so = start();
  // Counted after the start, so rows the store may already hold don't enter the difference.
  const int before = rawRowCount();
  SavedState state;
  GameSave::save(state, so);

  EXPECT_EQ(rawRowCount() - before, 71);
  // A raw row is a pair of type and text: "P" marks a single value and "VI" a vector.
  EXPECT_EQ(rawRow("loadOK"), (std::pair<std::string, std::string>{"P", "1"}));
  EXPECT_EQ(rawRow("kinokoRank"), (std::pair<std::string, std::string>{"VI", lines(26)}));
  EXPECT_EQ(rawRow("jissekiFlg"), (std::pair<std::string, std::string>{"VI", lines(49)}));
  EXPECT_EQ(rawRow("kirifuki"), (std::pair<std::string, std::string>{"P", "40"}));
  EXPECT_EQ(rawRow("kinokoHasseiJisseki"), (std::pair<std::string, std::string>{"P", "3"}));
  EXPECT_EQ(rawRow("money"), (std::pair<std::string, std::string>{"P", "0"}));
}

TEST_F(GameSaveStoreTest, ScalarsComeBackAsTextAndLoadConverted) {
  {
    MySqlLite& so = start();
    SavedState played;
    // With this first save done, the next one counts as a save over an existing game, which is the
    // path a running game takes.
    GameSave::save(played, so);  // the new game's first save
    played.wallet().money = 9.99999e+158;
    // The sum is not exactly 0.3 but 0.30000000000000004, so text with fewer digits would load as
    // another number and fail the exact comparison below.
    played.wallet().specHiScore = 0.1 + 0.2;
    played.book().bookRank = 24;
    played.book().exp = 0;
    played.fever().feverInterval = -40;
    played.board().kinokoMaxRank = 200;
    played.board().pageNoMax = 200;
    played.board().pageNo = 196;
    played.board().kinokoRank[8] = 7;  // the board as a loaded game keeps it until its pieces exist
    played.board().kinokoTime[8] = 31;
    played.orders().orderCharaFriendPoint[3] = 8;
    played.achievements().jissekiFlg[48] = 2;
    played.dropper().spo1No = 4;
    GameSave::save(played, so);
  }
  MySqlLite& so = start();  // a real restart over the same files
  // The types have changed with the restart: single values are now text, numbers included, while
  // the vectors keep their kind. The load below has to convert the text.
  EXPECT_TRUE(so.data.get("money").isString());
  EXPECT_EQ(so.data.get("bookRank").toString(), "24");
  EXPECT_TRUE(so.data.get("bookRank").isString());
  EXPECT_EQ(so.data.get("kinokoRank").kind(), Value::Kind::VI);

  SavedState loaded;
  GameSave::load(loaded, so);
  EXPECT_EQ(loaded.wallet().money, 9.99999e+158);
  EXPECT_EQ(loaded.wallet().specHiScore, 0.1 + 0.2);
  EXPECT_EQ(loaded.book().bookRank, 24);
  EXPECT_EQ(loaded.fever().feverInterval, -40);
  EXPECT_EQ(loaded.board().kinokoMaxRank, 200);
  EXPECT_EQ(loaded.board().pageNo, 196);
  EXPECT_EQ(loaded.board().kinokoRank[8], 7);
  EXPECT_EQ(loaded.board().kinokoTime[8], 31);
  EXPECT_EQ(loaded.orders().orderCharaFriendPoint[3], 8);
  EXPECT_EQ(loaded.achievements().jissekiFlg[48], 2);
  EXPECT_EQ(loaded.dropper().spo1No, 4);
  EXPECT_EQ(loaded.achievements().kinokoHasseiJisseki, 3);
}

TEST_F(GameSaveStoreTest, SavingAgainWithoutAChangeWritesNoRow) {
  MySqlLite& so = start();
  SavedState state;
  state.wallet().money = 1234;
  GameSave::save(state, so);
  // The second save brings the store to the settled state of a running game, so nothing is left
  // for the third one to change.
  GameSave::save(state, so);
  // Rows edited behind the store's back show whether the next save rewrote them.
  rawExec("UPDATE etc_data_ruvo SET value = 'untouched' WHERE key IN ('money', 'jissekiFlg', 'loadOK')");
  GameSave::save(state, so);
  EXPECT_EQ(rawRow("money").second, "untouched");
  EXPECT_EQ(rawRow("jissekiFlg").second, "untouched");
  EXPECT_EQ(rawRow("loadOK").second, "untouched");

  // One changed field rewrites one row. The edited jissekiFlg row stays as it is, so the store
  // compares key by key with the values it holds, not with what is in the file.
  state.wallet().money = 1235;
  GameSave::save(state, so);
  EXPECT_EQ(rawRow("money").second, "1235");
  EXPECT_EQ(rawRow("jissekiFlg").second, "untouched");
}

TEST_F(GameSaveStoreTest, DamagedSaveFromAnotherDeviceLoadsPlayable) {
  {
    MySqlLite& so = start();
    SavedState played;
    played.board().pageNoMax = 30;
    played.board().kinokoMaxRank = 31;
    GameSave::save(played, so);
  }
  rawExec("DELETE FROM etc_data_ruvo WHERE key IN ('kirifuki', 'orderHousyuu')");
  rawExec("UPDATE etc_data_ruvo SET value = 'NaN' WHERE key = 'money'");
  rawExec("UPDATE etc_data_ruvo SET value = '0' WHERE key = 'bookRank'");
  rawExec("UPDATE etc_data_ruvo SET value = '201' WHERE key = 'kinokoMaxRank'");
  // Two entries instead of 26, in the store's own row format, so the whole vector is expected to
  // fall back to zeros.
  rawExec("UPDATE etc_data_ruvo SET value = '0\n5\n' WHERE key = 'kinokoRank'");
  // Keeps the length right and spoils one entry. The old text begins with "0\n0\n", four
  // characters, and substr counts from 1, so everything from the fifth character on is kept: 2 new
  // entries and 24 old ones make 26, with 201 in entry 1.
  rawExec("UPDATE etc_data_ruvo SET value = '0\n201\n' || substr(value, 5) WHERE key = 'kinokoTime'");

  // The rows were edited before this start, which reads them afresh; the values held since the
  // earlier start would hide the damage.
  MySqlLite& so = start();
  SavedState loaded;
  GameSave::load(loaded, so);
  EXPECT_EQ(loaded.wallet().money, 0);
  EXPECT_EQ(loaded.book().bookRank, 1);
  EXPECT_EQ(loaded.board().kinokoMaxRank, 1);
  EXPECT_EQ(loaded.sprayer().kirifuki, 40);
  EXPECT_EQ(loaded.orders().orderHousyuu, 0);
  EXPECT_EQ(loaded.board().kinokoRank, std::vector<int>(26, 0));
  EXPECT_EQ(loaded.board().kinokoTime.size(), 26u);
  EXPECT_EQ(loaded.board().kinokoTime[1], 0);
  // Each key is judged on its own: pageNoMax keeps its 30 even though kinokoMaxRank was refused
  // and fell back to 1.
  EXPECT_EQ(loaded.board().pageNoMax, 30);
}

}  // namespace
}  // namespace mellowcap
