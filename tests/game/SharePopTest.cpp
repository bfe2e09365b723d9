#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainShori.h"
#include "app/MySprite.h"
#include "app/SceneController.h"
#include "app/Tables.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/SharePop.h"
#include "game/scenes/TitleScene.h"
#include "platform/art/Library.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ShareStandIn.h"
#include "services/MyShare.h"
#include "tests/support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;
namespace fs = std::filesystem;

class SharePopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    standIn_ = std::make_shared<platform::ShareStandIn>();
    platform::ExtensionRegistry::current().install(standIn_);
    rig_ = std::make_unique<AppRig>();
    rig_->start();
    rig_->runUntilStarted();
    rig_->agreeToConsent();
    rig_->frames(30);
    title_ = std::dynamic_pointer_cast<TitleScene>(rig_->main->sceneController->getStartScene());
  }
  // The app goes first, while the extension it uses is still registered.
  void TearDown() override {
    rig_.reset();
    platform::ExtensionRegistry::current().reset();
  }
  // The part that opens each message, whatever is shared. It mixes a carriage return after the
  // name with a line feed after the link, which matters where the text field is compared.
  std::string expectedHead() const {
    const Main& m = *rig_->main;
    return m.appName + "\rApp Link: http://" + m.domain + "/qf-ruvo\n";
  }
  // Column 1 of a rank's row holds the name that the messages use.
  std::string kindName(int rank) const { return rig_->main->_tables->getKinokoData(rank, 1); }
  // Adds the popup to the title without setting the title's own sharePop field, so a test that
  // makes several has to take them away itself.
  std::shared_ptr<SharePop> composer() {
    auto pop = platform::art::Library::shared().make<SharePop>(SharePop::kSymbol);
    title_->addChild(pop);
    return pop;
  }

  std::shared_ptr<platform::ShareStandIn> standIn_;
  std::unique_ptr<AppRig> rig_;
  std::shared_ptr<TitleScene> title_;
};

TEST_F(SharePopTest, OverTheTitleThreeSendsShareTheSameMessageAndPictureThreeTimes) {
  ASSERT_TRUE(title_);
  ASSERT_TRUE(rig_->driver->tap("shareButton"));
  rig_->frames(1);
  auto pop = title_->sharePop;
  ASSERT_TRUE(pop);
  // No screen lies over the title, so the message ends in the app's name as a tag, and the preview
  // falls back to rank 1.
  EXPECT_EQ(pop->str, expectedHead() + "#" + rig_->main->appName);
  ASSERT_TRUE(pop->photoBitmapData);
  EXPECT_EQ(pop->photoBitmapData->width(), 200);
  EXPECT_EQ(pop->photoBitmapData->height(), 200);
  EXPECT_EQ(pop->previewKinoko()->kinokoSprite()->currentFrame, 1);
  EXPECT_EQ(pop->previewChara()->charaMC()->currentFrame(), pop->previewChara()->charaMC()->frameOfLabel("new"));
  rig_->frames(16);
  // The three buttons lead to the same "share" call; none has a message or picture of its own.
  for (const char* button : {"pop.twitterButton", "pop.lineButton", "pop.shareButton"}) {
    ASSERT_TRUE(rig_->driver->tap(button)) << button;
    rig_->frames(2);
  }
  ASSERT_EQ(standIn_->callCount("share"), 3u);
  for (const auto& call : standIn_->calls()) {
    // The record holds calls of other names too, so those are passed over.
    if (call.name != "share") continue;
    EXPECT_EQ(std::get<std::string>(call.args[0]), pop->str);
    // Compares pointers, not pixels: the picture taken at opening is sent again each time, not
    // captured anew.
    EXPECT_EQ(std::get<std::shared_ptr<const platform::BitmapData>>(call.args[1]), pop->photoBitmapData);
  }
  // Each sheet closed again: the game runs on.
  EXPECT_EQ(rig_->main->chudanFlg, 0);
  ASSERT_TRUE(rig_->driver->tap("pop.closeButton"));
  // The length of the closing animation, with two frames to spare.
  rig_->frames(SharePop::LAST_FRAME - SharePop::CLOSE_FRAME + 2);
  EXPECT_EQ(title_->sharePop, nullptr);
  EXPECT_EQ(pop->parent(), nullptr);
}

// A rank of 0 means that the screen is not open. The clips for endings and achievements keep their
// defaults.
SharePop::Screens ranks(int show, int unlocked, int detail, int pageNoMax) {
  SharePop::Screens screens;
  screens.newKindRank = show;
  screens.unlockedRank = unlocked;
  screens.detailRank = detail;
  screens.pageNoMax = pageNoMax;
  return screens;
}

// Covers the order in which open screens are considered, and the limits on the rank that is shown.
TEST_F(SharePopTest, TheContentTablePicksTheFirstScreenOpen) {
  struct Case {
    const char* name;
    SharePop::Screens screens;
    std::string tail;
    bool chara;
    int mushroom;
  };
  // In the first row the show of rank 7 and the detail page of rank 12 are both open, and rank 7
  // wins. With 20 levels unlocked, the detail page of rank 7 shows the character, while rank 42
  // shows the mushroom alone. A rank of 999 is cut to 200 in the text, the name and the picture
  // frame alike.
  const std::vector<Case> cases = {
      {"the show beats the detail page", ranks(7, 0, 12, 20), kindName(7) + "を見つけたよ！", false, 7},
      {"a kind unlocked", ranks(0, 9, 0, 20), kindName(9) + "君が仲間になったよ", true, 9},
      {"the detail page of an unlocked rank", ranks(0, 0, 7, 20), "キノコランク7  " + kindName(7), true, 7},
      {"the detail page above the unlocked rank", ranks(0, 0, 42, 20), "キノコランク42  " + kindName(42), false, 42},
      {"a rank from a bad save", ranks(0, 0, 999, 20), "キノコランク200  " + kindName(200), false, 200},
      {"nothing open", SharePop::Screens{}, "#" + rig_->main->appName, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pop = composer();
    // The open screens are handed over directly, so none of them has to be opened in a game.
    pop->_startMain(nullptr, c.screens);
    EXPECT_EQ(pop->str, expectedHead() + c.tail);
    EXPECT_EQ(pop->previewChara()->visible, c.chara);
    EXPECT_EQ(pop->previewKinoko()->kinokoSprite()->currentFrame, c.mushroom);
    ASSERT_TRUE(pop->photoBitmapData);
    EXPECT_EQ(pop->photoBitmapData->width(), 200);
    auto text = std::dynamic_pointer_cast<platform::TextField>(pop->pop->getChildByName("shareText"));
    // The field shows the message with its line breaks as the runtime's text fields keep them.
    std::string shown = pop->str;
    // The expected text "name\rlink\n..." becomes "name\rlink\r..." before the comparison.
    std::replace(shown.begin(), shown.end(), '\n', '\r');
    EXPECT_EQ(text->text(), shown);
    // The title outlives the loop, so the popups would pile up on it if they were not removed.
    pop->_delete();
    title_->removeChild(pop.get());
  }
}

// Builds bare clips with the child names the popup looks for, in plain colours, so that a single
// pixel shows what was captured.
TEST_F(SharePopTest, AnEndingIsCapturedWithoutItsShareButtonAndAnAchievementAt48) {
  // An ending: a red field with the share button, a blue box, at its place in the capture.
  auto ending = std::make_shared<platform::Clip>();
  auto matome = std::make_shared<platform::Clip>();
  matome->name = "matome";
  auto field = std::make_shared<platform::Shape>();
  field->rect(0, 0, 640, 1120, platform::Fill::solid(0xFF0000));
  ending->addChild(field);
  auto button = std::make_shared<platform::Shape>();
  button->name = "shareButton";
  button->rect(0, 85, 100, 100, platform::Fill::solid(0x0000FF));
  matome->addChild(button);
  ending->addChild(matome);
  SharePop::Screens screens;
  screens.ending1 = ending;
  auto pop = composer();
  pop->_startMain(nullptr, screens);
  ASSERT_TRUE(pop->photoBitmapData);
  EXPECT_EQ(pop->photoBitmapData->width(), 640);
  // The value is opaque red: full alpha above the colour of the field, with no blue of the button.
  EXPECT_EQ(pop->photoBitmapData->getPixel32(10, 10), 0xFFFF0000u);
  // The button is left out of the picture alone; the ending itself still shows it afterwards.
  EXPECT_TRUE(button->visible);
  EXPECT_EQ(pop->str, expectedHead() + "昔生えていたキノコ君を全て仲間にしたよ！");
  // Gives null when the "picture" clip is absent, so the check below reports it instead of the
  // test crashing.
  auto thumbnail = pop->pop->getChildByName("picture") ? std::dynamic_pointer_cast<platform::Clip>(pop->pop->getChildByName("picture"))->getChildByName("thumbnail") : nullptr;
  ASSERT_TRUE(thumbnail);
  // Measured in the thumbnail's own coordinates, it is 200 wide although the picture is 640.
  EXPECT_EQ(thumbnail->getBounds(thumbnail.get()).width, 200);
  pop->_delete();

  // An achievement: its 48 × 48 icon, the thumbnail 200 × 200.
  auto jisseki = std::make_shared<platform::Clip>();
  auto panel = std::make_shared<platform::Clip>();
  panel->name = "pop";
  auto icon = std::make_shared<platform::Clip>();
  icon->name = "jissekiMC0";
  auto disc = std::make_shared<platform::Shape>();
  // Drawn around its origin, from -24 to 24, so the capture has to shift it by 24. Unshifted, it
  // would cover just pixels 0 to 23, and the check at (24, 24) would miss it.
  disc->rect(-24, -24, 48, 48, platform::Fill::solid(0x00FF00));
  icon->addChild(disc);
  panel->addChild(icon);
  auto name = std::make_shared<platform::TextField>();
  name->name = "jissekiNameText";
  name->setText("はじめての合体");
  panel->addChild(name);
  jisseki->addChild(panel);
  SharePop::Screens achievement;
  achievement.jissekiPop = jisseki;
  auto second = composer();
  second->_startMain(nullptr, achievement);
  ASSERT_TRUE(second->photoBitmapData);
  // The picture keeps the icon's own size; it is not enlarged to 200.
  EXPECT_EQ(second->photoBitmapData->width(), 48);
  EXPECT_EQ(second->photoBitmapData->getPixel32(24, 24), 0xFF00FF00u);
  EXPECT_EQ(second->str, expectedHead() + "「はじめての合体」");
}

}  // namespace
}  // namespace mellowcap
