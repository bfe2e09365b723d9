// The review question and its follow-ups: opened once by the scene's construction, answered
// here, once a frame, in the popup order.
#include "app/GameServices.h"
#include "app/SysUtil.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/PopupPolling.h"
#include "game/popups/ReviewPop1.h"
#include "game/popups/ReviewPop2.h"
#include "game/popups/ReviewPop3.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "store/Value.h"

namespace mellowcap {

void PopupPolling::offerReview() {
  AdManager* ads = scene_.services ? &scene_.services->ads() : nullptr;
  if (!ads || !ads->sinsaCheck()) return;
  // Anything but a number reads as not asked yet.
  if (BaseClass::getFromDB(REVIEW_KEY, Value(0)).toInt() != 0) return;
  if (scene_.board().pageNoMax < REVIEW_KINOKO_MAX) return;
  openPopup(reviewPop1, "", scene_.layerPopDummy, [this](ReviewPop1& question) { question._start(&scene_); });
  // Asked is asked, whatever the answer and even if the game is closed before one.
  BaseClass::setForDB(REVIEW_KEY, Value(1), true);
}

void PopupPolling::openReviewPop3() {
  openPopup(reviewPop3, "", scene_.layerPopDummy, [this](ReviewPop3& thanks) { thanks._start(&scene_); });
}

void PopupPolling::pollReviewPop1() {
  MainScene::pollPopup(reviewPop1, [this](int code) {
    switch (code) {
      case ReviewPop1::BUTTON_REVIEW1:
        // The invitation stands over the question, which stays open beneath it.
        openPopup(reviewPop2, "se_button", scene_.layerPopDummy, [this](ReviewPop2& ask) { ask._start(&scene_); });
        makeDeaf(reviewPop1->pop);
        break;
      case ReviewPop1::BUTTON_REVIEW2:
      case ReviewPop1::BUTTON_REVIEW3:
        closePopup(reviewPop1, "se_button", reviewPop1->pop);
        openReviewPop3();
        break;
      default:
        break;
    }
  });
}

void PopupPolling::pollReviewPop2() {
  MainScene::pollPopup(reviewPop2, [this](int code) {
    if (code != ReviewPop2::BUTTON_YES && code != ReviewPop2::BUTTON_NO) return;
    // Yes or no, the question and the invitation close together and the thank-you follows.
    if (reviewPop1) reviewPop1->gotoAndPlay(ReviewPop1::CLOSE_FRAME);
    closePopup(reviewPop2, "se_button", reviewPop2->pop);
    openReviewPop3();
    if (code == ReviewPop2::BUTTON_YES) SysUtil::openReview();
  });
}

void PopupPolling::pollReviewPop3() {
  MainScene::pollPopup(reviewPop3, [this](int code) {
    if (code == ReviewPop3::BUTTON_CLOSE) closePopup(reviewPop3, "se_button", reviewPop3->pop);
  });
}

}  // namespace mellowcap
