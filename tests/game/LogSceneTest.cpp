#include <gtest/gtest.h>

#include "app/Main.h"
#include "game/scenes/LogScene.h"
#include "store/MySqlLite.h"
#include "tests/support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;

// Saves come from other devices: whatever a key holds, its row shows bounded text.
TEST(LogSceneTest, EveryRowShowsItsKeyAsTheMainSceneSavesItWhateverTheStoreHolds) {
  AppRig rig;
  Main& main = rig.start();
  auto& data = main.so->data;
  struct Case {
    const char* key;
    Value stored;
    std::string shown;
  };
  const Case cases[] = {
      {"kinokoRank", Value(VI{0, 3, 12}), "0,3,12"},
      {"kinokoTime", Value(VN{1.9, -2.5}), "1,-2"},
      {"jissekiFlg", Value(Array{Value("4"), Value("x")}), "4,0"},
      {"kinokoUsed", Value("7"), "7"},
      {"playTimeLog", Value(), ""},
      {"money", Value("12.5"), "12.5"},
      {"specHiScore", Value(1e21), "1e+21"},
      {"orderHousyuu", Value("abc"), "NaN"},
      {"bookRank", Value("3.9"), "3"},
      {"pageNoMax", Value(VI{1, 2}), "0"},
      {"exp", Value(), "0"},
  };
  for (const auto& c : cases) {
    if (c.stored.isNull()) {
      data.remove(c.key);
    } else {
      data.set(c.key, c.stored);
    }
    EXPECT_EQ(LogScene::valueText(c.key), c.shown) << c.key;
  }
  // A list far longer than a row is cut to the row's length.
  data.set("kinokoRank", Value(VI(10000, 123456)));
  const std::string text = LogScene::valueText("kinokoRank");
  EXPECT_LE(text.size(), LogScene::VALUE_TEXT_MAX + 3);
  EXPECT_EQ(text.substr(text.size() - 3), "…");
  EXPECT_EQ(LogScene::keys().size(), 59u);
}

}  // namespace
}  // namespace mellowcap
