#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/events/OneShotTimer.h"
#include "platform/ext/ExtensionStandIn.h"

namespace platform {

class NativeView;

// The desktop's ad-mediation extension "jp.quillfen.Max". The SDK start and every load are
// answered after a delay; the banner (bottom centre) and the rectangle (300 × 250 in
// proportion) are labelled boxes at the geometry asked for; a video is a full-screen view with a
// countdown and a close button. A rewarded video rewards only when its countdown has run out
// (closing it early gives no reward); a tap on a video is a click. Loads can be made to fail.
class MaxStandIn : public ExtensionStandIn {
 public:
  static constexpr const char* kId = "jp.quillfen.Max";

  struct Delays {
    int64_t sdkMs = 300;
    int64_t loadMs = 800;
    int interstitialSeconds = 5;
    int rewardedSeconds = 10;
    int failLoads = 0;
  };

  MaxStandIn();
  explicit MaxStandIn(Delays delays);
  // The delays from the settings `adSdkDelayMs`, `adLoadDelayMs`, `adInterstitialSeconds` and
  // `adRewardedSeconds`; `adFailLoads` makes that many first loads of each video kind fail.
  static Delays delaysFrom(const class Settings& settings);
  ~MaxStandIn() override;

  // The next n loads of the video kind fail ("interstitial" or "rewarded").
  void failNextLoads(const std::string& kind, int n) { failing_[kind] = n; }
  bool videoShowing() const { return video_ != nullptr; }

 protected:
  ExtensionResult respond(std::string_view name, const std::vector<ExtensionValue>& args) override;

 private:
  struct Kind {
    std::string unit;
    bool loaded = false;
  };
  void load(const std::string& kind);
  bool show(const std::string& kind);
  void tick();
  void closeVideo();
  void placeBanner();
  std::shared_ptr<NativeView> box(const std::string& name, const std::string& caption, uint32_t fill);

  Delays delays_;
  std::map<std::string, Kind> kinds_;
  std::map<std::string, int> failing_;
  std::string bannerUnit_, mrecUnit_;
  std::shared_ptr<NativeView> banner_, mrec_, video_;
  std::string videoKind_;
  int secondsLeft_ = 0;
  OneShotTimer countdown_;
};

}  // namespace platform
