#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace mellowcap {

class TextManager;

// The game's six data tables, each a fixed grid of texts filled from its data file at the first
// read after the file has loaded. Every read answers the text of one cell by row and column;
// the readers convert it themselves (MyUtil::toNumber, MyUtil::toInt).
//
// A read of a table whose file has not loaded yet answers "" and leaves the table unparsed, so a
// later read, once the text has arrived, still fills it. A read outside the grid, or of a row the
// file does not have, answers "". Lines and cells beyond the grid are dropped.
class Tables {
 public:
  static constexpr const char* MAP_DATA_FILE = "mapData.txt";
  static constexpr const char* KINOKO_DATA_FILE = "kinokoData.txt";
  static constexpr const char* IRAINUSHI_DATA_FILE = "irainushiData.txt";
  static constexpr const char* JISSEKI_DATA_FILE = "jissekiData.txt";
  static constexpr const char* OPENING_DATA_FILE = "openingData.txt";
  static constexpr const char* ENDING2_DATA_FILE = "ending2Data.txt";
  // The six files in the order their loads are started.
  static constexpr std::array<const char*, 6> DATA_FILES = {MAP_DATA_FILE,       KINOKO_DATA_FILE,
                                                            IRAINUSHI_DATA_FILE, JISSEKI_DATA_FILE,
                                                            OPENING_DATA_FILE,   ENDING2_DATA_FILE};

  // What the files hold: the map has a block of lines for each of the 24 book ranks (a header
  // line, the five rows of the 5 × 5 table and a blank line), each line a header cell and five
  // tile cells; the other files have a header row, then one row for each of the 200 kinds, the
  // five customers, the 48 achievement slots and the five speech lines of the opening and of the
  // ending. The main scene's own numbers agree with these.
  static constexpr int MAP_BOOK_RANKS = 24;
  static constexpr int MAP_TABLE_SIDE = 5;
  static constexpr int MAP_ROWS = MAP_BOOK_RANKS * (MAP_TABLE_SIDE + 2);
  static constexpr int MAP_CELLS = MAP_TABLE_SIDE + 1;
  static constexpr int KINOKO_ROWS = 200 + 1;
  static constexpr int KINOKO_CELLS = 5;
  static constexpr int IRAINUSHI_ROWS = 5 + 1;
  static constexpr int IRAINUSHI_CELLS = 20;
  static constexpr int JISSEKI_ROWS = 48 + 1;
  static constexpr int JISSEKI_CELLS = 4;
  static constexpr int OPENING_ROWS = 5 + 1;
  static constexpr int OPENING_CELLS = 2;
  static constexpr int ENDING2_ROWS = 5 + 1;
  static constexpr int ENDING2_CELLS = 2;

  // Reads through the application object's text manager.
  Tables();
  // Reads through the given text manager.
  explicit Tables(std::shared_ptr<TextManager> textManager);
  ~Tables();
  Tables(const Tables&) = delete;
  Tables& operator=(const Tables&) = delete;

  const std::string& getMapData(int row, int column);
  const std::string& getKinokoData(int row, int column);
  const std::string& getIrainushiData(int row, int column);
  const std::string& getJissekiData(int row, int column);
  const std::string& getOpeningData(int row, int column);
  const std::string& getEnding2Data(int row, int column);

 private:
  struct Grid {
    Grid(const char* file, int rows, int cells);
    const char* file;
    int rows;
    int cells;
    bool parsed = false;
    std::vector<std::string> text;  // rows × cells, fixed at construction
  };

  const std::string& read(Grid& grid, int row, int column);
  void parse(Grid& grid, const std::string& loaded);
  std::string loadedText(const char* file) const;

  std::shared_ptr<TextManager> textManager_;
  Grid map_, kinoko_, irainushi_, jisseki_, opening_, ending2_;
};

}  // namespace mellowcap
