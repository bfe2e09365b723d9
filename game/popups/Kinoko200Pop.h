#pragma once
#include <memory>

#include "game/popups/ClosableNoticePopup.h"

namespace mellowcap {

// The notice that every kind has been grown, opened after the show of the last kind: the first
// kind stands beside the silhouettes of the last ones still to unlock. A popup
// of the main scene on the standard popup timeline: rests at 2, opens from 3 to 16, closes
// from 17 and ends at 28, where it hides itself and sets `stat` to 0.
class Kinoko200Pop : public ClosableNoticePopup {
 public:
  static constexpr const char* kSymbol = "Kinoko200Pop";

  void _start(MainScene* mainScene);
  void _delete();

 private:
  void fillCharacters();
};

}  // namespace mellowcap
