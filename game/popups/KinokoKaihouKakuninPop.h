#pragma once
#include <memory>

#include "game/popups/QuestionPopup.h"

namespace mellowcap {

// The question before a rank is bought: the next rank's shadowed character, its name, rank,
// income and price, and yes or no. It stands over the spawn window, whose buttons its dimmer
// keeps from taking taps. On the standard popup timeline: rests at 2, opens from 3 to 16,
// closes from 17 and ends at 28.
class KinokoKaihouKakuninPop : public QuestionPopup {
 public:
  static constexpr const char* kSymbol = "KinokoKaihouKakuninPop";

  // Fills the panel for the rank after the highest unlocked one; yes and no take taps at once.
  void _start(MainScene* mainScene);
  void _delete();
};

}  // namespace mellowcap
