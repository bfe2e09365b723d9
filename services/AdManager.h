#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/BaseClass.h"

namespace platform {
class DisplayObject;
}

namespace mellowcap {

// The ad hub.
//
// Least form until the ads issue: it keeps the hub's counters, triggers and callbacks, but has
// no mediation driver, no in-house ads and no static interstitial clip, so no ad is ever ready,
// loaded or shown. The queries are virtual so that the ads issue (and tests of the callers) can
// grow them.
class AdManager : public BaseClass {
 public:
  using InterCallback = std::function<void(bool isVideoAd, const std::string& kubun)>;
  using VideoCallback = std::function<void(const std::string& result)>;

  AdManager();

  // Set-up by the application object.
  void useJishaZengamen(double backgroundAlpha = 0.6);
  void useJishaWall(const std::string& background, const std::string& closeButton, const std::string& title);
  void useInterAdMC(InterCallback startCallback, InterCallback endCallback);

  // Triggers: the idle interstitial and the interstitial on return from the background.
  void setHouchiOn(bool on, int seconds = -1);
  bool getHouchiOn() const { return houchiOn_; }
  void setChudanFukkiOn(bool on) { chudanFukkiOn_ = on; }
  bool getChudanFukkiOn() const { return chudanFukkiOn_; }

  // False in store-review mode, which is never switched on here.
  bool sinsaCheck() const { return !isSinsaMode(); }
  virtual bool isSinsaMode() const { return sinsaMode_; }
  // Store key `noad` is 1.
  virtual bool isNoAdMode() const;

  void addSceneChangeCnt() { ++sceneChangeCnt; }
  // Whole seconds since the hub was made or since the last interstitial video ended well.
  int getLastInterSec() const;
  void resetInterAdCondition();

  virtual void closeAllAdsAndJisha();
  virtual void hideAllAds();
  virtual void unHideAllAds();

  // The footer banner.
  virtual void showFooter() {}
  // The in-house full-screen ad of the title: counted once a run until `reset`.
  virtual void _start_jishaZengamen() { ++zengamenCnt; }
  // The medium rectangle of an ad slot, placed by the slot's guide box; the hub keeps the
  // slot's shown mark and its target, which `closeRectan` clears.
  virtual void showRectan(std::shared_ptr<platform::DisplayObject> target);
  virtual void closeRectan();
  bool isRectanShown() const { return rectanShown_; }
  const std::shared_ptr<platform::DisplayObject>& rectanTarget() const { return rectanTarget_; }

  virtual bool _is_disp_interAdMC() const { return false; }
  virtual void interAdKeepTop() {}
  virtual bool _is_disp_jishaZengamen() const { return false; }
  virtual bool isPlayingInterstitial() const { return false; }
  virtual bool isReadyInterstitial() const { return false; }
  virtual bool isReadyInterAdRectan() const { return false; }
  virtual bool isReadyRewardedAd() const { return false; }

  // Plays an interstitial video; the callback gets the result once. With nothing loaded the
  // result is "failed".
  virtual void playInterstitial(const std::string& placement, VideoCallback callback,
                                const std::string& occasion = "Any");
  // Shows the static interstitial; false when it cannot show.
  virtual bool _start_interAdMC(const std::string& occasion = "Any");
  void callInterAdEndCallback();
  virtual void _start_jishaWall();
  // Plays a rewarded video; the callback gets "finished", "canceled" or "failed" once.
  virtual void playRewardedAd(const std::string& placement, VideoCallback callback);

  void onActivate() override;
  void reset();
  void setIDFA(const std::string& idfa);

  int sceneChangeCnt = 0;
  int zengamenCnt = 0;

 protected:
  // Called by the interstitial paths when an ad starts and ends.
  void callInterAdStartCallback(bool isVideoAd, const std::string& kubun);
  void setLastInterNow();

  // Tests switch store-review mode here.
  void setSinsaModeForTest(bool on) { sinsaMode_ = on; }

  InterCallback interAdStartCallback_;
  InterCallback interAdEndCallback_;
  bool lastInterIsVideo_ = false;
  std::string lastInterKubun_ = "Any";

 private:
  bool sinsaMode_ = false;
  bool rectanShown_ = false;
  std::shared_ptr<platform::DisplayObject> rectanTarget_;
  bool useJishaZengamen_ = false;
  bool useJishaWall_ = false;
  bool useInterAdMC_ = false;
  bool houchiOn_ = false;
  bool chudanFukkiOn_ = false;
  int houchiFrames_ = 0;
  int houchiCount_ = 0;
  int64_t lastInterMs_ = 0;
  std::string idfa_;
  bool idfaGiven_ = false;
};

}  // namespace mellowcap
