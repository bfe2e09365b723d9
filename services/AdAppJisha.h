#pragma once
#include <string>

#include "services/InHouseAdView.h"

namespace mellowcap {

class AdManager;
class Appjisha;
struct WebViewEvent;

// The ad wall's controller: it owns the wall's web view, loads the wall page, judges whether it
// loaded, places or parks the view on the frame's area and sends links to the system browser.
class AdAppJisha : public InHouseAdView {
 public:
  AdAppJisha(Appjisha* oya, AdManager* hub, std::string adUrl);

  void _set();
  void _start();
  void _stop();
  void _chudan();
  void _onActive();

  int adX = 0, adY = 0, adW = 0, adH = 0;

 private:
  void onConmplete(WebViewEvent& event) override;
  void showOnArea() override { place(); }
  void parkAfterFailure() override { park(); }
  void tellError() override;
  void tellComplete() override;
  void place();
  void park();

  Appjisha* oya;
};

}  // namespace mellowcap
