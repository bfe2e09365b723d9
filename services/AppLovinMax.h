#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/BaseClass.h"
#include "services/ScreenGeometry.h"
#include "platform/events/OneShotTimer.h"

namespace mellowcap {

class AdManager;
class Max;
class MaxEvent;

// The ad-mediation driver between the ad hub and the mediation extension. Once the hub hands it
// the advertising id it starts the SDK; it keeps one video interstitial and one rewarded video
// loaded (a failed load is retried after 2, 4, 8, then every 16 seconds; one that fails while
// the application is paused is asked again at the resume), turns every play into exactly one
// result for the hub, and creates, shows, hides and places the banner and the rectangle. It
// does nothing off iOS and Android.
class AppLovinMax : public BaseClass {
 public:
  using LoadListener = std::function<void(bool success)>;

  static constexpr const char* VERSION = "1.6.0";

  explicit AppLovinMax(AdManager* adManager, bool enableDebugLog = false, bool sdkVerboseLogging = false);
  ~AppLovinMax() override;

  void setIDFA(const std::optional<std::string>& idfa);
  void initSDK();

  void onActivate() override;
  void onDeactivate() override;

  bool checkReady(const std::optional<std::string>& adUnitId) const;
  bool isReadyInterstitial();
  bool isReadyRewardedAd();
  void playInterstitial();
  void playRewardedAd();
  bool isPlayingVideoAd() const { return _isPlayingVideoAd; }
  bool isFinishedVideoAd() const { return _isFinishedVideoAd; }
  void interstitialLoadedCallback(LoadListener listener) { _interstitialLoadedCallback = std::move(listener); }
  void rewardedAdLoadedCallback(LoadListener listener) { _rewardLoadedCallback = std::move(listener); }

  bool isReadyBanner() const;
  void showBanner();
  void hideBanner();
  bool isReadyMRec() const;
  // Width in stage units, centre in stage coordinates (whole units).
  void showMRec(double width, int centerX, int centerY);
  void hideMRec();
  void showDebugger();
  bool isMuted() const;
  void mute();
  void unmute();
  void dispose();

  // The rectangle's device-pixel width and centre for a stage box, as showMRec sends them.
  struct Placement {
    double width;
    int x;
    int y;
  };
  static Placement placeMRec(double width, int centerX, int centerY);
  static Placement placeMRec(double width, int centerX, int centerY, const ScreenGeometry& screen);

  // State the hub's tests read.
  bool hasExtension() const { return extension != nullptr; }
  bool isInitializedSDK = true;
  int interstitialLoadRetryAttempt = 0;
  int rewardLoadRetryAttempt = 0;
  bool isLoadingInterstitial = false;
  bool isLoadingReward = false;
  bool isSuspendedInterstitialLoad = false;
  bool isSuspendedRewardLoad = false;
  const platform::OneShotTimer* retryTimer(bool rewarded) const;
  std::optional<std::string> playingVideoAdType;
  std::optional<std::string> adUnitIdIS, adUnitIdRV, adUnitIdBN, adUnitIdMR;

 private:
  void startValues();
  void didInitializeSdkCallback(const MaxEvent& event);
  void loadInterstitial();
  void loadRewardedAd();
  void onInterstitialLoaded(bool success);
  void onRewardedAdLoaded(bool success);
  void loadInterstitialFromRetryTimer();
  void loadRewardedAdFromRetryTimer();
  void finishedVideoAd(const std::string& result, const char* askedKind = nullptr);
  void didLoadCallback(const MaxEvent& event);
  void didFailToLoadCallback(const MaxEvent& event);
  void didClickCallback(const MaxEvent& event);
  void didHideCallback(const MaxEvent& event);
  void didFailToDisplayCallback(const MaxEvent& event);
  void didRewardUserCallback(const MaxEvent& event);
  void logOnly(const MaxEvent& event);
  bool paused() const;
  void addListeners();
  void removeListeners();

  AdManager* adManager;
  std::unique_ptr<Max> extension;
  bool sdkVerboseLogging;
  bool _isPlayingVideoAd = false;
  bool _isFinishedVideoAd = false;
  bool isGiveReward = false;
  std::optional<std::string> idfa;
  LoadListener _interstitialLoadedCallback;
  LoadListener _rewardLoadedCallback;
  std::unique_ptr<platform::OneShotTimer> interstitialLoadRetryTimer;
  std::unique_ptr<platform::OneShotTimer> rewardLoadRetryTimer;
  bool isLoadedBanner = false;
};

}  // namespace mellowcap
