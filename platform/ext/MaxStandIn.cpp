/*
 * Plays an ad-mediation extension on the desktop: calls arrive in `respond`, change the state kept
 * here and are followed by status events. Each video kind has its own unit and loaded flag; `load`
 * sets the flag after a delay, `show` uses it up and opens the single video view, `tick` counts
 * down once a second and `closeVideo` takes the view away. A kind is given its unit first, or its
 * events carry an empty one, and it must be loaded before each show.
 */
#include "platform/ext/MaxStandIn.h"

#include "platform/events/FrameLoop.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Settings.h"
#include <cstdlib>
#include <type_traits>
#include "platform/native/NativeView.h"
#include "platform/native/NativeViewLayer.h"

namespace platform {

namespace {
// Null when the argument is missing or isn't a text. Otherwise it points into `args` and is valid
// only as long as that vector.
const std::string* textArg(const std::vector<ExtensionValue>& args, size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}
// Takes a real or an integer, since a whole number can arrive as either; a missing argument or
// another type counts as 0.
double numberArg(const std::vector<ExtensionValue>& args, size_t i) {
  if (i >= args.size()) return 0;
  if (const auto* d = std::get_if<double>(&args[i])) return *d;
  if (const auto* n = std::get_if<int64_t>(&args[i])) return static_cast<double>(*n);
  return 0;
}
std::string unitText(const std::string& unit) { return "AdUnitID:" + unit + ",AdNetworkName:Desktop,Placement:"; }
}  // namespace

MaxStandIn::MaxStandIn() : MaxStandIn(Delays{}) {}

MaxStandIn::Delays MaxStandIn::delaysFrom(const Settings& settings) {
  Delays d;
  // Overwrites the default only when the whole text is a number from 0 to `max`: "1500" is taken,
  // while an empty text, "15s", "-1" or a value above `max` changes nothing. The cast to an
  // integer field drops a fraction, so "2.5" gives 2.
  const auto read = [&](const char* key, auto& into, double max) {
    const std::string text = settings.value(key);
    if (text.empty()) return;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end && *end == '\0' && v >= 0 && v <= max) into = static_cast<std::remove_reference_t<decltype(into)>>(v);
  };
  read("adSdkDelayMs", d.sdkMs, 600000);
  read("adLoadDelayMs", d.loadMs, 600000);
  read("adInterstitialSeconds", d.interstitialSeconds, 600);
  read("adRewardedSeconds", d.rewardedSeconds, 600);
  read("adFailLoads", d.failLoads, 1000);
  return d;
}

MaxStandIn::MaxStandIn(Delays delays) : ExtensionStandIn(kId), delays_(delays) {
  // Both kinds start with the same number of failures to come, but `load` counts them down
  // separately.
  failing_["interstitial"] = failing_["rewarded"] = delays.failLoads;
  // One start gives one tick, so `tick` starts the timer again for the next second.
  countdown_.setDelay(1000);
  countdown_.setHandler([this] { tick(); });
}

MaxStandIn::~MaxStandIn() {
  for (const auto& view : {banner_, mrec_, video_}) {
    if (view) NativeViewLayer::current().remove(view);
  }
}

std::shared_ptr<NativeView> MaxStandIn::box(const std::string& name, const std::string& caption, uint32_t fill) {
  auto view = std::make_shared<NativeView>(name);
  view->caption = caption;
  view->fill = fill;
  // A new box stays hidden until its show call; creating an ad doesn't display it.
  view->visible = false;
  NativeViewLayer::current().add(view);
  return view;
}

ExtensionResult MaxStandIn::respond(std::string_view name, const std::vector<ExtensionValue>& args) {
  const std::string call(name);
  const std::string* unit = textArg(args, 0);
  if (call == "QLFMaxInitializeSdk") {
    emitStatus({"didInitializeSdk", ""}, delays_.sdkMs);
  } else if (call == "QLFMaxIsInitializedSdk" || call == "QLFMaxIsMuted") {
    return ExtensionResult::success(false);
  } else if (call == "QLFMaxInitInterstitialAd" || call == "QLFMaxInitRewardedAd") {
    kinds_[call == "QLFMaxInitInterstitialAd" ? "interstitial" : "rewarded"].unit = unit ? *unit : "";
  } else if (call == "QLFMaxLoadInterstitialAd") {
    load("interstitial");
  } else if (call == "QLFMaxLoadRewardedAd") {
    load("rewarded");
  } else if (call == "QLFMaxIsReadyInterstitialAd") {
    return ExtensionResult::success(kinds_["interstitial"].loaded);
  } else if (call == "QLFMaxIsReadyRewardedAd") {
    return ExtensionResult::success(kinds_["rewarded"].loaded);
  } else if (call == "QLFMaxShowInterstitialAd") {
    return ExtensionResult::success(show("interstitial"));
  } else if (call == "QLFMaxShowRewardedAd") {
    return ExtensionResult::success(show("rewarded"));
  } else if (call == "QLFMaxCreateBanner") {
    bannerUnit_ = unit ? *unit : "";
    // Creating the banner again keeps the one box and changes only its unit. The tap handler reads
    // `bannerUnit_` at the tap, so it reports the unit in force then.
    if (!banner_) banner_ = box("maxBanner", "広告 バナー 320 × 50", 0xDDE8F5);
    banner_->onTap = [this] { emitStatus({"didClick", unitText(bannerUnit_)}); };
    placeBanner();
    emitStatus({"didLoad", unitText(bannerUnit_)}, delays_.loadMs);
  } else if (call == "QLFMaxShowBanner" || call == "QLFMaxHideBanner") {
    if (banner_) banner_->visible = call == "QLFMaxShowBanner";
  } else if (call == "QLFMaxCreateMRec") {
    mrecUnit_ = unit ? *unit : "";
    if (!mrec_) mrec_ = box("maxMRec", "広告 レクタングル 300 × 250", 0xE4F0D8);
    mrec_->onTap = [this] { emitStatus({"didClick", unitText(mrecUnit_)}); };
    emitStatus({"didLoad", unitText(mrecUnit_)}, delays_.loadMs);
  } else if (call == "QLFMaxShowMRec") {
    if (mrec_) {
      // Argument 1 is the width, and arguments 2 and 3 are the centre, not the corner. Width 600
      // at (320, 400) gives height 500, x 20 and y 150.
      const double width = numberArg(args, 1);
      mrec_->width = width;
      mrec_->height = width * 250 / 300;
      mrec_->x = numberArg(args, 2) - mrec_->width / 2;
      mrec_->y = numberArg(args, 3) - mrec_->height / 2;
      mrec_->visible = true;
      // Keeps an open video above a rectangle that is shown while it plays.
      if (video_) NativeViewLayer::current().bringToTop(video_);
    }
  } else if (call == "QLFMaxHideMRec") {
    if (mrec_) mrec_->visible = false;
  } else if (call == "QLFMaxDestroyBanner" || call == "QLFMaxDestroyMRec") {
    // A reference to the member, so the reset empties `banner_` or `mrec_` itself and the next
    // create call makes a new box.
    auto& view = call == "QLFMaxDestroyBanner" ? banner_ : mrec_;
    if (view) NativeViewLayer::current().remove(view);
    view.reset();
  } else if (call == "QLFMaxMute" || call == "QLFMaxUnmute" || call == "QLFMaxShowMediationDebugger" ||
             call == "QLFMaxEnableCreativeDebugger" || call == "QLFMaxDisableCreativeDebugger") {
    // Nothing to show on the desktop.
  } else {
    return ExtensionStandIn::respond(name, args);
  }
  return ExtensionResult::success();
}

void MaxStandIn::placeBanner() {
  const DeviceProfile& device = DeviceProfile::current();
  // 320 × 50 points, a point being a 360th of the screen's width.
  const double point = device.screenResolutionX / 360.0;
  // On a screen 1080 wide a point is 3, so the banner is 960 by 150 and starts at x 60, resting on
  // the bottom edge.
  banner_->width = 320 * point;
  banner_->height = 50 * point;
  banner_->x = (device.screenResolutionX - banner_->width) / 2;
  banner_->y = device.screenResolutionY - banner_->height;
}

void MaxStandIn::load(const std::string& kind) {
  Kind& k = kinds_[kind];
  int& fails = failing_[kind];
  // Each failed load uses up one failure and leaves the loaded flag as it was. With 2 set, the
  // third load succeeds.
  if (fails > 0) {
    --fails;
    emitStatus({"didFailToLoad", unitText(k.unit) + ",ErrorCode:204,ErrorMessage:No fill"}, delays_.loadMs);
    return;
  }
  const std::string unit = k.unit;
  // The ad counts as loaded when its answer arrives.
  if (FrameLoop* loop = FrameLoop::current()) {
    loop->setTimeout(delays_.loadMs, [this, kind] { kinds_[kind].loaded = true; });
  } else {
    // Without a loop the flag is set at once, in step with `emitAll`, which doesn't wait then
    // either.
    k.loaded = true;
  }
  emitStatus({"didLoad", unitText(unit)}, delays_.loadMs);
}

bool MaxStandIn::show(const std::string& kind) {
  Kind& k = kinds_[kind];
  // One video at a time: while one is open, a show of either kind is refused. A refused show keeps
  // its loaded ad, because the flag is cleared only below.
  if (!k.loaded || video_) {
    emitStatus({"didFailToDisplay", unitText(k.unit) + ",ErrorCode:-23,ErrorMessage:Not ready"});
    return false;
  }
  // Showing uses the ad up, so this kind has to be loaded again before its next show.
  k.loaded = false;
  videoKind_ = kind;
  const DeviceProfile& device = DeviceProfile::current();
  video_ = std::make_shared<NativeView>("maxVideo");
  video_->x = 0;
  video_->y = 0;
  video_->width = device.screenResolutionX;
  video_->height = device.screenResolutionY;
  video_->fill = 0x1B2430;
  video_->textColor = 0xFFFFFF;
  video_->centreText = true;
  video_->caption = kind == "rewarded" ? "動画広告（リワード）" : "動画広告";
  secondsLeft_ = kind == "rewarded" ? delays_.rewardedSeconds : delays_.interstitialSeconds;
  video_->lines = {"のこり " + std::to_string(secondsLeft_) + " 秒"};
  // Sizes are laid out for a screen 640 wide. At 1280 the factor is 2, so the close button is 160
  // square with its left edge 240 from the right side.
  const double u = device.screenResolutionX / 640.0;
  // The close button keeps clear of the screen's top edge and notch.
  video_->buttons.push_back({"close", video_->width - 120 * u, 180 * u, 80 * u, 80 * u, "×", [this] { closeVideo(); },
                             0xE35D5B});
  video_->onTap = [this] { emitStatus({"didClick", unitText(kinds_[videoKind_].unit)}); };
  NativeViewLayer::current().add(video_);
  emitStatus({"didDisplay", unitText(k.unit)});
  if (kind == "rewarded") emitStatus({"didStartRewardedVideo", unitText(k.unit)});
  countdown_.start();
  return true;
}

// Counts the second that has just passed. From 5, four ticks show 4, 3, 2 and 1 and restart the
// timer; the fifth reaches 0, shows the closing text and doesn't restart it, so a reward is sent
// once for each video. The view stays open until it is closed.
void MaxStandIn::tick() {
  if (!video_) return;
  if (--secondsLeft_ > 0) {
    video_->lines = {"のこり " + std::to_string(secondsLeft_) + " 秒"};
    countdown_.start();
    return;
  }
  video_->lines = {videoKind_ == "rewarded" ? "ほうしゅう ゲット！ × で とじる" : "× で とじる"};
  if (videoKind_ == "rewarded") {
    const std::string& unit = kinds_[videoKind_].unit;
    emitStatus({"didCompleteRewardedVideo", unitText(unit)});
    emitStatus({"didRewardUser", unitText(unit)});
  }
}

void MaxStandIn::closeVideo() {
  if (!video_) return;
  countdown_.stop();
  NativeViewLayer::current().remove(video_);
  // An empty `video_` lets `show` open the next video. `videoKind_` is kept, as the event below
  // still needs the unit of that kind.
  video_.reset();
  emitStatus({"didHide", unitText(kinds_[videoKind_].unit)});
}

}  // namespace platform
