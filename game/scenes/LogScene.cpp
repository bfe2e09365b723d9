/*
 * Shows the saved state as a scrolling list of numbered rows. create makes the scene and runs
 * setUp, which starts the loop, registers the close button and adds the rows one by one. Values
 * are read from the store once, while the rows are built, so a later change in the store does not
 * appear. The close tap latches a code that play_loop turns into the change to the main scene.
 * _remove ends the loop and the taps while services is still set; _delete then drops the scroller,
 * the rows and the children.
 */
#include "game/scenes/LogScene.h"

#include <algorithm>

#include "app/GameServices.h"
#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/SceneController.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "app/debug/MyScroll.h"
#include "game/scenes/LogScrollContent.h"
#include "platform/art/Library.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"

namespace mellowcap {

namespace {

// The keys the main scene saves as lists of whole numbers, and as reals; the rest are whole
// numbers.
const std::vector<std::string> kListKeys = {"kinokoRank",       "kinokoTime",  "kinokoUsed",
                                             "orderCharaFriendPoint", "jissekiFlg", "kinokoMaxRankLog",
                                             "playTimeLog",      "houchiTimeLog", "joukaRankLog"};
const std::vector<std::string> kRealKeys = {"money",           "specHiScore",     "orderHousyuu",
                                             "orderHousyuuTemp", "chudanTimeMoney", "chudanTimeOther"};

bool listed(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// The elements of whatever list the store holds, each as a whole number, joined by ",".
std::string listText(const Value& stored) {
  // The stored type decides the branch: signed, real and unsigned vectors and generic arrays are
  // copied element by element, and a single value counts as a list of one. Null leaves the list
  // empty and gives an empty text.
  std::vector<Value> elements;
  if (auto v = stored.vi()) {
    for (int32_t e : *v) elements.emplace_back(e);
  } else if (auto n = stored.vn()) {
    for (double e : *n) elements.emplace_back(e);
  } else if (auto u = stored.vui()) {
    for (uint32_t e : *u) elements.emplace_back(e);
  } else if (auto a = stored.array()) {
    elements = *a;
  } else if (!stored.isNull()) {
    elements.push_back(stored);
  }
  std::string text;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(elements[i].toInt());
    // The text is cut to VALUE_TEXT_MAX by bounded anyway, so a long list stops here once it is
    // past that length. It must be past it and not just equal, or bounded would not add the "…".
    if (text.size() > LogScene::VALUE_TEXT_MAX) break;
  }
  return text;
}

// At most the row's length, cut on a character boundary.
std::string bounded(std::string text) {
  if (text.size() <= LogScene::VALUE_TEXT_MAX) return text;
  // The limit counts bytes, and UTF-8 continuation bytes have 10 as their top bits. If a
  // three-byte character starts at byte 119, byte 120 is a continuation, so the cut moves back to
  // 119 and drops the whole character. The "…" comes on top of the limit.
  size_t cut = LogScene::VALUE_TEXT_MAX;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "…";
}

}  // namespace

// The position is the row: entry 0 fills row 1. A new key that holds a list or a real number must
// also go into kListKeys or kRealKeys, or valueText prints it as a whole number.
const std::vector<std::string>& LogScene::keys() {
  static const std::vector<std::string> list = {
      "kinokoRank", "kinokoTime", "money", "specHiScore", "bookRank", "exp", "kirifukiRank", "kirifuki",
      "kirifukiKaifukuTime", "kinokoMaxRank", "pageNo", "pageNoMax", "feverTime", "feverInterval", "kinokoUsed",
      "tutorialEvent", "orderFlg", "orderCharaNo", "orderKinoko1Rank", "orderKinoko2Rank", "orderKinoko3Rank",
      "orderKinoko1Num", "orderKinoko2Num", "orderKinoko3Num", "orderKinoko1Max", "orderKinoko2Max",
      "orderKinoko3Max", "orderHousyuu", "orderHousyuuTemp", "orderInterval", "orderCharaFriendPoint",
      "orderButtonBikkuriVisibleKanryouFlg", "orderMessageNo", "zukanBikkuriVisibleFlg", "rankHyoujiFlg",
      "jissekiFlg", "playTime", "gomiUseJisseki", "gomiCancelJisseki", "kinokoMergeJisseki", "orderTasseiJisseki",
      "suitekiKaisyuuJisseki", "kirifukiUseJisseki", "kinokoHasseiJisseki", "feverNumJisseki",
      "kinokoCharaTapJisseki", "comboNumJisseki", "comboMaxJisseki", "houchiJisseki", "cellFullJisseki",
      "orderCharaFriendPointJisseki", "kinokoKaihouJisseki", "dougaJisseki", "kinokoMaxRankLog", "playTimeLog",
      "houchiTimeLog", "joukaRankLog", "chudanTimeMoney", "chudanTimeOther"};
  return list;
}

LogScene::LogScene() = default;

LogScene::~LogScene() { loop_.set(false); }

std::shared_ptr<IFScene> LogScene::create(GameServices& services) {
  // setUp uses the children and the container_def_Y that bindChildren stores, so it can only come
  // after the scene has been made from its art.
  auto scene = platform::art::Library::shared().make<LogScene>(kSymbol);
  scene->setUp(services);
  return scene;
}

IFSceneClass LogScene::sceneClass() {
  return IFSceneClass("LogScene", IFSceneClass::Factory(&LogScene::create));
}

void LogScene::bindChildren() {
  mc = getChild<platform::Clip>("mc");
  if (!mc) return;
  closeButton = mc->getChildByName("closeButton");
  container = mc->getChild<platform::Container>("container");
  logScrollMask = mc->getChildByName("logScrollMask");
  if (container) container_def_Y = container->y;
}

std::string LogScene::valueText(const std::string& key) {
  // The null default lets a missing key be told apart: a list key then gives an empty text and a
  // real key gives the text of 0.
  const Value stored = BaseClass::getFromDB(key, Value());
  if (listed(kListKeys, key)) return bounded(listText(stored));
  if (listed(kRealKeys, key)) return bounded(Value::numberText(stored.isNull() ? 0 : stored.toNumber()));
  return std::to_string(stored.toInt());
}

void LogScene::setUp(GameServices& given) {
  services = &given;
  // 1. The scene takes no taps itself; its loop runs from now on.
  mouseEnabled = false;
  loop_.set(true);
  // 2. No idle or return interstitial over the log.
  given.ads().setHouchiOn(false);
  given.ads().setChudanFukkiOn(false);
  // 3. The margins of a tall visible area.
  const double extra = (given.visibleHeight() - Main::stageHeight) / 2.0;
  // Only the top margin is capped, at 80; the bottom one takes the full half of the extra height.
  saUe = std::min(extra, 80.0);
  saShita = extra;
  // 4. The close button, without a press look.
  if (closeButton) {
    given.taps().addEventListener(closeButton, [this](platform::PointerEvent&) { onCloseButton(); });
    given.taps().setDownMeido(closeButton, 0);
  }
  if (!container) return;
  // 5. The rows' list, framed by the mask.
  contentList.assign(1, nullptr);
  // contentList now holds just its empty slot 0, so the row added in pass i lands in slot i and
  // the index equals the number shown.
  container->y = container_def_Y;
  container->setMask(logScrollMask);
  myScroll = std::make_unique<MyScroll>(container);
  myScroll->_start();
  container->visible = true;
  container->removeChildren();
  // 6. A visible area well taller than the stage shows more rows.
  if (logScrollMask) {
    // Up to 160 of extra height the two margins use it up and grow is 0. With 200 extra, saShita
    // is 100 and saUe is 80, so the mask grows by 20.
    const double grow = given.visibleHeight() - Main::stageHeight - saShita - saUe;
    if (grow != 0) logScrollMask->setHeight(logScrollMask->height() + grow);
  }
  // 7-8. The rows, the first of them with the saved values.
  const auto& shown = keys();
  for (int i = 1; i <= ROWS; ++i) {
    addLine();
    auto& row = contentList[i];
    if (row->rankText) row->rankText->setText(std::to_string(i));
    if (row->rankMaxText) {
      // Rows past the last key keep their number and get an empty value.
      row->rankMaxText->setText(i <= static_cast<int>(shown.size()) ? valueText(shown[i - 1]) : "");
    }
  }
}

// Rows are stacked by the running lastPositionY: the first stands at 0, the third at 88. The
// scroller measures again after the child is in the container, so that it counts the new row.
// services must be set before, as the row takes its pointer from here.
void LogScene::addLine() {
  if (!container) return;
  auto row = platform::art::Library::shared().make<LogScrollContent>(LogScrollContent::kSymbol);
  row->services = services;
  row->y = lastPositionY;
  container->addChild(row);
  lastPositionY += LogScrollContent::ROW_HEIGHT;
  if (myScroll) myScroll->checkMySize();
  contentList.push_back(row);
}

void LogScene::play_loop() {
  if (myScroll) myScroll->play_loop();
  const int code = onButtonFlg;
  // Cleared before the code is acted on, so one tap leads to one change of scene.
  onButtonFlg = 0;
  if (code == BUTTON_CLOSE && services) {
    GameServices& app = *services;
    app.sound().playSE("se_button");
    // The change removes this scene at once: nothing of it is touched afterwards.
    app.scenes().toScene(app.mainSceneClass());
  }
}

// Leaves services and the children in place, because _delete still needs them to do its part.
void LogScene::_remove() {
  loop_.set(false);
  if (services) {
    services->taps().removeEventListenerAll(this);
    services->ads().closeAllAdsAndJisha();
  }
  Tutility::_stopAllClips(this);
}

void LogScene::_delete() {
  Tutility::_stopAllClips(this);
  // The taps are removed here as well, so _delete does not depend on _remove having run; this has
  // to happen before services becomes null.
  if (services) services->taps().removeEventListenerAll(this);
  services = nullptr;
  mc = nullptr;
  if (myScroll) myScroll->_remove();
  myScroll = nullptr;
  // Starts at 1 because slot 0 never holds a row.
  for (size_t i = 1; i < contentList.size(); ++i) {
    if (contentList[i]) contentList[i]->_delete();
  }
  contentList.clear();
  closeButton = nullptr;
  // The mask is taken off while the container can still be reached through its member.
  if (container) container->setMask(nullptr);
  container = nullptr;
  logScrollMask = nullptr;
  removeChildren();
}

// Stops the loop, the ads and the music but keeps the taps and the rows, so _fukki only has to
// turn the loop on again.
void LogScene::_taiki() {
  loop_.set(false);
  if (services) {
    services->ads().closeAllAdsAndJisha();
    services->sound().stopBGM();
  }
}

void LogScene::_fukki() { loop_.set(true); }
void LogScene::_chudan() { loop_.set(false); }
void LogScene::_active() { loop_.set(true); }

}  // namespace mellowcap
