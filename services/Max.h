#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ext/ExtensionValue.h"
#include "services/MaxAdViewPosition.h"
#include "services/MaxEvent.h"

namespace platform {
class ExtensionContext;
struct ExtensionStatus;
}  // namespace platform

namespace mellowcap {

// The mediation extension "jp.quillfen.Max": one operation per native call, and the extension's
// status events turned into MaxEvents for the listeners of their type. Off iOS and Android there
// is no context: every operation does nothing and the Boolean ones answer false.
class Max {
 public:
  using Key = const void*;
  using Listener = std::function<void(const MaxEvent&)>;

  Max();
  ~Max();
  Max(const Max&) = delete;
  Max& operator=(const Max&) = delete;

  // The device is iOS or Android.
  static bool isSupported();
  // The version in the extension's descriptor file; "" when it cannot be read.
  static std::string extensionVersion();

  // Listeners by event type, keyed by their owner (one listener per owner and type).
  void addEventListener(const std::string& type, Key owner, Listener listener);
  void removeEventListener(const std::string& type, Key owner);
  bool hasEventListener(const std::string& type) const;

  void initialize(bool verboseLogging = false);
  bool isInitializedSdk();
  bool isMuted();
  void mute();
  void unmute();
  void showMediationDebugger();
  void enableCreativeDebugger();
  void disableCreativeDebugger();

  void initInterstitialAd(const std::string& adUnitId);
  bool isReadyInterstitialAd();
  void loadInterstitialAd();
  bool showInterstitialAd();

  void initRewardedAd(const std::string& adUnitId);
  bool isReadyRewardedAd();
  void loadRewardedAd();
  bool showRewardedAd();

  void createBanner(const std::string& adUnitId, const MaxAdViewPosition& position);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  void destroyBanner(const std::string& adUnitId);

  void createMRec(const std::string& adUnitId);
  // Places the rectangle's centre at (x, y) with the given width, all in device pixels.
  void showMRec(const std::string& adUnitId, double width, int x, int y);
  void hideMRec(const std::string& adUnitId);
  void destroyMRec(const std::string& adUnitId);

  // Stops listening to the extension and ends its context.
  void dispose();
  bool hasContext() const { return context_ != nullptr; }

  // The status event as a MaxEvent; an event without a code gives none.
  static std::unique_ptr<MaxEvent> convertEvent(const platform::ExtensionStatus& status);
  // The pieces of an event's text: blanks around commas dropped, one comma at each end
  // removed, split at runs of commas.
  static std::vector<std::string> splitEventMessage(const std::string& text);

 private:
  void onStatusEventHandler(const platform::ExtensionStatus& status);
  void call(const char* name, std::vector<platform::ExtensionValue> args = {});
  bool ask(const char* name);

  std::shared_ptr<platform::ExtensionContext> context_;
  struct Entry {
    std::string type;
    Key owner;
    Listener listener;
  };
  std::vector<Entry> listeners_;
};

}  // namespace mellowcap
