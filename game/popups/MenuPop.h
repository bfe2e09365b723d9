#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

class MainScene;

// The menu: the sound switch, the store page, sharing, the publisher's page, the replays of
// the opening and the endings and the choice of how a touch on the table is judged (by tile or by mushroom),
// with the first two characters looking on. Its buttons only latch their codes; the scene does
// the work. On the standard popup timeline: rests at 2, opens from 3 to 16, closes from 17 and
// ends at 28.
class MenuPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "MenuPop";
  static constexpr int BUTTON_SOUND = 1;
  static constexpr int BUTTON_REVIEW = 2;
  static constexpr int BUTTON_SHARE = 3;
  static constexpr int BUTTON_FRIEND = 4;
  static constexpr int BUTTON_CLOSE = 5;
  static constexpr int BUTTON_OPENING = 6;
  static constexpr int BUTTON_ENDING1 = 7;
  static constexpr int BUTTON_HANTEI_CELL = 8;
  static constexpr int BUTTON_HANTEI_KINOKO = 9;
  static constexpr int BUTTON_ENDING2 = 10;
  // The sound button's looks, and the judgement buttons' chosen and other look.
  static constexpr int SOUND_ON_FRAME = 1;
  static constexpr int SOUND_OFF_FRAME = 2;
  static constexpr int CHOSEN_FRAME = 1;
  static constexpr int OTHER_FRAME = 2;

  // Opens with the sound button and the judgement buttons showing the stored choices, the
  // ending buttons only once their endings can have been reached, and ranks 1 and 2 in their
  // "new" pose.
  void _start(MainScene* mainScene);
  // The sound button's look for the switch (`soundNg` 1: off).
  void showSound(int soundNg);
  // The judgement buttons' looks for the choice (`hanteiCellKinoko` 0: by tile).
  void showHantei(int hanteiCellKinoko);
  void _delete();

  void onSoundButton() { onButtonFlg = BUTTON_SOUND; }
  void onReviewButton() { onButtonFlg = BUTTON_REVIEW; }
  void onShareButton() { onButtonFlg = BUTTON_SHARE; }
  void onFriendButton() { onButtonFlg = BUTTON_FRIEND; }
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void onOpeningButton() { onButtonFlg = BUTTON_OPENING; }
  void onEnding1Button() { onButtonFlg = BUTTON_ENDING1; }
  void onHanteiCellButton() { onButtonFlg = BUTTON_HANTEI_CELL; }
  void onHanteiKinokoButton() { onButtonFlg = BUTTON_HANTEI_KINOKO; }
  void onEnding2Button() { onButtonFlg = BUTTON_ENDING2; }

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
