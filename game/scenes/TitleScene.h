#pragma once
#include <memory>
#include <vector>

#include "app/IFScene.h"
#include "app/IFSceneClass.h"
#include "app/SceneLoop.h"
#include "platform/display/Clip.h"

namespace mellowcap {

class GameServices;
class LinePop;
class SharePop;

// The title scene: the title animation with its letter cues and the befriended customers, the
// start button, the privacy-policy and terms pages, the follow popup and the share composer.
// When it starts it may show the in-house full-screen ad, and it shows the consent dialog or the
// footer banner. Tap handlers only latch a code; the loop acts on one code a frame.
class TitleScene : public platform::Clip, public IFScene {
 public:
  static constexpr const char* kSymbol = "TitleScene";

  static constexpr int BUTTON_START = 1;
  static constexpr int BUTTON_PRIVACY_POLICY = 2;
  static constexpr int BUTTON_FRIEND = 3;
  static constexpr int BUTTON_SHARE = 4;
  static constexpr int BUTTON_TERMS_OF_SERVICE = 5;
  // The start caption's frame from which the start button takes taps.
  static constexpr int START_READY_FRAME = 4;
  // The logo's frames of the letter cues.
  static constexpr int LOGO_CUE_FIRST = 5;
  static constexpr int LOGO_CUE_STEP = 6;
  static constexpr int LOGO_CUE_LAST = 41;

  TitleScene();
  ~TitleScene() override;

  // A title scene built over its art, as the scene controller makes it.
  static std::shared_ptr<IFScene> create(GameServices& services);
  static IFSceneClass sceneClass();

  void _start() override;
  void play_loop() override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;

  // iOS 14.5 or later (false when the version cannot be compared).
  static bool isOverIOS14_5();
  // A new character clip of a rank, or null.
  std::shared_ptr<platform::Clip> setCharaMC(int charaRank) const;

  void onStartButton() { onButtonFlg = BUTTON_START; }
  void onPrivacyPolicyButton() { onButtonFlg = BUTTON_PRIVACY_POLICY; }
  void onFriendButton() { onButtonFlg = BUTTON_FRIEND; }
  void onShareButton() { onButtonFlg = BUTTON_SHARE; }
  void onTermsOfServiceButton() { onButtonFlg = BUTTON_TERMS_OF_SERVICE; }

  // Named children of the art.
  std::shared_ptr<platform::Clip> titleMC;
  std::shared_ptr<platform::Clip> startButton;
  std::shared_ptr<platform::Clip> privacyPolicyButton;
  std::shared_ptr<platform::Clip> friendButton;
  std::shared_ptr<platform::Clip> shareButton;
  std::shared_ptr<platform::Clip> termsOfServiceButton;
  std::shared_ptr<platform::Clip> layerPopDummy;

  int onButtonFlg = 0;
  // Frames since the loop started, held at the frame rate.
  int keikaFrame = 0;
  int soundSetFlg = 0;
  int loadOK = 0;
  // The five customers' friendship points, slots 1 to 5; -1 where the save cannot be read.
  std::vector<int> orderCharaFriendPoint;
  double saUe = 0;
  double saShita = 0;
  std::shared_ptr<LinePop> linePop;
  std::shared_ptr<SharePop> sharePop;

 protected:
  void bindChildren() override;

 private:
  void setUp(GameServices& services);
  void showCustomers();
  // True when the player has started and the scene is being left.
  bool actOnButton();
  void cueAnimation();
  void pollLinePop();
  void pollSharePop();
  // Inserts a popup just below the popup layer marker.
  void insertPopup(const std::shared_ptr<platform::DisplayObject>& popup);
  void playSE(const char* name) const;
  void setLoop(bool on) { loop_.set(on); }

  // The application's services, from the making until the release.
  GameServices* services_ = nullptr;
  SceneLoop loop_{*this};
};

}  // namespace mellowcap
