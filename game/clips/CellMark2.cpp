#include "game/clips/CellMark2.h"

namespace mellowcap {

CellMark2::CellMark2() {}

}  // namespace mellowcap
