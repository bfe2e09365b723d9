#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

class MainScene;

// A notice over the table with one OK button in its panel `pop`; the scene does the work of
// the OK. On the standard popup timeline: rests at 2, opens from 3 to 16, closes from 17 and
// ends at 28.
class OkNoticePop : public StandardPopup {
 public:
  static constexpr int BUTTON_OK = 1;

  // Opens the notice with its one button taking taps.
  void _start(MainScene* mainScene);
  void onOKButton() { onButtonFlg = BUTTON_OK; }

 protected:
  OkNoticePop() = default;
  void bindChildren() override;
};

}  // namespace mellowcap
