/*
 * Stopping at frame 1 keeps the first look until changed.
 */
#include "game/clips/CharaTicket.h"

namespace mellowcap {

CharaTicket::CharaTicket() {
  stopAt(1);
}

}  // namespace mellowcap
