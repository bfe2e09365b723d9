#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

class Kinoko;

// The new-kind show: the full-screen celebration of a rank grown for the first time. The
// new kind's big picture comes in with a logo and a slowly turning halo, then its rank in large
// digits, its name and its income a second, and last the share and OK buttons; an ad slot of
// the panel shows the medium rectangle while the show stands (not in store-review mode).
//
// A popup of the main scene: `_start` opens it (frames 3 to 17), the summary panel `matome`
// runs the reveal on its own 73-frame timeline, the owner plays it from frame 18 on OK and
// the show hides itself and sets `stat` to 0 at its last frame, 25. Tap handlers only latch.
class NewKinokoEnsyutsu : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "NewKinokoEnsyutsu";
  static constexpr const char* kSummarySymbol = "NewKindSummaryClip";

  static constexpr int BUTTON_SHARE = 1;
  static constexpr int BUTTON_OK = 2;

  // The show's own timeline.
  static constexpr int AD_FRAME = 16;
  static constexpr int SHOWN_FRAME = 17;
  static constexpr int CLOSE_FRAME = 18;
  static constexpr int LAST_FRAME = 25;
  // The summary panel's timeline.
  static constexpr int REVEAL_FRAME = 26;
  static constexpr int SHARE_IN_FRAME = 38;
  static constexpr int CHARA_SE_FRAME = 52;
  static constexpr int BUTTONS_FRAME = 72;
  static constexpr int SUMMARY_LAST_FRAME = 73;

  NewKinokoEnsyutsu();

  // `onButtonFlg` latches BUTTON_SHARE or BUTTON_OK.
  // The rank shown (1 to 200).
  int kinokoRank = 0;
  // The summary panel placed in the art.
  std::shared_ptr<platform::Clip> matome;

  // Opens the show for one rank; the owner has inserted it into its display tree.
  void _start(MainScene* mainScene, int rank);
  // One frame of the show; called by the owner while `stat` is 1.
  void _loop();
  void onShareButton() { onButtonFlg = BUTTON_SHARE; }
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  // The ad slot of the panel, shown and hidden with the medium rectangle.
  void rectanStart();
  void rectanStop();
  void _delete();

  // The piece that shows the new kind's big picture.
  std::shared_ptr<Kinoko> kinokoPiece() const;

 protected:
  void bindChildren() override;

 private:
  void reveal();
  void setRankDigits();
  void setIncome();
  void playSE(const char* name) const;

  // Where the art draws the three digits, before a short rank moves them.
  double rankDrawnX_[4] = {0, 0, 0, 0};
  bool rankPlacesKept_ = false;
};

}  // namespace mellowcap
