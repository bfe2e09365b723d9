#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BitmapDataMaster.h"
#include "app/Loading.h"
#include "app/MySprite.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Kinoko.h"
#include "platform/art/Library.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RasterCache.h"
#include "platform/render/Renderer.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

// A saved board of many ranks, entered from the title through the loading cover: in the first
// frame the cover lets the board show, every piece shows its own picture, made once, and the
// frame drawn from kept pictures shows each piece as the plain render does.
TEST(BoardFirstFrame, EveryPieceShowsItsPictureInTheFirstFrameTheCoverOpensOn) {
  MainSceneRig rig;
  std::vector<int32_t> ranks(MainScene::TILE_KEY_MAX + 1, 0);
  for (int key = 1; key <= MainScene::TILE_KEY_MAX; ++key) ranks[key] = 1 + (key * 37) % 150;
  rig.putPastTutorials();
  rig.put("bookRank", Value(int32_t{MainScene::MAP_MAX_BOOK_RANK}));
  rig.put("kinokoMaxRank", Value(int32_t{150}));
  rig.put("kinokoRank", Value(ranks));

  SceneController& controller = rig.app.controller();
  controller.toScene(rig.app.main->mainSceneClass);
  int frames = 0;
  // Until the cover starts opening over the new board.
  while (frames < 200 && !(controller.isStarted() && controller.loading->currentFrame() > BaseLoading::kHoldFrame)) {
    rig.frames(1);
    ++frames;
  }
  auto scene = rig.scene();
  ASSERT_NE(scene, nullptr);

  platform::Runtime& rt = *rig.app.runtime;
  const platform::Rect view = rt.viewRect();
  const int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
  const auto kept = platform::Renderer::renderStage(rt.stage(), view, w, h);
  platform::RasterCache::setEnabled(false);
  const auto plain = platform::Renderer::renderStage(rt.stage(), view, w, h);
  platform::RasterCache::setEnabled(true);

  int shown = 0;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 5; ++x) {
      const auto& piece = scene->board().kinoko[y][x];
      if (!piece || !piece->visible || piece->rank <= 0) continue;
      SCOPED_TRACE("tile " + std::to_string(x) + "," + std::to_string(y) + " rank " + std::to_string(piece->rank));
      ++shown;
      ASSERT_NE(piece->kinokoSprite(), nullptr);
      const auto& picture = piece->kinokoSprite()->view()->bitmapData;
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture, rig.app.main->bitmapDataMaster->getKinoko(piece->rank));
      EXPECT_EQ(platform::art::Library::shared().pictureDrawCount("kinoko_" + std::to_string(piece->rank)), 1);
      const platform::Point centre = piece->kinokoSprite()->localToGlobal({0, 0});
      const int px = static_cast<int>(centre.x - view.x), py = static_cast<int>(centre.y - view.y);
      EXPECT_EQ(kept->getPixel32(px, py), plain->getPixel32(px, py));
    }
  }
  EXPECT_GE(shown, 10);
}

}  // namespace
}  // namespace mellowcap
