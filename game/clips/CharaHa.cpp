#include "game/clips/CharaHa.h"

namespace mellowcap {

CharaHa::CharaHa() {}

}  // namespace mellowcap
