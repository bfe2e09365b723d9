/*
 * Serves single cells of six tab-separated data files. Each getter passes its grid to read, which
 * fetches the file's text on demand, parses it once and answers from the grid afterwards. The text
 * comes from the text manager given at construction, or else from the one Main holds at the time
 * of the read. Once a grid is parsed the text manager is no longer asked for it, so clearing the
 * loaded texts does not empty that table.
 */
#include "app/Tables.h"

#include <algorithm>

#include "app/Main.h"
#include "app/MyUtil.h"
#include "app/TextManager.h"

namespace mellowcap {

namespace {
// read returns references, so its empty answer needs an object that outlives the call.
const std::string kEmpty;
}

// All cells exist as "" from the start and the vector is never resized, so a returned reference
// stays valid as long as the tables do.
Tables::Grid::Grid(const char* f, int r, int c)
    : file(f), rows(r), cells(c), text(static_cast<size_t>(r) * static_cast<size_t>(c)) {}

Tables::Tables() : Tables(nullptr) {}

Tables::Tables(std::shared_ptr<TextManager> textManager)
    : textManager_(std::move(textManager)),
      map_(MAP_DATA_FILE, MAP_ROWS, MAP_CELLS),
      kinoko_(KINOKO_DATA_FILE, KINOKO_ROWS, KINOKO_CELLS),
      irainushi_(IRAINUSHI_DATA_FILE, IRAINUSHI_ROWS, IRAINUSHI_CELLS),
      jisseki_(JISSEKI_DATA_FILE, JISSEKI_ROWS, JISSEKI_CELLS),
      opening_(OPENING_DATA_FILE, OPENING_ROWS, OPENING_CELLS),
      ending2_(ENDING2_DATA_FILE, ENDING2_ROWS, ENDING2_CELLS) {}

Tables::~Tables() = default;

const std::string& Tables::getMapData(int row, int column) { return read(map_, row, column); }
const std::string& Tables::getKinokoData(int row, int column) { return read(kinoko_, row, column); }
const std::string& Tables::getIrainushiData(int row, int column) { return read(irainushi_, row, column); }
const std::string& Tables::getJissekiData(int row, int column) { return read(jisseki_, row, column); }
const std::string& Tables::getOpeningData(int row, int column) { return read(opening_, row, column); }
const std::string& Tables::getEnding2Data(int row, int column) { return read(ending2_, row, column); }

std::string Tables::loadedText(const char* file) const {
  if (textManager_) return textManager_->getLoadText(file);
  // The application object makes the tables before its text manager: look it up at the read.
  Main* main = Main::getInstance();
  if (!main || !main->textManager) return {};
  return main->textManager->getLoadText(file);
}

const std::string& Tables::read(Grid& grid, int row, int column) {
  if (!grid.parsed) {
    // Parsed once, from loaded text only: a read that comes before the file has arrived leaves
    // the table to be filled by a later read.
    const std::string loaded = loadedText(grid.file);
    if (loaded.empty()) return kEmpty;
    parse(grid, loaded);
  }
  if (row < 0 || row >= grid.rows || column < 0 || column >= grid.cells) return kEmpty;
  // Rows lie one after another: in the map, with 6 cells a row, row 8 column 2 is at 8 * 6 + 2 =
  // 50.
  return grid.text[static_cast<size_t>(row) * static_cast<size_t>(grid.cells) + static_cast<size_t>(column)];
}

void Tables::parse(Grid& grid, const std::string& loaded) {
  grid.parsed = true;
  const auto lines = MyUtil::textFieldToArrayArray(loaded, "\t", 0, 0);
  // The smaller count wins: a short file leaves the remaining cells "", a long one cannot write
  // past the grid.
  const size_t rows = std::min(lines.size(), static_cast<size_t>(grid.rows));
  for (size_t r = 0; r < rows; ++r) {
    const size_t cells = std::min(lines[r].size(), static_cast<size_t>(grid.cells));
    for (size_t c = 0; c < cells; ++c) grid.text[r * static_cast<size_t>(grid.cells) + c] = lines[r][c];
  }
}

}  // namespace mellowcap
