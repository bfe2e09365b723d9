#pragma once

namespace mellowcap {

// What a service may ask of the lifecycle: suspend the application while a system sheet or a
// full-screen ad covers it, and resume it afterwards. The default argument is the application's
// own request (no return to the title, no return interstitial); the platform's events pass false.
class LifecycleControl {
 public:
  virtual ~LifecycleControl() = default;
  virtual void deactivate(bool fromSystem = true) = 0;
  virtual void activate(bool fromSystem = true) = 0;
};

}  // namespace mellowcap
