#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "services/BaseClass.h"
#include "services/LifecycleControl.h"

namespace mellowcap {

class Main;
class MyTenjin;
class MyAnalytics;
class MyOptIn;
class MyShare;

// The lifecycle service: sets up the stage and the visible area at start-up, owns the platform
// services, and carries out every suspend and resume, the return to the title after a long
// absence, the interstitial on return from the background, and quitting.
//
// `fromSystem` of deactivate and activate is true when the application itself asks (the ad hub
// around a video, the share service around the share sheet: they call without argument) and
// false when the platform's events call.
class MainShori : public BaseClass, public LifecycleControl {
 public:
  MainShori();
  ~MainShori() override;

  // The single lifecycle service, set by the first construction.
  static MainShori* instance() { return instance_; }
  static void resetInstanceForTest();

  void init(bool enableDebugLog = false);
  void deactivate(bool fromSystem = true) override;
  void activate(bool fromSystem = true) override;
  void reboot(Main* main);
  void exit() override;

  // The application object, from init() on.
  Main* main = nullptr;
  // The current suspension was asked for by the application itself.
  bool chudanSystemFlg = false;

  std::shared_ptr<MyTenjin> tenjin;
  std::shared_ptr<MyAnalytics> analytics;
  std::shared_ptr<MyOptIn> optIn;
  std::shared_ptr<MyShare> share;

  // The stage in device pixels, the visible area before the desktop override and the cap, and
  // device pixels per stage unit; the ad driver places native views with them.
  static inline double STAGE_WIDTH = 0;
  static inline double STAGE_HEIGHT = 0;
  static inline double originalDisplayWidth = 0;
  static inline double originalDisplayHeight = 0;
  static inline double screenScale = 1;

  // Whole seconds since 1970 (64-bit: the stamp outlives 2038).
  static int64_t nowSeconds();

 private:
  void computeVisibleArea(int screenW, int screenH);
  bool returnCheck() const;
  void returnInterstitial();
  void stopAllPlatformSounds();
  void setAppEventsListening(bool on);

  static inline MainShori* instance_ = nullptr;
  bool listening_ = false;
};

}  // namespace mellowcap
