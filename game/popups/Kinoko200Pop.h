#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// The notice that every kind has been grown, opened after the show of the last kind: the first
// kind stands beside the silhouettes of the last ones still to unlock. A popup
// of the main scene on the standard popup timeline: rests at 2, opens from 3 to 16, closes
// from 17 and ends at 28, where it hides itself and sets `stat` to 0.
class Kinoko200Pop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "Kinoko200Pop";
  static constexpr int BUTTON_CLOSE = 1;

  Kinoko200Pop();

  // The panel placed in the art; its `closeButton` is the tap target.
  std::shared_ptr<platform::Clip> pop;

  void _start(MainScene* mainScene);
  void _loop();
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void _delete();

 protected:
  void bindChildren() override;

 private:
  void fillCharacters();
};

}  // namespace mellowcap
