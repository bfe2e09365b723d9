#pragma once
#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/events/OneShotTimer.h"

namespace mellowcap {

class AdManager;
class AdZengamen;

// The maker's full-screen ad: a 480 × 400 page in a web view inside a frame with a close button,
// over a dimmed background. While the page loads the frame shows its background and a loading
// clip; a page that has not loaded within 3 seconds closes the ad without being shown.
class Zengamen : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "Zengamen";
  static constexpr int64_t kTimeoutMs = 3000;

  static std::shared_ptr<Zengamen> make(AdManager* hub, const std::string& appPrefix, int language);
  Zengamen();
  // Stops the time-out: a dropped frame leaves no timer behind.
  ~Zengamen() override;
  std::string className() const override { return kSymbol; }

  void set_alpha(double alpha = 0.6);
  void _start();
  void _complete();
  void _error();
  void _abortLoading();
  void call_zengamen_stop(int flg);
  void _chudan();
  void _onActive();
  void _remove();

  AdZengamen* controller() const { return adZengamen.get(); }
  int stat = 0;
  int timerFlg = 0;

 private:
  void setup(AdManager* hub, const std::string& appPrefix, int language);
  void stopTimer();
  void park();

  std::unique_ptr<AdZengamen> adZengamen;
  std::unique_ptr<platform::OneShotTimer> timer;
  uint64_t closeListener_ = 0;
};

}  // namespace mellowcap
