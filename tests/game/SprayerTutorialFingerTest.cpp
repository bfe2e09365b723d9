// The sprayer tutorial's finger must point at the sprayer the player is asked to tap.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/clips/ChildDisplay.h"
#include "game/clips/Yubi2.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/Tutorials.h"
#include "platform/io/DeviceProfile.h"
#include "store/Value.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

using testing::MainSceneRig;

TEST(SprayerTutorialFingerTest, TheFingertipPressesOnTheSprayer) {
  // On the desktop and on phones whose screens push the footer up by their safe areas.
  for (const auto& device : {platform::DeviceProfile::desktop(), platform::DeviceProfile::ios(),
                             platform::DeviceProfile::android()}) {
    SCOPED_TRACE(device.name);
    MainSceneRig rig("", device);
    // A new game just past the opening and the first merge: the sprayer tutorial is next.
    rig.put("loadOK", Value(int32_t{1}));
    rig.put("ini", Value(int32_t{1}));
    rig.put("tutorialEvent", Value(int32_t{MainScene::TUTORIAL_OPENING | MainScene::TUTORIAL_MERGE}));
    auto scene = rig.enter();
    ASSERT_NE(scene, nullptr);
    const auto& finger = scene->tutorials().yubi2;
    for (int i = 0; i < 240 && !finger; ++i) rig.frames(1);
    ASSERT_NE(finger, nullptr);

    // The ripple spreads from the fingertip while the finger presses in.
    std::shared_ptr<platform::DisplayObject> ripple;
    for (int i = 0; i < 48 && !ripple; ++i) {
      rig.frames(1);
      auto r = child(finger, "ripple");
      if (r && r->visible) ripple = r;
    }
    ASSERT_NE(ripple, nullptr);
    const platform::Point tip = ripple->localToGlobal({0, 0});
    const auto sprayer = childClip(scene->footer, "kirifukiButton");
    ASSERT_NE(sprayer, nullptr);
    const platform::Rect box = sprayer->getBounds(nullptr);
    EXPECT_GE(tip.x, box.x);
    EXPECT_LE(tip.x, box.x + box.width);
    EXPECT_GE(tip.y, box.y);
    EXPECT_LE(tip.y, box.y + box.height);
  }
}

}  // namespace
}  // namespace mellowcap
