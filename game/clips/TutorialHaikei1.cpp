#include "game/clips/TutorialHaikei1.h"

namespace mellowcap {

TutorialHaikei1::TutorialHaikei1() {
  goToAndStopAt(1, 2);
  stopAt(16);
  stopAt(28);
}

}  // namespace mellowcap
