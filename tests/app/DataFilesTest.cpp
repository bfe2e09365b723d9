/*
 * Checks the game's text tables for shape, headers and the values the game builds on. The fixture
 * loads them through TextManager, and Tables then gives single cells by row and column. In most
 * tables row 0 is the header, so record n is row n; the map is cut into blocks of seven lines
 * instead. Expected values are written out here, so a deliberate change to the data has to be made
 * in both places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/MyUtil.h"
#include "app/Tables.h"
#include "app/TextLoader.h"
#include "app/TextManager.h"
#include "game/main_scene/MainSceneConst.h"
#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/Files.h"

using mellowcap::MainSceneConst;
using mellowcap::MyUtil;
using mellowcap::Tables;
using mellowcap::TextLoader;
using mellowcap::TextManager;

namespace {

// The loaded text keeps this mark, so it stays in front of the first cell of each table and the
// expectations for cell (0, 0) include it.
const std::string kBom = "\xEF\xBB\xBF";

std::string appDir() {
  // The environment variable wins over the folder fixed at build time, so the same test program
  // can check another application folder.
  const char* dir = std::getenv("MELLOWCAP_APP_DIR");
  return dir ? dir : MELLOWCAP_BINARY_DIR;
}

std::string rawFile(const std::string& name) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
  // which then fails the byte-order mark check.
  std::ifstream in(appDir() + "/textfile/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The shipped files, loaded the way the game loads them.
class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Files::setCurrent(std::make_shared<platform::Files>(appDir(), "/tmp/mellowcap-datafiles-unused"));
    manager_ = std::make_shared<TextManager>();
    for (const char* file : Tables::DATA_FILES) manager_->addFile(file);
    // The tests read the texts straight after this, so the loads asked for above must be done by
    // this one pump.
    loop_.pump();
    tables_ = std::make_unique<Tables>(manager_);
  }
  // The file layer is global; clearing it keeps this folder from reaching later tests.
  void TearDown() override { platform::Files::setCurrent(nullptr); }

  platform::VirtualClock clock_;
  // The loop is built on clock_, and members are built in the order of their declaration, so
  // clock_ has to stay above it.
  platform::FrameLoop loop_{clock_};
  std::shared_ptr<TextManager> manager_;
  std::unique_ptr<Tables> tables_;
};

TEST_F(DataFilesTest, EveryFileFitsItsGridWithFullRows) {
  const struct {
    const char* file;
    // The header line is counted too: 201 lines are a header and 200 records. The map's 168 lines
    // are 24 blocks of 7.
    size_t lines;
    size_t cells;  // of every data line; the map's first block lines have 2
  } shape[] = {
      {Tables::MAP_DATA_FILE, 168, 6},      {Tables::KINOKO_DATA_FILE, 201, 5}, {Tables::IRAINUSHI_DATA_FILE, 6, 20},
      {Tables::JISSEKI_DATA_FILE, 49, 4},   {Tables::OPENING_DATA_FILE, 6, 2},  {Tables::ENDING2_DATA_FILE, 4, 2},
  };
  for (const auto& s : shape) {
    const std::string raw = rawFile(s.file);
    ASSERT_EQ(raw.compare(0, 3, kBom), 0) << s.file << " starts with a byte-order mark";
    const std::string text = manager_->getLoadText(s.file);
    ASSERT_FALSE(text.empty()) << s.file;
    // Every line of the file is read: none is empty and none ends the table early.
    const auto rows = MyUtil::textFieldToArrayArray(text, "\t", 0, 0);
    EXPECT_EQ(rows.size(), s.lines) << s.file;
    size_t lineBreaks = 0;
    // Lines are parted by a single carriage return, so 201 lines hold 200 of them. A break after
    // the last line would also fail the count.
    for (char c : text) lineBreaks += c == '\r';
    EXPECT_EQ(lineBreaks + 1, s.lines) << s.file << ": lines after an empty one would be dropped";
    for (size_t r = 0; r < rows.size(); ++r) {
      // Every seventh line of the map opens a block and has only two filled cells.
      const bool blockHead = std::string(s.file) == Tables::MAP_DATA_FILE && r % 7 == 0;
      EXPECT_EQ(rows[r].size(), blockHead ? 2 : s.cells) << s.file << " line " << r;
      if (r > 0 && !blockHead && std::string(s.file) != Tables::MAP_DATA_FILE) {
        // Each row's first cell repeats its index, so a record's number can serve as its row.
        EXPECT_EQ(rows[r][0], std::to_string(r)) << s.file << " numbers its rows";
      }
    }
  }
}

TEST_F(DataFilesTest, HeadersAreTheOnesTheReadersKnow) {
  // The getter is passed as a member pointer, so one helper joins row 0 of any table. It is
  // applied to the raw pointer because unique_ptr has no ->* operator.
  auto header = [&](const std::string& (Tables::*get)(int, int), int cells) {
    std::string out;
    for (int c = 0; c < cells; ++c) out += (c ? "|" : "") + (tables_.get()->*get)(0, c);
    return out;
  };
  EXPECT_EQ(header(&Tables::getKinokoData, 5), kBom + "レベル|名称|性能|解放費用|説明文");
  EXPECT_EQ(header(&Tables::getJissekiData, 4), kBom + "番号|名称|条件|目標");
  EXPECT_EQ(header(&Tables::getOpeningData, 2), kBom + "番号|キノコ君のセリフ");
  EXPECT_EQ(header(&Tables::getEnding2Data, 2), kBom + "番号|キノコ君のセリフ");
  EXPECT_EQ(header(&Tables::getIrainushiData, 20),
            kBom + "番号|名前|説明文|メッセージ1|メッセージ2|メッセージ3|メッセージ4|メッセージ5|お礼1|お礼2|お礼3|"
                   "お礼4|お礼5|あいさつ1|あいさつ2|ふきだし1|ふきだし2|ふきだし3|ふきだし4|ふきだし5");
}

TEST_F(DataFilesTest, MapBlocksHoldTheBookRanks) {
  // Both tables are indexed by book rank, so entry 0 is a filler. In kOpened entry 1 is one too,
  // as rank 1 opens a whole area and not a single tile.
  const int kExp[25] = {0,    20,   40,   48,   57,   171,  239,   334,   467,   653,   914,   1279, 1790,
                        2506, 3007, 3608, 4329, 5194, 6232, 7478, 8973, 10767, 12920, 15504, 0};
  // The tile each book rank opens (row, column); rank 1 opens rows 2 to 4, columns 2 to 5.
  const int kOpened[15][2] = {{0, 0}, {0, 0}, {3, 1}, {2, 1}, {4, 1}, {1, 3}, {5, 3}, {1, 2},
                              {5, 4}, {1, 4}, {5, 2}, {1, 1}, {5, 5}, {1, 5}, {5, 1}};
  auto open = [&](int b, int r, int c) {
    // A block starts with its rank line and a line of column names, so tile row r lies r + 1 lines
    // below the head. For block 24 and r = 5 that is 23 * 7 + 5 + 1 = 167, the row read directly
    // below.
    return MyUtil::toInt(tables_->getMapData((b - 1) * MainSceneConst::MAP_DATA_BLOCK_ROWS + r + 1, c));
  };

  // Block 1 starts at row 0: "ランク1", "20" and four empty cells make a row of two.
  EXPECT_EQ(tables_->getMapData(0, 0), kBom + "ランク1");
  EXPECT_EQ(tables_->getMapData(0, 1), "20");
  EXPECT_EQ(tables_->getMapData(0, 2), "");
  EXPECT_EQ(open(1, 1, 1), 0);
  EXPECT_EQ(open(1, 2, 2), 1);
  EXPECT_EQ(open(1, 4, 5), 1);
  EXPECT_EQ(open(1, 5, 5), 0);
  // Block 24 starts at row 161, with no further experience and every tile open.
  EXPECT_EQ(tables_->getMapData(161, 0), "ランク24");
  EXPECT_EQ(tables_->getMapData(161, 1), "0");
  EXPECT_EQ(tables_->getMapData(167, 5), "1");

  // Holds the flags of the rank before, starting with all tiles closed. Row and column 0 are
  // unused, so the indices match the 1-based tiles.
  int previous[6][6] = {};
  for (int b = 1; b <= MainSceneConst::BOOK_RANK_MAX; ++b) {
    const int head = (b - 1) * MainSceneConst::MAP_DATA_BLOCK_ROWS;
    // The head of block 1 carries the byte-order mark and is checked above.
    if (b > 1) {
      EXPECT_EQ(tables_->getMapData(head, 0), "ランク" + std::to_string(b));
    }
    EXPECT_EQ(MyUtil::toInt(tables_->getMapData(head, 1)), kExp[b]) << "book rank " << b;
    EXPECT_EQ(tables_->getMapData(head + 1, 0), "XY0");
    EXPECT_EQ(tables_->getMapData(head + 1, 5), "X5");
    int count = 0, opened = 0;
    for (int r = 1; r <= 5; ++r) {
      EXPECT_EQ(tables_->getMapData(head + r + 1, 0), "Y" + std::to_string(r));
      for (int c = 1; c <= 5; ++c) {
        const int flag = open(b, r, c);
        ASSERT_TRUE(flag == 0 || flag == 1);
        // Once open, a tile must stay open at every later rank.
        EXPECT_GE(flag, previous[r][c]) << "book rank " << b << " closes (" << r << ", " << c << ")";
        // Rank 1 is left out because it opens 12 tiles at once; from rank 2 on, a newly opened
        // tile must be the one listed for that rank.
        if (flag && !previous[r][c] && b > 1) {
          ++opened;
          EXPECT_EQ(r, kOpened[b][0]) << "book rank " << b;
          EXPECT_EQ(c, kOpened[b][1]) << "book rank " << b;
        }
        count += flag;
        previous[r][c] = flag;
      }
    }
    // Rank 1 has 12 open tiles and each later rank adds one, so rank 14 reaches 11 + 14 = 25, the
    // whole map, and the count stays there.
    EXPECT_EQ(count, std::min(25, 11 + b)) << "open tiles at book rank " << b;
    EXPECT_EQ(opened, b >= 2 && b <= 14 ? 1 : 0) << "book rank " << b;
  }
}

TEST_F(DataFilesTest, KindsKeepTheTellingRowsAndRiseWithinTheMoneyCap) {
  const struct {
    int kind;
    const char* income;
    // A null pointer means that side is not checked for the kind. The cells are compared as text,
    // so the way a number is written matters as well as its value.
    const char* cost;
  } telling[] = {{1, "1", "0"}, {2, "3", "48360"}, {3, "9", "677040"}, {13, nullptr, "2.98E+16"},
                 {24, "94143178827", nullptr}, {25, "2.82E+15", nullptr}};
  for (const auto& t : telling) {
    if (t.income) {
      EXPECT_EQ(tables_->getKinokoData(t.kind, 2), t.income) << "kind " << t.kind;
    }
    if (t.cost) {
      EXPECT_EQ(tables_->getKinokoData(t.kind, 3), t.cost) << "kind " << t.kind;
    }
  }
  std::set<std::string> names;
  // Kind 1 costs 0 and must still count as a rise, so the cost starts at -1; its income is 1, so 0
  // is low enough there.
  double income = 0, cost = -1;
  for (int n = 1; n <= MainSceneConst::KINOKO_MAX; ++n) {
    const std::string& incomeText = tables_->getKinokoData(n, 2);
    const std::string& costText = tables_->getKinokoData(n, 3);
    const double nextIncome = MyUtil::toNumber(incomeText);
    const double nextCost = MyUtil::toNumber(costText);
    if (n <= 24) {
      // Incomes triple up to kind 24, where 3 to the 23rd is 94143178827. That is small enough for
      // a double to hold exactly, so plain equality works.
      EXPECT_EQ(nextIncome, std::pow(3.0, n - 1)) << "kind " << n;
    }
    EXPECT_GT(nextIncome, income) << "kind " << n;
    EXPECT_GT(nextCost, cost) << "kind " << n;
    EXPECT_LT(nextCost, MainSceneConst::MONEY_MAX) << "kind " << n;
    EXPECT_LT(nextIncome * 25, MainSceneConst::MONEY_MAX) << "kind " << n;
    // Plain digits first, the exponent form from kind 25 (incomes) and kind 13 (costs).
    EXPECT_EQ(incomeText.find('E') != std::string::npos, n >= 25) << incomeText;
    EXPECT_EQ(costText.find('E') != std::string::npos, n >= 13) << costText;
    income = nextIncome;
    cost = nextCost;

    const std::string& name = tables_->getKinokoData(n, 1);
    EXPECT_FALSE(name.empty());
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(name).second) << "kind " << n << " repeats the name " << name;
    // One or two lines of description.
    const std::string& description = tables_->getKinokoData(n, 4);
    EXPECT_FALSE(description.empty());
    size_t breaks = 0;
    // An '@' parts two lines of a description, so no mark means one line and one mark means two.
    // The search resumes one place after each hit.
    for (size_t at = 0; (at = description.find('@', at)) != std::string::npos; ++at) ++breaks;
    EXPECT_LE(breaks, 1u) << "kind " << n;
  }
}

TEST_F(DataFilesTest, AchievementsHaveTheirGoals) {
  // Entry 0 is a filler, so achievement n has its goal at index n.
  const int kGoal[37] = {0,    3600, 36000, 500,   10,    1000,  10000, 10,   100,  1000, 10000, 1000, 5000,
                         5000, 20000, 10,   100,   100,   2000,  15,    1,    1,    1,    1,     1,    144000,
                         1000, 50,   30000, 300,   30000, 15000, 50000, 300,  300,  1,    100};
  for (int n = 1; n <= MainSceneConst::JISSEKI_NUM; ++n) {
    EXPECT_EQ(MyUtil::toInt(tables_->getJissekiData(n, 3)), kGoal[n]) << "achievement " << n;
    EXPECT_FALSE(tables_->getJissekiData(n, 1).empty());
    EXPECT_FALSE(tables_->getJissekiData(n, 2).empty());
  }
  // The rows above the last real achievement must exist as placeholders, with question marks for
  // texts and a goal of 0.
  for (int n = MainSceneConst::JISSEKI_NUM + 1; n <= MainSceneConst::JISSEKI_MAX; ++n) {
    EXPECT_EQ(tables_->getJissekiData(n, 1), "？");
    EXPECT_EQ(tables_->getJissekiData(n, 2), "？");
    EXPECT_EQ(tables_->getJissekiData(n, 3), "0");
  }
}

TEST_F(DataFilesTest, CustomersAndSpeechAreComplete) {
  // Column 0 holds the customer's number, so the check for text starts at column 1.
  for (int n = 1; n <= MainSceneConst::ORDER_CHARA_PICTURE_MAX; ++n)
    for (int c = 1; c < Tables::IRAINUSHI_CELLS; ++c)
      EXPECT_FALSE(tables_->getIrainushiData(n, c).empty()) << "customer " << n << " column " << c;
  for (int n = 1; n <= MainSceneConst::TUTORIAL_OPENING_SERIFU_MAX; ++n)
    EXPECT_FALSE(tables_->getOpeningData(n, 1).empty()) << "opening line " << n;
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(tables_->getEnding2Data(n, 1).empty()) << "ending line " << n;
  // The ending table has a header and three lines. Row 4 lies past its end and must read as an
  // empty text, not fail.
  EXPECT_EQ(tables_->getEnding2Data(4, 1), "");
}

}  // namespace
