/*
 * Walks through the customers by number and fills each one's numbered children, choosing between
 * the met and unmet look by friendship points alone. The panel stays switched off while this runs;
 * a second pass then switches the text fields off again, after the panel as a whole has been
 * switched on. `_delete` releases the portraits by the same numbered names.
 */
#include "game/popups/OrderIrainushiPop.h"

#include <string>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Sutility.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/OrderCharaPicture.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

namespace {
constexpr const char* kSilhouetteColour = "0x422100";
}  // namespace

OrderIrainushiPop::OrderIrainushiPop() {
  name = "orderIrainushiPop";  // scripts reach it by this name
}

void OrderIrainushiPop::bindChildren() {
  ClosableNoticePopup::bindChildren();
  Tutility::toEnabled(pop, false);
}

void OrderIrainushiPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  Tables* tables = services_ ? &services_->tables() : nullptr;
  for (int n = 1; n <= MainScene::ORDER_CHARA_PICTURE_MAX; ++n) {
    const std::string i = std::to_string(n);
    auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(pop, "orderCharaPicture" + i));
    if (portrait) {
      portrait->change();
      if (portrait->picture) portrait->picture->gotoFrame(n);
    }
    // Mixing the member with an empty vector makes this a temporary copy, which the reference
    // keeps alive for the round. Without a scene it is empty, so every customer appears unmet.
    const auto& points = mainScene ? mainScene->orders().orderCharaFriendPoint : std::vector<int>{};
    // Points are indexed by customer number, so five customers need six entries; with only four
    // entries, customers 4 and 5 count as 0.
    const int p = static_cast<size_t>(n) < points.size() ? points[n] : 0;
    const std::string meter = "meter" + i;
    if (p > 0) {
      if (auto bar = child(pop, meter + ".meter1")) bar->scaleX = static_cast<double>(p) / MainScene::ORDER_CHARA_FRIEND_POINT_MAX[n];
      setText(pop, "orderCharaName" + i + "Text", tables ? tables->getIrainushiData(n, 1) : std::string());
      setText(pop, "orderCharaMessage" + i + "Text", Sutility::kaigyo_henkan(tables ? tables->getIrainushiData(n, 2) : std::string()));
      hide(child(pop, "noClear" + i + "Text"));
    } else {
      Tutility::changeColor(portrait, kSilhouetteColour, 1);
      hide(child(pop, meter));
      setText(pop, "orderCharaName" + i + "Text", "？？？");
      hide(child(pop, "orderCharaMessage" + i + "Text"));
    }
    // Hidden for met and unmet customers alike: this bar previews a gained point in the reward
    // popup, and nothing is gained here.
    hide(child(pop, meter + ".meter2"));
  }
  Tutility::toEnabled(pop, true);
  for (int n = 1; n <= MainScene::ORDER_CHARA_PICTURE_MAX; ++n) {
    const std::string i = std::to_string(n);
    for (const std::string& name : {"orderCharaName" + i + "Text", "orderCharaMessage" + i + "Text", "noClear" + i + "Text"}) {
      Tutility::toEnabled(child(pop, name), false);
    }
  }
}

void OrderIrainushiPop::_delete() {
  stopAndForgetTaps();
  for (int n = 1; n <= MainScene::ORDER_CHARA_PICTURE_MAX; ++n) {
    if (auto portrait = std::dynamic_pointer_cast<OrderCharaPicture>(child(pop, "orderCharaPicture" + std::to_string(n)))) {
      portrait->_delete();
    }
  }
  releasePanel();
}

}  // namespace mellowcap
