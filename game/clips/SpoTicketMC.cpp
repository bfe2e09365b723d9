/*
 * Adds nothing to StageClip, whose default constructor argument starts the clip with its input
 * off.
 */
#include "game/clips/SpoTicketMC.h"

namespace mellowcap {

SpoTicketMC::SpoTicketMC() = default;

}  // namespace mellowcap
