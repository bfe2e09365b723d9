/*
 * Checks how Tables turns tab-separated text into grids of cells. A test writes a file into the
 * temporary folder, asks a TextManager to add it, pumps the frame loop so that the load completes,
 * and then reads cells by row and column through Tables. Without the pump the text is not there
 * yet, and a read gives an empty string. Row 0 is the heading line, so the data begins at row 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TablesTestFolder.h"
#include "app/MyUtil.h"
#include "app/Tables.h"
#include "app/TextManager.h"

using mellowcap::MyUtil;
using mellowcap::Tables;
using mellowcap::TextManager;

namespace {

// The UTF-8 byte-order mark. It is not stripped on loading, so the first heading cell is expected
// to begin with these three bytes.
const std::string kBom = "\xEF\xBB\xBF";

class TablesTest : public TablesTestFolder {
 protected:
  // Loads one kind-table file and gives tables over it.
  std::unique_ptr<Tables> kindsFrom(const std::string& bytes) {
    writeDataFile(Tables::KINOKO_DATA_FILE, bytes);
    // A new manager for each call, so the text loaded for one case cannot turn up in the next.
    manager_ = std::make_shared<TextManager>();
    manager_->addFile(Tables::KINOKO_DATA_FILE);
    loop_.pump();
    return std::make_unique<Tables>(manager_);
  }
  std::shared_ptr<TextManager> manager_;
};

// One expected reading; an empty text means that the cell must read as absent.
struct Cell {
  int row, column;
  std::string text;
};

TEST_F(TablesTest, FileFormatFixtures) {
  const std::string body = "レベル\t名称\r\n1\tボタン\t1\t0\r\n2\tコロリン\t3\t48360";
  auto withEnds = [&](const std::string& eol) {
    std::string s = kBom + body + eol;
    // Stepping past the replacement matters when the line end is itself CR LF: searching again
    // from the same place would find the same pair for ever.
    for (size_t at = 0; (at = s.find("\r\n", at)) != std::string::npos;) s.replace(at, 2, eol), at += eol.size();
    return s;
  };
  // The last two cells lie just past the data: row 2 ends after column 3, and the closing line end
  // must not add a row 3.
  const std::vector<Cell> sameRows = {{0, 0, kBom + "レベル"}, {0, 1, "名称"}, {1, 1, "ボタン"},
                                      {2, 3, "48360"}, {2, 4, ""}, {3, 0, ""}};
  // An empty cell hides the rest of its row and an empty line hides the rows after it. In the
  // mid-file case "3" and "c" stand in the text, yet row 3 reads empty.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Cell> cells;
  } cases[] = {
      {"CR LF", withEnds("\r\n"), sameRows},
      {"LF", withEnds("\n"), sameRows},
      {"CR", withEnds("\r"), sameRows},
      {"blanks around lines and the text", "  \r\n" + kBom + "h0\th1 \r\n  1\ta  \r\n\r\n", {{0, 1, "h1"}, {1, 0, "1"}, {1, 1, "a"}}},
      {"byte-order mark only in row 0 column 0", kBom + "h0\th1\r\n1\ta", {{0, 0, kBom + "h0"}, {0, 1, "h1"}, {1, 0, "1"}}},
      {"empty line mid-file ends the table", "h\r\n1\ta\r\n\r\n3\tc", {{1, 1, "a"}, {2, 0, ""}, {3, 0, ""}, {3, 1, ""}}},
      {"empty cell mid-row cuts the row", "h\r\n1\ta\t\tc\td", {{1, 1, "a"}, {1, 2, ""}, {1, 3, ""}, {1, 4, ""}}},
      {"trailing tabs do no harm", "h\r\n1\ta\t\t\t\r\n2\tb", {{1, 1, "a"}, {2, 1, "b"}}},
      {"exponent numbers stay text", "h\r\n13\tx\t531441\t2.98E+16", {{1, 2, "531441"}, {1, 3, "2.98E+16"}}},
  };
  for (const auto& c : cases) {
    auto tables = kindsFrom(c.bytes);
    for (const Cell& cell : c.cells)
      EXPECT_EQ(tables->getKinokoData(cell.row, cell.column), cell.text)
          << c.name << " at (" << cell.row << ", " << cell.column << ")";
  }
  auto tables = kindsFrom("h\r\n13\tx\t531441\t2.98E+16");
  EXPECT_DOUBLE_EQ(MyUtil::toNumber(tables->getKinokoData(1, 3)), 2.98e16);
}

// An early read must not be remembered as an empty grid, or the text would stay hidden after the
// load completes.
TEST_F(TablesTest, AReadBeforeTheFileHasLoadedDoesNotSpoilTheTable) {
  writeDataFile(Tables::OPENING_DATA_FILE, kBom + "番号\tセリフ\r\n1\tやあ");
  auto manager = std::make_shared<TextManager>();
  Tables tables(manager);
  EXPECT_EQ(tables.getOpeningData(1, 1), "");  // not even added yet
  manager->addFile(Tables::OPENING_DATA_FILE);
  EXPECT_EQ(tables.getOpeningData(1, 1), "");  // still loading
  loop_.pump();
  EXPECT_EQ(tables.getOpeningData(1, 1), "やあ");
  // Parsed once: the grid keeps its text when the loaded text goes.
  manager->clearAllText();
  EXPECT_EQ(tables.getOpeningData(1, 1), "やあ");
}

TEST_F(TablesTest, ATableWhoseFileFailedStaysEmpty) {
  auto manager = std::make_shared<TextManager>();
  manager->addFile(Tables::JISSEKI_DATA_FILE);  // not in the folder
  loop_.pump();
  Tables tables(manager);
  EXPECT_EQ(tables.getJissekiData(1, 1), "");
  EXPECT_EQ(tables.getJissekiData(0, 0), "");
}

TEST_F(TablesTest, ReadsOutsideTheGridAndExcessInTheFileGiveNothing) {
  // Ten speech lines of three cells for a grid of 6 rows of 2 cells.
  std::string bytes = "番号\tセリフ\tおまけ";
  // The heading is row 0, so "line5" lands in row 5, the last row the grid keeps.
  for (int i = 1; i <= 9; ++i) bytes += "\r\n" + std::to_string(i) + "\tline" + std::to_string(i) + "\textra";
  writeDataFile(Tables::ENDING2_DATA_FILE, bytes);
  auto manager = std::make_shared<TextManager>();
  manager->addFile(Tables::ENDING2_DATA_FILE);
  loop_.pump();
  Tables tables(manager);
  EXPECT_EQ(tables.getEnding2Data(5, 1), "line5");
  // The first three cells have text in the file but lie beyond the grid's 6 rows or 2 columns. The
  // others are negative or far too large, and must give an empty string too.
  const Cell outside[] = {{6, 1, ""}, {9, 1, ""}, {1, 2, ""}, {-1, 0, ""}, {0, -1, ""}, {1000000, 0, ""}};
  for (const Cell& cell : outside)
    EXPECT_EQ(tables.getEnding2Data(cell.row, cell.column), cell.text) << cell.row << ", " << cell.column;
}

TEST_F(TablesTest, EachGetterReadsItsOwnFile) {
  const struct {
    const char* file;
    const std::string& (Tables::*get)(int, int);
  } getters[] = {
      {Tables::MAP_DATA_FILE, &Tables::getMapData},         {Tables::KINOKO_DATA_FILE, &Tables::getKinokoData},
      {Tables::IRAINUSHI_DATA_FILE, &Tables::getIrainushiData}, {Tables::JISSEKI_DATA_FILE, &Tables::getJissekiData},
      {Tables::OPENING_DATA_FILE, &Tables::getOpeningData}, {Tables::ENDING2_DATA_FILE, &Tables::getEnding2Data},
  };
  auto manager = std::make_shared<TextManager>();
  for (const auto& g : getters) {
    // Each file holds its own name in cell (1, 1), so a getter wired to the wrong table shows up
    // as the wrong name.
    writeDataFile(g.file, std::string("h\r\n1\t") + g.file);
    manager->addFile(g.file);
  }
  loop_.pump();
  Tables tables(manager);
  for (const auto& g : getters) EXPECT_EQ((tables.*g.get)(1, 1), g.file);
}

}  // namespace
