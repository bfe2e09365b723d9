#pragma once
#include <memory>

#include "game/popups/RewardedVideoPopup.h"

namespace mellowcap {

class MainScene;

// The idle bonus: the money the board earned while the player was away, offered on return. It
// shows the bonus, offers to double it for a video and, while higher ranks remain, hints at the
// next unlock (the next rank's silhouette with its cost) when even the money with the bonus
// would not pay for it, with a notice when the doubled bonus would. The scene keeps one: a
// return before it is closed starts the same popup again with the bonus worked out anew. On the
// standard popup timeline: rests at 2, opens from 3 to 16, closes from 17 and ends at 28.
class HouchiBonusPop : public RewardedVideoPopup {
 public:
  static constexpr const char* kSymbol = "HouchiBonusPop";
  static constexpr bool kSingleInstance = true;
  // The hint panel `kaihouWaku`: rests at 2, plays in from 3 and stands at its frame before last.
  static constexpr int KAIHOU_REST_FRAME = 2;
  static constexpr int KAIHOU_OPEN_FRAME = 3;
  // Frames at the shown frame before the hint plays.
  static constexpr int HINT_DELAY_FRAMES = 24;
  // Where the bonus frame stands once the video has paid.
  static constexpr double WAKU_PAID_Y = -9;
  // The cost shown for a next rank never grown on the board.
  static constexpr const char* UNKNOWN_PRICE = "???";

  double newKinokoPrice = 0;      // unlock cost of the next rank
  double bonusAddMoney = 0;       // money with the bonus, held at MONEY_MAX
  double bonusDougaAddMoney = 0;  // money with the doubled bonus, held at MONEY_MAX
  int shownFrames = 0;            // frames spent at the shown frame, kept across restarts

  void _start(MainScene* mainScene);
  void _loop();
  // Holds the scene's bonus at MONEY_MAX, works out the money with it and shows it.
  void setHouchiBonus();
  // Shows the doubled bonus.
  void setHouchiBonusDouga();
  // The look once the video has paid: the bonus frame alone in the middle with the doubled mark.
  void showPaidLook();

 protected:
  void bindChildren() override;
  bool rewardTaken() const override;
  void grantReward() override;

 private:
  // The hint panel leaves and the close button takes its place.
  void hideHint();
  void hintStep();

  // Whether the next rank exists and has been grown on the board, as at the last start.
  bool hintRank_ = false;
  // Places the art gives: the close button's, and each whole part's with units.
  double closeHomeY_ = 0;
  double bonusWholeX_ = 0, doubledWholeX_ = 0, priceWholeX_ = 0;
};

}  // namespace mellowcap
