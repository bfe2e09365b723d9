#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/BaseClass.h"

namespace platform {
class ExtensionContext;
struct ExtensionStatus;
}  // namespace platform

namespace mellowcap {

class ConsentPop;

// Tracking consent and authorisation. On iOS 14.5 and later with the tracking status not yet
// determined, the system's tracking request waits until the player first leaves the title;
// everywhere else the advertising id is asked for at once. The id (or "" after an error) goes to
// the callback, which hands it to attribution and the ad hub, and only then do their SDKs start.
// The consent dialog's agreement shows the footer banner; its refusal quits the game.
//
// The operations are virtual: the title's tests give services of their own.
class MyOptIn : public BaseClass {
 public:
  using IdfaCallback = std::function<void(const std::string& idfa)>;
  static constexpr const char* VERSION = "1.2.0";
  static constexpr const char* kExtensionId = "jp.quillfen.Tracking";

  explicit MyOptIn(IdfaCallback callback, bool enableDebugLog = false);
  ~MyOptIn() override;

  // A tracking request is pending.
  virtual bool shouldShowOptInDialogs() const { return shouldShowIDFADialog; }
  // Shows the pending request once.
  virtual void showOptInDialogs();
  // Opens the consent dialog while consent is not given (also when one is up already: that one
  // stays the only one); true when a dialog is up.
  virtual bool showConsentDialog();

  const std::string* idfa() const { return hasIdfa_ ? &_idfa : nullptr; }
  bool hasIDFA() const { return hasIdfa_; }
  bool hasValidIDFA() const;
  bool isOverIOS14_5() const;
  void showPushDialog() {}

  ConsentPop* consentDialog() const { return concentPop.get(); }

  // True from the tracking request on, until the lifecycle service clears it.
  bool dialogDisplayed = false;

 private:
  void requestIdfa();
  void onStatus(const platform::ExtensionStatus& status);
  void onAgree();
  void onDisagree();
  void closeDialog();

  bool shouldShowIDFADialog = false;
  bool waitingForAnswer_ = false;
  bool waitingForId_ = false;
  bool hasIdfa_ = false;
  std::string _idfa;
  IdfaCallback IDFACompletionCallback;
  std::shared_ptr<platform::ExtensionContext> context_;
  std::shared_ptr<ConsentPop> concentPop;
  // Lets a delivery queued for the next frame see that the service has gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mellowcap
