#include "game/clips/Moji.h"

namespace mellowcap {

Moji::Moji() = default;

}  // namespace mellowcap
