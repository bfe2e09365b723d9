#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/BaseClass.h"

namespace mellowcap {

// Tracking consent and authorisation.
//
// Least form until the ads issue: there is no tracking extension, so no request is ever pending
// and the advertising id is known at once as "" (handed to the callback on the next frame, once
// the rest of start-up has run).
class MyOptIn : public BaseClass {
 public:
  using IdfaCallback = std::function<void(const std::string& idfa)>;

  explicit MyOptIn(IdfaCallback callback);
  ~MyOptIn() override;

  // A tracking request is pending.
  virtual bool shouldShowOptInDialogs() const { return false; }
  // Shows the pending request once.
  virtual void showOptInDialogs() {}

  // Shows the consent dialog when consent has not been given; true when it is up.
  virtual bool showConsentDialog() { return false; }

  // True from the tracking request on, until the lifecycle service clears it.
  bool dialogDisplayed = false;

 protected:
  void deliverIdfa(const std::string& idfa);

 private:
  IdfaCallback callback_;
  // Lets a delivery queued for the next frame see that the service has gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mellowcap
