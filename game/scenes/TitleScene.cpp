/*
 * Runs the title screen from its art to the change into the main scene. setUp places and registers
 * the buttons, starts the music and shows the befriended customers; _start turns the loop on and
 * decides between ads and the consent dialog. The taps leave a code in onButtonFlg, and play_loop
 * handles it first, then the title animation, then the open popups. A popup lives in linePop or
 * sharePop until its stat is 0. Leaving goes through _remove, which still needs services_, and
 * _delete, which clears it.
 */
#include "game/scenes/TitleScene.h"

#include "app/GameServices.h"
#include "app/MainShori.h"
#include "app/MyClickManager.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/SoundMaster.h"
#include "app/SysUtil.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/main_scene/GameSave.h"
#include "game/main_scene/MainSceneConst.h"
#include "game/popups/LinePop.h"
#include "game/popups/SharePop.h"
#include "platform/art/Library.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "services/MyOptIn.h"
#include "services/OSInfo.h"
#include "store/MySqlLite.h"

namespace mellowcap {

namespace {

constexpr int kCustomers = 5;

// A stored flag read as an integer ("1" as text counts); anything unreadable is 0.
int storedInt(const char* key) { return BaseClass::getFromDB(key, Value(0)).toInt(); }

// The friendship points of customers 1 to 5 as the save holds them; a slot that is missing or
// not a number is -1, so its customer stays hidden.
std::vector<int> readFriendPoints() {
  // Slot 0 is unused, so customer n sits at index n. The list may be stored as integers, reals or
  // a generic array. A list of four entries covers customers 1 to 3, and 4 and 5 keep their -1.
  // Reals lose their fraction: 9.7 becomes 9.
  std::vector<int> points(kCustomers + 1, -1);
  const Value stored = BaseClass::getFromDB("orderCharaFriendPoint", Value());
  for (int n = 1; n <= kCustomers; ++n) {
    if (auto ints = stored.vi(); ints && n < static_cast<int>(ints->size())) {
      points[n] = (*ints)[n];
    } else if (auto reals = stored.vn(); reals && n < static_cast<int>(reals->size())) {
      points[n] = static_cast<int>((*reals)[n]);
    } else if (auto list = stored.array(); list && n < static_cast<int>(list->size()) && (*list)[n].isNumber()) {
      points[n] = (*list)[n].toInt();
    }
  }
  return points;
}

}  // namespace

TitleScene::TitleScene() = default;

TitleScene::~TitleScene() { setLoop(false); }

std::shared_ptr<IFScene> TitleScene::create(GameServices& services) {
  auto scene = platform::art::Library::shared().make<TitleScene>(kSymbol);
  scene->setUp(services);
  return scene;
}

IFSceneClass TitleScene::sceneClass() {
  return IFSceneClass("TitleScene", IFSceneClass::Factory(&TitleScene::create));
}

void TitleScene::bindChildren() {
  titleMC = getChild<platform::Clip>("titleMC");
  startButton = getChild<platform::Clip>("startButton");
  privacyPolicyButton = getChild<platform::Clip>("privacyPolicyButton");
  friendButton = getChild<platform::Clip>("friendButton");
  shareButton = getChild<platform::Clip>("shareButton");
  termsOfServiceButton = getChild<platform::Clip>("termsOfServiceButton");
  layerPopDummy = getChild<platform::Clip>("layerPopDummy");
}

void TitleScene::setUp(GameServices& services) {
  services_ = &services;
  // 1. The scene itself takes no taps; its buttons do. A save whose flag row was damaged still
  // counts as a saved game.
  mouseEnabled = false;
  loadOK = GameSave::savedGameFlag(services.store()) ? 1 : 0;
  // 2. The title never shows the idle or the return interstitial.
  services.ads().setHouchiOn(false);
  services.ads().setChudanFukkiOn(false);
  // 3. On a tall screen the top pair rises and the bottom three sink with the visible edges.
  const double stdY = services.flags().getStdY();
  // A tall screen gives a negative stdY. With -40 both margins are 40: the policy and terms
  // buttons move up by 40, and start, friend and share move down by 40.
  saUe = -stdY;
  saShita = -stdY;
  for (const auto& button : {privacyPolicyButton, termsOfServiceButton}) {
    if (button) button->y -= saUe;
  }
  for (const auto& button : {startButton, friendButton, shareButton}) {
    if (button) button->y += saShita;
  }
  // 4. The five buttons latch their codes.
  MyClickManager& taps = services.taps();
  // The listener holds a bare pointer to the scene, so it must not outlive it; _remove and _delete
  // both take the listeners off.
  auto registerButton = [&taps](const std::shared_ptr<platform::Clip>& button, void (TitleScene::*onTap)(),
                                TitleScene* scene) {
    if (!button) return;
    taps.addEventListener(button, [scene, onTap](platform::PointerEvent&) { (scene->*onTap)(); });
    taps.setDownMeido(button, 0);
  };
  registerButton(startButton, &TitleScene::onStartButton, this);
  registerButton(privacyPolicyButton, &TitleScene::onPrivacyPolicyButton, this);
  registerButton(friendButton, &TitleScene::onFriendButton, this);
  registerButton(shareButton, &TitleScene::onShareButton, this);
  registerButton(termsOfServiceButton, &TitleScene::onTermsOfServiceButton, this);
  // 5.
  services.sound().playBGM("bgm_main1");
  // 6.
  showCustomers();
  // 7. Start waits for the animation; the other four take taps from now on.
  if (layerPopDummy) layerPopDummy->visible = false;
  for (const auto& object : {startButton, titleMC, layerPopDummy}) Tutility::toEnabled(object, false);
}

// Without a saved game orderCharaFriendPoint stays empty. The test of loadOK therefore has to come
// first in the condition, as it keeps the empty vector from being indexed.
void TitleScene::showCustomers() {
  if (loadOK == 1) orderCharaFriendPoint = readFriendPoints();
  for (int n = 1; n <= kCustomers; ++n) {
    auto figure = titleMC ? titleMC->getChildByName("orderChara" + std::to_string(n)) : nullptr;
    if (!figure) continue;
    figure->visible = loadOK == 1 && orderCharaFriendPoint[n] >= MainSceneConst::ORDER_CHARA_FRIEND_POINT_MAX[n];
  }
}

bool TitleScene::isOverIOS14_5() {
  if (!OSInfo::isIos()) return false;
  std::string error;
  // The result counts only if no error text came back, so a version that cannot be compared gives
  // false.
  const int comparison = OSInfo::compCurrentOSVer("14.5", &error);
  return error.empty() && comparison >= 0;
}

std::shared_ptr<platform::Clip> TitleScene::setCharaMC(int charaRank) const {
  return CharaLookup::setCharaMC(charaRank);
}

void TitleScene::_start() {
  setLoop(true);
  if (!services_) return;
  AdManager& ads = services_->ads();
  // The in-house full-screen ad needs both a zengamenCnt of 0 and a stored consent.
  if (ads.zengamenCnt == 0 && storedInt("consentAccepted") == 1) ads._start_jishaZengamen();
  MainShori* shori = MainShori::instance();
  MyOptIn* optIn = shori ? shori->optIn.get() : nullptr;
  // On iOS 14.5 and later nothing shows until the player has answered the tracking question.
  if (isOverIOS14_5() && storedInt("idfaauthorized") != 1) return;
  // The dialog and the footer exclude each other: the footer comes at once only if no dialog went
  // up, which includes the case without an opt-in object.
  const bool dialogUp = optIn && optIn->showConsentDialog();
  if (!dialogUp) ads.showFooter();
}

void TitleScene::play_loop() {
  // Done in the first pass of the loop only. The mute setting is read from the store once and
  // turns music and effects off together.
  if (soundSetFlg == 0) {
    if (storedInt("soundNg") == 1 && services_) {
      services_->sound().volOffBGM();
      services_->sound().volOffSE();
    }
    soundSetFlg = 1;
  }
  // After the start the scene is on its way out: nothing of it is touched any more.
  if (actOnButton() || !services_) return;
  cueAnimation();
  pollLinePop();
  pollSharePop();
}

// Takes the latched code and clears it first, so a tap acts once. If several taps fall between two
// passes, the last one wins. Only the start returns true, which ends the pass in play_loop.
bool TitleScene::actOnButton() {
  const int code = onButtonFlg;
  onButtonFlg = 0;
  switch (code) {
    case BUTTON_START: {
      playSE("se_button");
      for (const auto& button : {startButton, privacyPolicyButton, termsOfServiceButton, friendButton}) {
        Tutility::toEnabled(button, false);
      }
      // Taken while services_ is still set, because the change of scene below can run _delete,
      // which clears the member.
      GameServices& services = *services_;
      services.flags().setTitleSceneToMainScene(1);
      // The change runs `_remove` (and may run `_delete`) at once.
      services.scenes().toScene(services.mainSceneClass());
      return true;
    }
    case BUTTON_PRIVACY_POLICY:
      playSE("se_button");
      SysUtil::openPrivacyPolicy();
      break;
    case BUTTON_FRIEND: {
      playSE("se_button");
      auto popup = platform::art::Library::shared().make<LinePop>(LinePop::kSymbol);
      linePop = popup;
      // The popup is kept in the member and put on the display before it is started, and from then
      // on pollLinePop drives it.
      insertPopup(popup);
      popup->_start(this);
      break;
    }
    case BUTTON_SHARE: {
      playSE("se_button");
      auto popup = platform::art::Library::shared().make<SharePop>(SharePop::kSymbol);
      sharePop = popup;
      insertPopup(popup);
      popup->_startTitle(this);
      break;
    }
    case BUTTON_TERMS_OF_SERVICE:
      playSE("se_button");
      SysUtil::openTermsOfUse();
      break;
    default:
      break;
  }
  return false;
}

void TitleScene::cueAnimation() {
  const int fps = services_->frameRate();
  // Holds the animation back for about one second of passes. At 60 frames a second the first 59
  // calls return below, and the 60th brings the counter to 60 and goes on. The counter then stays
  // there.
  if (keikaFrame < fps) ++keikaFrame;
  if (keikaFrame < fps || !titleMC) return;
  // Only frame 1 is started, so an animation already on its way is not touched in later passes.
  if (titleMC->currentFrame() == 1) titleMC->play();
  if (auto rogo = titleMC->getChild<platform::Clip>("rogo")) {
    const int frame = rogo->currentFrame();
    // The cue frames are 5, 11, 17, 23, 29, 35 and 41. Frames 5, 17, 29 and 41 give an even
    // quotient and the first sound; 11, 23 and 35 give the second.
    if (frame >= LOGO_CUE_FIRST && frame <= LOGO_CUE_LAST && (frame - LOGO_CUE_FIRST) % LOGO_CUE_STEP == 0) {
      // The cues alternate, starting and ending with the first sound.
      playSE(((frame - LOGO_CUE_FIRST) / LOGO_CUE_STEP) % 2 == 0 ? "se_titleMoji" : "se_titleMoji2");
    }
  }
  // Checked in each pass once the delay is over, so the button is enabled as soon as the caption
  // reaches its frame. After a start play_loop returns before this point, so that pass does not
  // enable the button again.
  if (auto start = titleMC->getChild<platform::Clip>("start"); start && start->currentFrame() >= START_READY_FRAME) {
    Tutility::toEnabled(startButton, true);
  }
}

void TitleScene::pollLinePop() {
  if (!linePop) return;
  if (linePop->stat == 1) {
    linePop->_loop();
    switch (linePop->onButtonFlg) {
      case LinePop::BUTTON_FRIEND:
        playSE("se_button");
        SysUtil::openInstagramFriend();
        break;
      case LinePop::BUTTON_CLOSE:
        playSE("se_closeButton");
        // Closing only starts the closing frames and blocks further taps on the panel. The popup
        // itself stays until its stat is 0.
        linePop->gotoAndPlay(LinePop::CLOSE_FRAME);
        Tutility::toEnabled(linePop->pop, false);
        break;
      default:
        break;
    }
    linePop->onButtonFlg = 0;
  }
  // A separate test and not an else, so a popup whose stat drops to 0 during the block above is
  // deleted in the same pass.
  if (linePop->stat == 0) {
    linePop->_delete();
    linePop = nullptr;
  }
}

void TitleScene::pollSharePop() {
  if (!sharePop) return;
  if (sharePop->stat == 1) {
    sharePop->_loop();
    switch (sharePop->onButtonFlg) {
      case SharePop::BUTTON_TWITTER:
      case SharePop::BUTTON_LINE:
      case SharePop::BUTTON_SHARE:
        playSE("se_button");
        // The three share buttons all lead to the same system share, with the text and picture the
        // popup holds at this moment.
        SysUtil::openShare(sharePop->str, sharePop->photoBitmapData);
        break;
      case SharePop::BUTTON_CLOSE:
        playSE("se_closeButton");
        sharePop->gotoAndPlay(SharePop::CLOSE_FRAME);
        Tutility::toEnabled(sharePop->pop, false);
        break;
      default:
        break;
    }
    if (sharePop) sharePop->onButtonFlg = 0;
  }
  if (sharePop && sharePop->stat == 0) {
    sharePop->_delete();
    sharePop = nullptr;
  }
}

void TitleScene::insertPopup(const std::shared_ptr<platform::DisplayObject>& popup) {
  // The popup takes the marker's index and pushes the marker up by one: with the marker at 7, the
  // popup goes to 7 and the marker to 8. Without a marker among the children it goes on top.
  const int index = layerPopDummy ? getChildIndex(layerPopDummy.get()) : -1;
  if (index >= 0) {
    addChildAt(popup, index);
  } else {
    addChild(popup);
  }
}

void TitleScene::playSE(const char* name) const {
  if (services_) services_->sound().playSE(name);
}

// The popups and services_ are kept here, since _delete releases them afterwards.
void TitleScene::_remove() {
  setLoop(false);
  if (services_) {
    services_->taps().removeEventListenerAll(this);
    services_->ads().closeAllAdsAndJisha();
  }
  Tutility::_stopAllClips(this);
}

void TitleScene::_delete() {
  Tutility::_stopAllClips(this);
  // Must come before services_ is cleared, as the tap manager is reached through it. Repeating the
  // removal lets _delete work without a _remove before it.
  if (services_) services_->taps().removeEventListenerAll(this);
  services_ = nullptr;
  // The list holds the addresses of the members, so setting a field to null clears the member
  // itself and not a copy.
  for (auto* field : {&startButton, &privacyPolicyButton, &friendButton, &shareButton, &termsOfServiceButton, &titleMC,
                      &layerPopDummy}) {
    if (*field) (*field)->removeChildren();
    *field = nullptr;
  }
  // A popup still open when the scene goes is deleted here, because the loop that would otherwise
  // do it no longer runs.
  if (linePop) linePop->_delete();
  linePop = nullptr;
  if (sharePop) sharePop->_delete();
  sharePop = nullptr;
  orderCharaFriendPoint.clear();
  removeChildren();
}

// Unlike _chudan, which only stops the loop, this also closes the ads and stops the music.
void TitleScene::_taiki() {
  setLoop(false);
  if (services_) {
    services_->ads().closeAllAdsAndJisha();
    services_->sound().stopBGM();
  }
}

void TitleScene::_fukki() { setLoop(true); }

void TitleScene::_chudan() { setLoop(false); }

void TitleScene::_active() {
  setLoop(false);
  setLoop(true);
}

}  // namespace mellowcap
