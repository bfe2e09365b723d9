/*
 * Holds frame 1 until posed, and binds the body by name.
 */
#include "game/clips/CharaClip.h"

namespace mellowcap {

CharaClip::CharaClip() { stopAt(1); }

void CharaClip::bindChildren() { mc = getChild<platform::Clip>("mc"); }

}  // namespace mellowcap
