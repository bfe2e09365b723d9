#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Clip.h"

namespace mellowcap {

class AdManager;

// The static interstitial: a full-screen clip that frames the rectangle ad with a close button.
// The hub makes one for the whole run; it lies hidden at the bottom of the application's
// children and comes to the top when shown. Its idle watch counts the frames without a tap or
// a pointer move anywhere in the application and shows it when the count reaches its limit.
class BaseInterAdMC : public platform::Clip {
 public:
  BaseInterAdMC();
  ~BaseInterAdMC() override;

  // Keeps the placement box and the close button; idle limit = seconds × the frame rate.
  void setup(AdManager* hub, std::shared_ptr<platform::DisplayObject> placementBox,
             std::shared_ptr<platform::DisplayObject> closeButton, int houchiSeconds = 60);

  bool isShown() const { return _isShown; }
  void show(const std::string& kubun);
  void close();
  virtual void changeDispType(const std::string& /*kubun*/) {}

  bool isEnabledHouchi() const { return _isEnabledHouchi; }
  void setHouchi(bool on, int seconds = -1);
  bool isEnabledChudanFukki() const { return _isEnabledChudanFukki; }
  void setChudanFukki(bool on) { _isEnabledChudanFukki = on; }
  bool isReadyAd() const;
  void resetHouchiTime() { houchiFrameCount = 0; }
  void keepTop();
  int houchiCount() const { return houchiFrameCount; }
  int houchiLimit() const { return houchiFrameLimit; }

  // Stops listening and leaves the application's children (the hub's end).
  void release();

  std::shared_ptr<platform::DisplayObject> adDummy;
  std::shared_ptr<platform::DisplayObject> closeButton;

 private:
  void onCloseButton();
  void onTouch() { houchiFrameCount = 0; }
  void houchiCheckLoop();
  void listenHouchi(bool on);
  // Stands among the application's children (at the bottom while hidden); false without one.
  bool ensureOnRoot();
  int framesPerSecond() const;
  AdManager* hub_ = nullptr;
  bool _isShown = false;
  bool _isEnabledHouchi = false;
  bool _isEnabledChudanFukki = false;
  int houchiFrameCount = 0;
  int houchiFrameLimit = 0;
  bool listening_ = false;
  std::weak_ptr<platform::DisplayObject> stage_;
  uint64_t pressListener_ = 0;
  uint64_t moveListener_ = 0;
  uint64_t closeListener_ = 0;
};

}  // namespace mellowcap
