/*
 * Makes the store fail to open its database, puts the resulting error page on a stage above a game
 * container, and checks its layout, colours and taps. The page's button then has to restore the
 * backup that was written at the start.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "store/StoreErrorPage.h"
#include "tests/store/StoreFixture.h"

namespace mellowcap {
namespace {

using platform::SqlFaults;
using testing::StoreFixture;

class StoreErrorPageTest : public StoreFixture {};

// Drops the alpha byte, so 0xFFFAFAD2 compares equal to 0xFAFAD2.
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// Renders the save-data page as the player sees it, for a look (written next to the tests).
TEST_F(StoreErrorPageTest, SaveDataPageCoversTheStageAndItsButtonRestores) {
  MySqlLite& so = start();
  so.data.set("money", Value(1));
  so.flush();
  // The button needs a backup to restore from, so one is made while the store still works.
  so.backupEXE();
  stop();
  // The database is dated later than the backup.
  setAges(2'000'000'000'000, 1'767'225'600'000);
  SqlFaults::failOpen("/ruvoDB.db", SQLITE_CANTOPEN, -1, SqlFaults::OpenKind::ReadOnly);
  start();
  // Lifted once the open has failed, so the restore is not hit by the same fault.
  SqlFaults::reset();

  auto stage = std::make_shared<platform::Stage>();
  auto game = std::make_shared<platform::Container>();
  stage->addChild(game);
  OneSQL::Host host;
  host.displayRoot = [stage] { return stage; };
  layer->setHost(host);
  bool gameTapped = false;
  game->addEventListener(platform::PointerEventType::Press, [&](platform::PointerEvent&) { gameTapped = true; });

  auto page = layer->page();
  ASSERT_TRUE(page->visible);
  EXPECT_EQ(page->message->defaultTextFormat.font, "IPAGothic");
  EXPECT_EQ(page->message->defaultTextFormat.size, 24);
  EXPECT_EQ(page->message->x, 50);
  EXPECT_EQ(page->message->boxWidth(), 540);
  EXPECT_NEAR(page->message->boxHeight(), page->message->textHeight() + 20, 0.5);
  EXPECT_EQ(page->errBtn->x, 100);
  // The button sits directly below the message: a box 120 high puts it at 170.
  EXPECT_NEAR(page->errBtn->y, 50 + page->message->boxHeight(), 0.5);

  auto picture = platform::Renderer::renderStage(*stage, platform::Rect::of(0, 0, 640, 1120), 640, 1120);
  ASSERT_TRUE(picture);
  picture->writePng(std::string(MELLOWCAP_BINARY_DIR) + "/store-error-page.png");
  EXPECT_EQ(rgb(picture->getPixel32(5, 5)), 0xFAFAD2u);
  EXPECT_EQ(rgb(picture->getPixel32(5, 1110)), 0xFAFAD2u);
  // Three pixels inside the button's corner; the same point is tapped below.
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

}  // namespace
}  // namespace mellowcap
