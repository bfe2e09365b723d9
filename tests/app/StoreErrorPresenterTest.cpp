#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/StoreErrorPage.h"
#include "app/StoreErrorPresenter.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/render/Renderer.h"
#include "platform/shell/Runtime.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/AppRig.h"

namespace mellowcap {
namespace {

using platform::SqlFaults;
using testing::StoreFixture;

// The presenter over the fixture's layer, made once the layer stands.
class StoreErrorPresenterTest : public StoreFixture {
 protected:
  void TearDown() override {
    presenter.reset();
    StoreFixture::TearDown();
  }
  void present(StoreErrorPresenter::Host host = {}) { presenter = std::make_unique<StoreErrorPresenter>(layer, std::move(host)); }
  std::unique_ptr<StoreErrorPresenter> presenter;
};

uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// Renders the save-data page as the player sees it, for a look (written next to the tests).
TEST_F(StoreErrorPresenterTest, SaveDataPageCoversTheStageAndItsButtonRestores) {
  MySqlLite& so = start();
  so.data.set("money", Value(1));
  so.flush();
  so.backupEXE();
  stop();
  setAges(2'000'000'000'000, 1'767'225'600'000);
  SqlFaults::failOpen("/ruvoDB.db", SQLITE_CANTOPEN, -1, SqlFaults::OpenKind::ReadOnly);
  start();
  SqlFaults::reset();

  auto stage = std::make_shared<platform::Stage>();
  auto game = std::make_shared<platform::Container>();
  stage->addChild(game);
  StoreErrorPresenter::Host host;
  host.displayRoot = [stage] { return stage; };
  present(host);
  bool gameTapped = false;
  game->addEventListener(platform::PointerEventType::Press, [&](platform::PointerEvent&) { gameTapped = true; });

  auto page = presenter->page();
  ASSERT_TRUE(page->visible);
  EXPECT_EQ(page->message->defaultTextFormat.font, "IPAGothic");
  EXPECT_EQ(page->message->defaultTextFormat.size, 24);
  EXPECT_EQ(page->message->x, 50);
  EXPECT_EQ(page->message->boxWidth(), 540);
  EXPECT_NEAR(page->message->boxHeight(), page->message->textHeight() + 20, 0.5);
  EXPECT_EQ(page->errBtn->x, 100);
  EXPECT_NEAR(page->errBtn->y, 50 + page->message->boxHeight(), 0.5);

  auto picture = platform::Renderer::renderStage(*stage, platform::Rect::of(0, 0, 640, 1120), 640, 1120);
  ASSERT_TRUE(picture);
  picture->writePng(std::string(MELLOWCAP_BINARY_DIR) + "/store-error-page.png");
  EXPECT_EQ(rgb(picture->getPixel32(5, 5)), 0xFAFAD2u);
  EXPECT_EQ(rgb(picture->getPixel32(5, 1110)), 0xFAFAD2u);
  const int bx = static_cast<int>(page->errBtn->x) + 3, by = static_cast<int>(page->errBtn->y) + 3;
  EXPECT_EQ(rgb(picture->getPixel32(bx, by)), 0x66CCFFu);

  // Taps reach the page, not the game beneath; the button restores.
  stage->pointerDown(320, 1000);
  stage->pointerUp(320, 1000);
  EXPECT_FALSE(gameTapped);
  stage->pointerDown(bx, by);
  stage->pointerUp(bx, by);
  EXPECT_EQ(page->messageHtml(), "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
  stop();
}

TEST_F(StoreErrorPresenterTest, PageStaysOnTopExceptWhileSuspended) {
  platform::VirtualClock clock;
  platform::FrameLoop loop(clock);
  auto root = std::make_shared<platform::Container>();
  bool suspended = false;
  files->setFreeSpaceOverride(1000);
  start();
  StoreErrorPresenter::Host host;
  host.displayRoot = [root] { return root; };
  host.suspended = [&suspended] { return suspended; };
  present(host);
  ASSERT_EQ(root->numChildren(), 1);
  EXPECT_EQ(root->getChildAt(0), presenter->page());
  auto popup = std::make_shared<platform::Container>();
  root->addChild(popup);
  loop.runFrame();
  EXPECT_EQ(root->getChildAt(root->numChildren() - 1), presenter->page());
  suspended = true;
  root->addChild(popup);
  loop.runFrame();
  EXPECT_EQ(root->getChildAt(root->numChildren() - 1), popup);
  suspended = false;
  loop.runFrame();
  EXPECT_EQ(root->getChildAt(root->numChildren() - 1), presenter->page());
  // The page covers the visible area, which is centred on the stage.
  StoreErrorPresenter::Host tall = host;
  tall.displayHeight = [] { return 1270.0; };
  presenter->setHost(tall);
  layer->showStatementError(platform::SqlStatus::failure(SQLITE_ERROR));
  EXPECT_EQ(presenter->page()->y, -75);
  EXPECT_EQ(presenter->page()->background->contentBounds().height, 1270);
  stop();
}

// On a tall phone the visible area is 1270 high, centred on the 1120-high stage: a page, shown at
// start-up or in the middle of a game, covers it whole on top of the application, so the strips
// above and below the stage take no tap either.
TEST(StoreErrorPages, CoverTheVisibleAreaOfATallPhoneThroughTheApplication) {
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "low space at start-up" : "a failed write mid-game");
    testing::AppRig rig(platform::DeviceProfile::ios());
    if (atStart) platform::Files::current()->setFreeSpaceOverride(1000);
    Main& main = rig.start();
    rig.runUntilStarted();
    rig.frames(30);
    ASSERT_EQ(main.displayHeight, 1270);
    if (!atStart) {
      SqlFaults::failStatement("etc_data_ruvo", SQLITE_IOERR);
      main.so->data.set("probe", Value(1));
      main.so->flush();
      SqlFaults::reset();
    }
    rig.frames(2);
    const auto& page = main.storeErrorPresenter->page();
    ASSERT_TRUE(page->visible);
    EXPECT_NE(page->messageHtml().find(atStart ? "空き容量が不足しています" : "データの書き込みに失敗しました"),
              std::string::npos)
        << page->messageHtml();
    EXPECT_EQ(page->parent(), &main);
    EXPECT_EQ(main.getChildAt(main.numChildren() - 1), page);
    EXPECT_EQ(page->x, 0);
    EXPECT_EQ(page->y, -75);
    EXPECT_EQ(page->background->contentBounds().width, 640);
    EXPECT_EQ(page->background->contentBounds().height, 1270);
    // A tap in the strip above the stage and one in the strip below reach the page alone.
    for (const double y : {-70.0, 1190.0}) {
      std::shared_ptr<platform::DisplayObject> hit;
      auto& stage = rig.runtime->stage();
      stage.addEventListener(platform::PointerEventType::Press, [&](platform::PointerEvent& e) { hit = e.target; });
      rig.driver->press(320, y);
      rig.driver->release(320, y);
      ASSERT_NE(hit, nullptr) << y;
      EXPECT_TRUE(hit == page || page->contains(hit.get())) << y << ": " << hit->name;
      stage.removeEventListeners(platform::PointerEventType::Press);
    }
    if (const char* dir = std::getenv("MELLOWCAP_SHOTS")) {
      rig.driver->screenshot(std::string(dir) + (atStart ? "/store-page-start.png" : "/store-page-midgame.png"));
    }
  }
}

// A failure reported while the presenter stands replaces the page; a presenter made after the
// failure shows it at once.
TEST_F(StoreErrorPresenterTest, ShowsFailuresBeforeAndAfterItIsMade) {
  auto root = std::make_shared<platform::Container>();
  StoreErrorPresenter::Host host;
  host.displayRoot = [root] { return root; };
  start();
  present(host);
  EXPECT_FALSE(presenter->page()->visible);
  EXPECT_EQ(root->numChildren(), 0);
  layer->showStatementError(platform::SqlStatus::failure(SQLITE_ERROR));
  ASSERT_TRUE(presenter->page()->visible);
  EXPECT_EQ(presenter->page()->messageHtml(), layer->failure().html);
  EXPECT_EQ(root->getChildAt(0), presenter->page());

  presenter.reset();
  root->removeChildren();
  layer->showStatementError(platform::SqlStatus::failure(SQLITE_FULL));
  present(host);
  EXPECT_EQ(root->getChildAt(0), presenter->page());
  EXPECT_NE(presenter->page()->messageHtml().find("データの書き込みに失敗しました。"), std::string::npos);
  stop();
}

}  // namespace
}  // namespace mellowcap
