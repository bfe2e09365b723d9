#pragma once
#include <memory>

#include "game/popups/StandardPopup.h"

namespace mellowcap {

// The encyclopedia's detail page of one rank: name, rank, character, big mushroom, income a
// second and description, a character that hops when tapped, and three share buttons. A rank
// not yet unlocked shows no character. Tap handlers only latch.
class ZukanSyousaiPop : public StandardPopup {
 public:
  static constexpr const char* kSymbol = "ZukanSyousaiPop";
  static constexpr int BUTTON_CLOSE = 1;
  static constexpr int BUTTON_CHARA = 2;
  static constexpr int BUTTON_SHARE = 3;
  static constexpr int BUTTON_TWITTER = 4;
  static constexpr int BUTTON_LINE = 5;
  // Where the income line stands in its two forms (the x of the whole part and of the label).
  static constexpr double INTEGER_FORM_SPEC1_X = 45;
  static constexpr double INTEGER_FORM_SPEC4_X = 96;
  static constexpr double UNIT_FORM_SPEC1_X = 19;
  static constexpr double UNIT_FORM_SPEC4_X = 137;

  // The rank shown (1 to 200).
  int kinokoRank = 1;

  void _start(MainScene* mainScene, int rank);
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void onChara() { onButtonFlg = BUTTON_CHARA; }
  void onShareButton() { onButtonFlg = BUTTON_SHARE; }
  void onTwitterButton() { onButtonFlg = BUTTON_TWITTER; }
  void onLineButton() { onButtonFlg = BUTTON_LINE; }
  void _delete();

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
