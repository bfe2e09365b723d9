#include "game/clips/CellMark.h"

namespace mellowcap {

CellMark::CellMark() {}

}  // namespace mellowcap
