#pragma once
#include <string>

#include "services/InHouseAdView.h"

namespace mellowcap {

class AdManager;
class Zengamen;
struct WebViewEvent;

// The full-screen ad's controller: it builds the page address, owns the web view (made at the
// first `_set`), loads the page, judges it, places or parks the view and sends links to the
// system browser.
class AdZengamen : public InHouseAdView {
 public:
  AdZengamen(Zengamen* oya, AdManager* hub, const std::string& appPrefix);

  void _set(int x, int y);
  void _start();
  void _stop();
  void _chudan();
  void _onActive();

  int adX = 0, adY = 0;
  static constexpr int adW = 480, adH = 400;

 private:
  void onConmplete(WebViewEvent& event) override;
  void showOnArea() override { place(); }
  void parkAfterFailure() override { park(-1000); }
  void tellError() override;
  void tellComplete() override;
  void place();
  void park(int y);

  Zengamen* oya;
};

}  // namespace mellowcap
