#pragma once
#include <memory>

#include "game/popups/ClosableNoticePopup.h"

namespace mellowcap {

class CharaHa;

// The thank-you at the end of the review question: the first mushroom, delighted, with a leaf
// that bobs with its breathing, and one close button. A popup of the main scene on the
// standard popup timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class ReviewPop3 : public ClosableNoticePopup {
 public:
  static constexpr const char* kSymbol = "ReviewPop3";
  // Where the leaf sits on the character.
  static constexpr double HA_X = -14;
  static constexpr double HA_Y = -1;

  // The leaf on the character.
  std::shared_ptr<CharaHa> charaHa;

  void _start(MainScene* mainScene);
  void _loop();
  void _delete();

  // The leaf's height for frame `f` of the character's breathing: up a unit on every other
  // five frames.
  static double haY(int f);
};

}  // namespace mellowcap
