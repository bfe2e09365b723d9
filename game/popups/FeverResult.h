#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

// The summary at the end of a fever: the mushrooms merged, the mushrooms that sprang up and
// the combos of the fever, each with a new-record badge when it beat its best, then the fever
// bonus, revealed one line after the other; then the main theme comes back with the OK button.
//
// A popup of the main scene on the summary timeline: rests at 2, opens from 3 to the shown
// frame 17, closes from 18 and ends at 25, where it hides itself, sets `stat` to 0 and leaves
// the scene. It only shows what the main scene worked out and latches its OK; the scene pays
// the bonus and plays the close.
class FeverResult : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "FeverResult";
  static constexpr const char* kSummarySymbol = "FeverResultMatome";

  static constexpr int BUTTON_OK = 1;

  static constexpr int SHOWN_FRAME = 17;
  static constexpr int CLOSE_FRAME = 18;
  static constexpr int LAST_FRAME = 25;
  // Frames at the shown frame after which each line shows (they do not follow the frame rate).
  static constexpr int MERGE_AT = 24;
  static constexpr int SYUTSUGEN_AT = 36;
  static constexpr int COMBO_AT = 48;
  static constexpr int BONUS_AT = 60;
  static constexpr int OK_AT = 72;

  FeverResult();

  // `onButtonFlg` latches BUTTON_OK.
  // The summary panel placed in the art.
  std::shared_ptr<platform::Clip> matome;

  // Opens the summary with the counts and bonus of the fever the scene has just ended; the
  // owner has inserted it into its display tree.
  void _start(MainScene* mainScene);
  // One frame of the summary; called by the owner while `stat` is 1.
  void _loop();
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  void _delete();

 protected:
  void bindChildren() override;

 private:
  void playSE(const char* name) const;
  void playBGM(const char* name) const;

  // Frames spent at the shown frame.
  int keikaFrame_ = 0;
  bool newMerge_ = false, newSyutsugen_ = false, newCombo_ = false;
  bool bonusInUnits_ = false;
};

}  // namespace mellowcap
