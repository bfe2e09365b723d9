#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/DataIkouPop.h"
#include "app/MyClickManager.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Kinoko.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/io/Clipboard.h"
#include "platform/io/Log.h"
#include "platform/io/Settings.h"
#include "platform/net/HttpClient.h"
#include "store/MySqlLite.h"
#include "tests/support/AppRig.h"
#include "tests/support/GameServer.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::GameServer;
using testing::Player;
using Kind = GameServer::Behaviour::Kind;
namespace fs = std::filesystem;

// One device of the player's: a save folder that outlives its runs.
struct Phone {
  Phone() {
    char pattern[] = "/tmp/mellowcap-phone-XXXXXX";
    storage = mkdtemp(pattern);
  }
  ~Phone() { fs::remove_all(storage); }
  std::string storage;
};

// A run of the game on a phone, speaking to the loopback server over plain http.
struct GameRun {
  GameRun(const Phone& phone, GameServer& server, bool dataTransferSwitch)
      : rig(platform::DeviceProfile::desktop(), phone.storage) {
    platform::Settings::current().values["domain"] = server.host();
    platform::Settings::current().values["dataTransferScheme"] = "http";
    platform::Settings::current().dataTransfer = dataTransferSwitch;
    http = std::make_unique<platform::HttpClient>(rig.runtime->loop());
    Player(rig).launch();
    rig.frames(testing::kTitleReadyFrames);
    // The title's consent dialog first, as a player would.
    rig.agreeToConsent();
  }
  ~GameRun() {
    rig.main.reset();
    http.reset();
  }
  // Runs a script against the run's driver; fails the test on a bad line.
  void script(const std::string& text) {
    std::string error;
    EXPECT_TRUE(rig.driver->runScript(text, error)) << error;
  }
  std::shared_ptr<platform::DisplayObject> find(const std::string& path) { return rig.driver->find(path); }
  bool visible(const std::string& path) { return find(path) != nullptr; }
  std::string text(const std::string& path) {
    auto f = std::dynamic_pointer_cast<platform::TextField>(find(path));
    return f ? f->text() : "<none>";
  }
  MySqlLite& store() { return *rig.main->so; }
  void shot(const std::string& name) {
    Player(rig).shoot(name + ".png");
  }

  AppRig rig;
  std::unique_ptr<platform::HttpClient> http;
};

// The screens of the dialog that are shown, in a fixed order ("" while it is closed).
std::string screens(GameRun&) {
  auto mc = DataIkouPop::clip();
  if (!mc || DataIkouPop::showFlg != 1 || !mc->parent()) return "";
  std::string out;
  for (const char* s : {"top_in", "sousin_in", "sousin2_in", "jusin_in", "jusin2_in", "tushinchu"}) {
    auto screen = mc->getChildByName(s);
    if (screen && screen->visible) out += out.empty() ? s : std::string(" ") + s;
  }
  return out;
}

class DataTransferPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(v);
    platform::Clipboard::current().reset();
    previous_ = platform::setLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
  }
  void TearDown() override {
    platform::setLogSink(previous_);
    platform::Clipboard::current().reset();
  }
  platform::LogSink previous_;
  GameServer server;
};

// Launch, the title, Start: the main scene, started.
std::shared_ptr<MainScene> toMainScene(GameRun& run) {
  run.rig.agreeToConsent();
  if (!run.rig.driver->tap("startButton")) return nullptr;
  run.rig.frames(1);
  Player player(run.rig);
  auto scene = player.waitForBoard();
  player.waitForCover();
  return scene;
}

TEST_F(DataTransferPlay, ASaveMovesToAnotherPhoneThroughTheDialog) {
  Phone oldPhone, newPhone;
  std::array<int, 26> board{};
  int bestRank = 0;
  double money = 0;
  std::string key, id;
  {
    GameRun run(oldPhone, server, false);
    EXPECT_EQ(DataIkouPop::showFlg, 0);  // the game's own controls never open it
    auto scene = toMainScene(run);
    ASSERT_NE(scene, nullptr);
    run.rig.frames(24 * 40);
    for (int k = 1; k <= 25; ++k) board[k] = scene->board().kinoko[(k - 1) / 5 + 1][(k - 1) % 5 + 1]->rank;
    bestRank = scene->board().kinokoMaxRank;
    money = scene->wallet().money;
    // Back to the title with the dialog asked for: the scene saves on its way out.
    run.rig.main->dataIkouAtStart = true;
    run.rig.main->sceneControlToTitleScene();
    scene.reset();
    run.rig.runUntilStarted(400);
    run.rig.agreeToConsent();
    ASSERT_EQ(screens(run), "top_in");
    run.shot("transfer-1-top");

    run.script("tap top_in.okuruBtn\nframes 2\n");
    EXPECT_EQ(screens(run), "sousin_in");
    run.shot("transfer-2-send");
    run.script("tap sousin_in.sendBtn\n");
    EXPECT_EQ(screens(run), "sousin_in tushinchu");
    run.shot("transfer-busy");
    run.script("wait-net\nframes 2\n");
    EXPECT_EQ(screens(run), "sousin2_in");
    key = run.text("sousin2_in.savekey_txt");
    id = run.text("sousin2_in.rand_id_txt");
    EXPECT_EQ(key.size(), 8u);
    EXPECT_EQ(id.size(), 4u);
    EXPECT_EQ(run.store().data.get("dataikou").toInt(), 1);
    run.script("tap sousin2_in.copyBtn\nframes 3\n");
    EXPECT_EQ(platform::Clipboard::current().text().value_or(""), key);
    EXPECT_TRUE(run.visible("sousin2_in.copyMC"));
    run.shot("transfer-3-sent-copied");
    run.script("frames 40\n");
    EXPECT_FALSE(run.visible("sousin2_in.copyMC"));  // back at its frame 1, hidden
    run.script("tap sousin2_in.copyBtn2\n");
    EXPECT_EQ(platform::Clipboard::current().text().value_or(""), id);
  }
  {
    // The dialog keeps coming back on the old phone while the upload waits.
    GameRun run(oldPhone, server, false);
    EXPECT_EQ(screens(run), "sousin2_in");
    EXPECT_EQ(run.text("sousin2_in.savekey_txt"), key);
  }
  {
    GameRun run(newPhone, server, true);
    ASSERT_EQ(screens(run), "top_in");
    run.script("tap top_in.torikomuBtn\nframes 1\n");
    EXPECT_EQ(screens(run), "jusin_in");
    // The key field has the focus at once; the id field takes it with a tap.
    run.script("type " + key + "\ntap jusin_in.rand_id_txt\ntype " + id + "\nframes 1\n");
    run.shot("transfer-4-import");
    EXPECT_EQ(run.text("jusin_in.savekey_txt"), key);
    EXPECT_EQ(run.text("jusin_in.rand_id_txt"), id);
    run.script("tap jusin_in.jusinBtn\nwait-net\nframes 2\n");
    EXPECT_EQ(screens(run), "jusin2_in");
    run.shot("transfer-5-done");
    EXPECT_TRUE(run.store().torikomiSaikidou);
    // Every scene change brings the done screen back until the restart.
    run.rig.main->sceneControlToTitleScene();
    run.rig.runUntilStarted(400);
    run.rig.agreeToConsent();
    EXPECT_EQ(screens(run), "jusin2_in");
  }
  {
    GameRun run(newPhone, server, false);
    EXPECT_EQ(DataIkouPop::showFlg, 0);
    auto scene = toMainScene(run);
    ASSERT_NE(scene, nullptr);
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(scene->board().kinoko[(k - 1) / 5 + 1][(k - 1) % 5 + 1]->rank, board[k]) << k;
    EXPECT_EQ(scene->board().kinokoMaxRank, bestRank);
    EXPECT_GE(scene->wallet().money, money);
    EXPECT_EQ(run.store().data.get("savekey").toString(), key);
  }
}

TEST_F(DataTransferPlay, EachResultShowsItsScreen) {
  Phone phone;
  GameRun run(phone, server, true);
  // The upload is refused: the send screen with its note, and the player may try again.
  server.behave("save_json.php", {Kind::Refuse, "", 0});
  run.script("tap top_in.okuruBtn\ntap sousin_in.sendBtn\nwait-net\nframes 1\n");
  EXPECT_EQ(screens(run), "sousin_in");
  EXPECT_TRUE(run.visible("sousin_in.ng_mc"));
  run.shot("transfer-send-failed");
  server.behaveNormally();
  run.script("tap sousin_in.sendBtn\nwait-net\nframes 1\n");
  ASSERT_EQ(screens(run), "sousin2_in");
  EXPECT_FALSE(run.visible("sousin2_in.ng_mc"));

  // The withdrawal fails, then goes through.
  server.behave("save_can.php", {Kind::HttpError, "", 0});
  run.script("tap sousin2_in.canBtn\nwait-net\nframes 1\n");
  EXPECT_EQ(screens(run), "sousin2_in");
  EXPECT_TRUE(run.visible("sousin2_in.ng_mc"));
  run.shot("transfer-withdraw-failed");
  server.behaveNormally();
  run.script("tap sousin2_in.canBtn\nwait-net\nframes 1\n");
  EXPECT_EQ(screens(run), "sousin_in");
  EXPECT_EQ(run.store().data.get("dataikou").toInt(), 0);
  EXPECT_EQ(run.store().data.get("savekey").toString(), "");

  // A refused import: the note stays while the player corrects the codes.
  run.script("tap sousin_in.closeBtn\n");
  EXPECT_EQ(DataIkouPop::showFlg, 0);
  run.rig.main->dataIkouAtStart = true;
  run.rig.main->sceneControlToTitleScene();
  run.rig.runUntilStarted(400);
  run.rig.agreeToConsent();
  run.script("tap top_in.torikomuBtn\ntype ZZZZ9999\ntap jusin_in.rand_id_txt\ntype 0000\ntap jusin_in.jusinBtn\nwait-net\nframes 1\n");
  EXPECT_EQ(screens(run), "jusin_in");
  EXPECT_TRUE(run.visible("jusin_in.ng_mc"));
  run.shot("transfer-import-refused");
  run.script("tap jusin_in.rand_id_txt\ntype 1\ntap jusin_in.jusinBtn\n");
  EXPECT_TRUE(run.visible("jusin_in.ng_mc"));
  EXPECT_TRUE(run.visible("jusin_in.ng_mc3"));
  EXPECT_FALSE(run.visible("jusin_in.ng_mc2"));
  run.shot("transfer-import-id-wrong");
}

TEST_F(DataTransferPlay, TheImportCheckCountsWhatRemainsAfterBlanksAndLineBreaks) {
  Phone phone;
  GameRun run(phone, server, true);
  run.script("tap top_in.torikomuBtn\n");
  struct Case {
    const char* key;
    const char* id;
    bool keyNg, idNg, sent;
  };
  const Case cases[] = {
      {"AB12CD3", "", false, true, false},          // lengths only count when both hold text
      {"", "", true, true, false},
      {"AB12CD3", "123", true, true, false},
      {" AB12CD34\n", "\r\n1234 ", false, false, true},
      {"AB12CD3\t", "1234", false, false, true},  // a tab is a character
      {"AB12CD34\t", "1234", true, false, false},
  };
  auto key = std::dynamic_pointer_cast<platform::TextField>(run.find("jusin_in.savekey_txt"));
  auto id = std::dynamic_pointer_cast<platform::TextField>(run.find("jusin_in.rand_id_txt"));
  ASSERT_TRUE(key && id);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.key + "] [" + c.id + "]");
    key->setText("");
    key->appendTyped(c.key);
    id->setText("");
    id->appendTyped(c.id);
    server.clearSeen();
    run.script("tap jusin_in.jusinBtn\n");
    EXPECT_EQ(run.visible("jusin_in.ng_mc2"), c.keyNg);
    EXPECT_EQ(run.visible("jusin_in.ng_mc3"), c.idNg);
    EXPECT_EQ(run.visible("tushinchu"), c.sent);
    // While the request runs the dialog answers no control.
    if (c.sent) {
      run.script("tap jusin_in.jusinBtn\nwait-net\nframes 1\n");
      const auto seen = server.seen();
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].params.at("savekey").size(), 8u);
      EXPECT_EQ(seen[0].params.at("rand_id"), "1234");
    }
  }
}

TEST_F(DataTransferPlay, PasteTakesTheClipboardsTextWithoutControlCharacters) {
  Phone phone;
  GameRun run(phone, server, true);
  run.script("tap top_in.torikomuBtn\n");
  platform::Clipboard::current().setText(std::string("AB\x01" "12\0CD34", 10) + std::string(100, 'x'));
  run.script("tap jusin_in.haritukeBtn\n");
  const std::string pasted = run.text("jusin_in.savekey_txt");
  EXPECT_EQ(pasted.substr(0, 8), "AB12CD34");
  EXPECT_EQ(pasted.size(), DataIkouPop::MAX_INPUT_CHARS);
  platform::Clipboard::current().reset();  // no text: the field keeps what it has
  run.script("tap jusin_in.haritukeBtn\n");
  EXPECT_EQ(run.text("jusin_in.savekey_txt"), pasted);
}

TEST_F(DataTransferPlay, ShowingAgainKeepsTheButtonsAndAClosedDialogRegistersThemAnew) {
  Phone phone;
  GameRun run(phone, server, true);
  const size_t withDialog = run.rig.main->myClickManager->myClickArr.size();
  DataIkouPop::show();
  EXPECT_EQ(run.rig.main->myClickManager->myClickArr.size(), withDialog);
  run.script("tap top_in.closeBtn\n");
  EXPECT_EQ(DataIkouPop::showFlg, 0);
  EXPECT_EQ(run.rig.main->myClickManager->myClickArr.size(), withDialog - 13);
  DataIkouPop::show();
  EXPECT_EQ(run.rig.main->myClickManager->myClickArr.size(), withDialog);
  // The dialog's buttons darken under the finger with the registry's common press look.
  auto button = run.find("top_in.okuruBtn");
  ASSERT_TRUE(button);
  const auto area = button->hitArea()->getBounds(nullptr);
  run.rig.runtime->stage().pointerDown(area.x + area.width / 2, area.y + area.height / 2);
  EXPECT_NEAR(button->colorTransform.redMultiplier, 0.7, 1e-9);
  run.rig.runtime->stage().pointerUp(area.x + area.width / 2, area.y + area.height / 2);
  EXPECT_TRUE(button->colorTransform.isIdentity());
  EXPECT_EQ(screens(run), "sousin_in");
}

}  // namespace
}  // namespace mellowcap

namespace mellowcap {
namespace {

// The server confirms a file that turns out to hold another save's key: the old database comes
// back, saving goes on, and the next scene change closes the dialog.
TEST_F(DataTransferPlay, AFailedInstallGivesTheOldSaveBackAndTheDialogGoesAway) {
  Phone first, second, newPhone;
  auto upload = [this](Phone& phone, std::string& key, std::string& id) {
    GameRun run(phone, server, true);
    run.script("tap top_in.okuruBtn\ntap sousin_in.sendBtn\nwait-net\nframes 1\n");
    key = run.text("sousin2_in.savekey_txt");
    id = run.text("sousin2_in.rand_id_txt");
  };
  std::string key1, id1, key2, id2;
  upload(first, key1, id1);
  upload(second, key2, id2);
  ASSERT_NE(key1, key2);
  // Asked for the second save, the server hands out the first one's file.
  server.handOut(server.uploaded(key1));
  {
    GameRun run(newPhone, server, true);
    run.store().data.set("money", Value("77"));
    run.store().flush();
    run.script("tap top_in.torikomuBtn\ntype " + key2 + "\ntap jusin_in.rand_id_txt\ntype " + id2 +
               "\ntap jusin_in.jusinBtn\nwait-net\nframes 1\n");
    EXPECT_EQ(screens(run), "jusin_in");
    EXPECT_TRUE(run.visible("jusin_in.ng_mc"));
    EXPECT_FALSE(run.store().torikomiSaikidou);
    run.store().data.set("money", Value("78"));
    run.store().flush();
    run.rig.main->sceneControlToTitleScene();
    run.rig.runUntilStarted(400);
    EXPECT_EQ(DataIkouPop::showFlg, 0);
  }
  GameRun again(newPhone, server, false);
  EXPECT_EQ(again.store().data.get("money").toString(), "78");
  EXPECT_NE(again.store().data.get("savekey").toString(), key1);
}

}  // namespace
}  // namespace mellowcap
