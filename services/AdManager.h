#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/BaseClass.h"
#include "platform/display/Geometry.h"

namespace platform {
class DisplayObject;
}

namespace mellowcap {

class AppLovinMax;
class Appjisha;
class InterAdMC;
class Zengamen;

// The ad hub: the one object through which the game shows ads. It owns the mediation driver
// (banner, rectangle, video interstitial, rewarded video) and the static interstitial clip. It
// settles who owns the rectangle ad (an ad slot or the static interstitial: the last show wins,
// a close hands it back to the other), what is hidden while something covers the screen and
// shown again afterwards, how a video is played (one result per play, the application
// suspended around it), the interstitial clocks, and the store-review and no-ad modes.
//
// The queries and plays are virtual: the callers' tests give hubs of their own.
class AdManager : public BaseClass {
 public:
  using InterCallback = std::function<void(bool isVideoAd, const std::string& kubun)>;
  using VideoCallback = std::function<void(const std::string& result)>;

  explicit AdManager(bool enableDebugLog = false);
  ~AdManager() override;

  // --- set-up by the application object ---------------------------------------------------
  void useJishaZengamen(double backgroundAlpha = 0.6);
  void useJishaWall(const std::string& background, const std::string& closeButton, const std::string& title);
  void useInterAdMC(InterCallback startCallback, InterCallback endCallback);
  void setHouchiOn(bool on, int seconds = -1);
  bool getHouchiOn() const;
  void setChudanFukkiOn(bool on);
  bool getChudanFukkiOn() const;

  // --- modes, advertising id, resume --------------------------------------------------------
  virtual bool isSinsaMode() const { return _isSinsaMode; }
  bool sinsaCheck() const { return !isSinsaMode(); }
  // Store key `noad` holds 1, read at every call.
  virtual bool isNoAdMode() const;
  void setIDFA(const std::string& idfa);
  void onActivate() override;

  // --- banner and rectangle -----------------------------------------------------------------
  virtual void showFooter();
  void closeFooter();
  bool isShownFooter() const { return _isShownFooter; }
  bool isReadyFooter() const;
  // The SDK runs and the platform has a rectangle unit (not that one is loaded).
  virtual bool isReadyInterAdRectan() const;
  // The ad slot's side: centred on the box (stage coordinates) with its width; without a box
  // at the slot's last place.
  virtual void showRectan(std::shared_ptr<platform::DisplayObject> target = nullptr);
  virtual void closeRectan();
  bool isShownRectan() const { return _isShownMRec; }
  // The static interstitial's side.
  void showInterAdRectan(const platform::DisplayObject* target = nullptr);
  void closeInterAdRectan();

  // --- static interstitial ------------------------------------------------------------------
  // False, showing nothing, in store-review or no-ad mode or without the clip.
  virtual bool _start_interAdMC(const std::string& kubun = "Any");
  void _stop_interAdMC();
  virtual bool _is_disp_interAdMC() const;
  virtual void interAdKeepTop();
  void callInterAdStartCallback(bool isVideoAd, const std::string& kubun);
  void callInterAdEndCallback();
  void interAdClosedCallback() {}
  void resetRectanAdCondition();
  InterAdMC* interAdClip() const { return interAdMC.get(); }

  // --- video ads ----------------------------------------------------------------------------
  virtual bool isReadyRewardedAd() const;
  virtual bool isReadyInterstitial() const;
  virtual bool isPlayingInterstitial() const;
  bool isPlayingVideoAd() const { return isPlayingInterstitial(); }
  bool isPlayingRewardedAd() const { return isPlayingInterstitial(); }
  // Plays a rewarded video; the callback gets "finished", "canceled" or "failed" once.
  virtual void playRewardedAd(const std::string& placement, VideoCallback callback);
  // Plays a video interstitial; the callback gets its result once.
  virtual void playInterstitial(const std::string& placement, VideoCallback callback,
                                const std::string& kubun = "Any");
  int getLastRewardVideoSec() const;
  int getLastInterVideoSec() const;
  // The driver's reports.
  void willPlayRewardedAdCallback();
  void willPlayInterstitialCallback();
  void finishedRewardedAdCallback(const std::string& result);
  void finishedInterstitialCallback(const std::string& result);
  void tapVideoAdCallback() {}

  // --- interstitial clocks and counters -------------------------------------------------------
  // Whole seconds since the hub was made or since the last video interstitial that ended well.
  int getLastInterSec() const;
  void addSceneChangeCnt() { ++sceneChangeCount; }
  int getLastInterChangeCnt() const { return sceneChangeCount; }
  void resetInterAdCondition();
  void reset();

  // --- overlays -----------------------------------------------------------------------------
  virtual void hideAllAds();
  virtual void unHideAllAds();
  virtual void closeAllAdsAndJisha();

  // --- in-house ads ---------------------------------------------------------------------------
  // The in-house full-screen ad (the title asks for it while `zengamenCnt` is 0).
  virtual void _start_jishaZengamen();
  void _stop_jishaZengamen();
  virtual bool _is_disp_jishaZengamen() const;
  // The in-house ad wall (the main scene's header button).
  virtual void _start_jishaWall();
  void _stop_jishaWall();
  bool _is_disp_jishaWall() const;
  Zengamen* jishaZengamenFrame() const { return jishaZengamen.get(); }
  Appjisha* jishaWallFrame() const { return jishaWall.get(); }

  // The driver (tests drive it through the extension's stand-in).
  AppLovinMax* driver() const { return maxAd.get(); }

 protected:
  // Tests switch store-review mode here.
  void setSinsaModeForTest(bool on) { _isSinsaMode = on; }

 public:

  // In-house full-screen ad starts since start-up or the last reset.
  int zengamenCnt = 0;

 private:
  void preVideoAdProcess();
  void postVideoAdProcess();
  void doFinishedVideoAdCallback(const std::string& result);
  static void sendEvent(const std::string& name);
  void checkSinsaMode() { _isSinsaMode = false; }
  void makeJishaZengamen();
  static platform::Point centreOf(const platform::DisplayObject& box, double& width);

  bool _isSinsaMode = false;
  std::string eventName;
  bool hasIdfa_ = false;
  std::string idfa;
  std::shared_ptr<Zengamen> jishaZengamen;
  bool isUseJishaZengamen = false;
  double jishaZengamenHaikeiAlpha = 0;
  std::shared_ptr<Appjisha> jishaWall;
  bool isUseJishaWall = false;
  std::string jishaWallHaikei, jishaWallCloseButton, jishaWallTitle;
  // Whole seconds since 1970, 64 bits wide: the clock outlives 2038.
  int64_t lastCMTime = 0;
  int sceneChangeCount = 0;
  std::shared_ptr<InterAdMC> interAdMC;
  bool isShownInterAdMRec = false;
  std::string interAdType;
  bool interAdIsVideo = false;
  InterCallback interAdStartCallback;
  InterCallback interAdEndCallback;
  platform::Point interAdMRecCenterPoint{0, 0};
  double interAdMRecWidth = 0;
  bool _isShownFooter = false;
  bool _isShownMRec = false;
  platform::Point mrecCenterPoint{0, 0};
  double mrecWidth = 0;
  std::unique_ptr<AppLovinMax> maxAd;
  int64_t lastInterVideoAdTime = 0;
  int64_t lastRewardedVideoAdTime = 0;
  VideoCallback videoFinishedCallback;
  // The return switch while there is no static interstitial to hold it.
  bool chudanFukkiOn_ = false;
};

}  // namespace mellowcap
