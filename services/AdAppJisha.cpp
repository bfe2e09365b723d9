/*
 * Keeps the wall's web view and moves it between the area read from the frame and a spot off the
 * screen. _set has to run before the view is placed, because place() uses the numbers stored
 * there. Outcomes go back to the frame through _complete() and _error().
 */
#include "services/AdAppJisha.h"

#include "services/Appjisha.h"
#include "services/NativeWebViewPackage.h"

namespace mellowcap {

AdAppJisha::AdAppJisha(Appjisha* frame, AdManager* hub, std::string url)
    : InHouseAdView(hub, NativeWebViewPackage::TYPE_WALL), oya(frame) {
  adUrl = std::move(url);
  _createWebView();
}

void AdAppJisha::_set() {
  setFlg = 1;
  const platform::Rect area = oya->areaRect();
  adX = static_cast<int>(area.x);
  adY = static_cast<int>(area.y);
  adW = static_cast<int>(area.width);
  adH = static_cast<int>(area.height);
}

void AdAppJisha::place() {
  if (webView) webView->viewPort({static_cast<double>(adX), static_cast<double>(adY), static_cast<double>(adW),
                                  static_cast<double>(adH)});
}

void AdAppJisha::park() {
  // Only y differs from place(): the view is moved away, not destroyed.
  if (webView) webView->viewPort({static_cast<double>(adX), -2000, static_cast<double>(adW), static_cast<double>(adH)});
}

void AdAppJisha::tellError() { oya->_error(); }

void AdAppJisha::tellComplete() { oya->_complete(); }

void AdAppJisha::_start() {
  startFlg = 1;
  _createWebView();
  if (ngFlg == 0) {
    place();
    oya->_complete();
    return;
  }
  if (!loadPage()) ngFlg = 1;
}

void AdAppJisha::_stop() {
  startFlg = 0;
  park();
}

void AdAppJisha::_chudan() { park(); }

void AdAppJisha::_onActive() {
  if (ngFlg == 1 && setFlg == 1 && webView) {
    // Cleared before the load and set again if loadPage() returns false, so the next resume tries
    // once more.
    ngFlg = 0;
    if (!loadPage()) ngFlg = 1;
  }
  if (startFlg == 1 && compFlg == 1) place();
}

void AdAppJisha::onConmplete(WebViewEvent&) { judgeLoadedPage(); }

}  // namespace mellowcap
