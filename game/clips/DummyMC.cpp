#include "game/clips/DummyMC.h"

namespace mellowcap {

DummyMC::DummyMC() {}

}  // namespace mellowcap
