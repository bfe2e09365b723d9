#pragma once
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

// The book's rank-up: a full-screen performance that announces the new book rank and what it
// brings (one more tile up to rank 14, one more sprayer charge above it), holds the medium
// rectangle's slot and waits for OK. Its timeline runs from frame 1 as soon as it is made:
// eight layers run frame for frame with it, the scene commits the new rank at 51, the reward
// line comes in at 85, 100 and 115, OK takes taps from 161 and the performance holds at 162;
// OK plays it and its layers on from 163 to the end at 170.
class BookRankUpEnsyutsu : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "BookRankUpEnsyutsu";
  static constexpr int BUTTON_OK = 1;

  static constexpr int COMMIT_FRAME = 51;
  static constexpr int KR1_FRAME = 56;
  static constexpr int AD_FRAME = 70;
  static constexpr int ROGO_FRAME = 75;
  static constexpr int TEXT1_FRAME = 85;
  static constexpr int KR2_FRAME = 86;
  static constexpr int ARROW_FRAME = 100;
  static constexpr int TEXT2_FRAME = 115;
  static constexpr int OK_INPUT_FRAME = 161;
  static constexpr int SHOWN_FRAME = 162;
  static constexpr int CLOSE_FRAME = 163;
  static constexpr int LAST_FRAME = 170;
  // The layers that run with the performance.
  static constexpr const char* kLayers[] = {"moji", "rogo", "ok", "sh", "ha", "bookRank.bookRank", "kr1", "kr2"};

  BookRankUpEnsyutsu();

  std::shared_ptr<platform::Clip> moji, rogo, ok, sh, ha, bookRank, kr1, kr2, ko, rectan540;

  // Keeps the scene and fills the reward line for the rank to come; the timeline is already
  // running and is left alone.
  void _start(MainScene* mainScene);
  void _loop();
  void onOKButton() { onButtonFlg = BUTTON_OK; }
  // Every layer plays on from `frame` with the performance.
  void playLayersFrom(int frame);
  void rectanStart();
  void rectanStop();
  void _delete();

  // Whether the reward is tiles (the rank to come is 14 or lower) rather than a charge.
  bool tiles() const { return tiles_; }

 protected:
  void bindChildren() override;

 private:
  void playSE(const char* name) const;
  void holdLayersAt(int frame);
  bool storeReview() const;

  bool tiles_ = true;
};

}  // namespace mellowcap
