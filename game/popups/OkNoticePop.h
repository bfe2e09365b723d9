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

  // The panel placed in the art; its `okButton` is the tap target.
  std::shared_ptr<platform::Clip> pop;

  // Opens the notice with its one button taking taps.
  void _start(MainScene* mainScene);
  void _loop();
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  void _delete();

 protected:
  OkNoticePop();
  void bindChildren() override;
};

}  // namespace mellowcap
