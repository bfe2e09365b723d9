/*
 * Runs a web view of fixed size, 480 by 400, that is shown and hidden by moving it. _set stores
 * the place and parks the view, _start loads the page or shows one already complete, and _stop
 * clears the state so that the next start loads again. Outcomes go to the frame through
 * _complete() and _error().
 */
#include "services/AdZengamen.h"

#include "services/InHouseAdRules.h"
#include "services/NativeWebViewPackage.h"
#include "services/OSInfo.h"
#include "services/Zengamen.h"

namespace mellowcap {

AdZengamen::AdZengamen(Zengamen* frame, AdManager* hub, const std::string& appPrefix)
    : InHouseAdView(hub, NativeWebViewPackage::TYPE_ZENGAMEN), oya(frame) {
  adUrl = InHouseAdRules::pageUrl(std::string(OSInfo::isIos() ? "ad_start_ios.html" : "ad_start_android.html") +
                                  "?app_id=" + appPrefix);
}

void AdZengamen::place() {
  if (webView) webView->viewPort({static_cast<double>(adX), static_cast<double>(adY), adW, adH});
}

void AdZengamen::park(int y) {
  if (webView) webView->viewPort({static_cast<double>(adX), static_cast<double>(y), adW, adH});
}

void AdZengamen::_set(int x, int y) {
  setFlg = 1;
  adX = x;
  adY = y;
  _createWebView();
  park(-1000);
}

void AdZengamen::_start() {
  _createWebView();
  startFlg = 1;
  if (compFlg == 1) {
    place();
    oya->_complete();
    return;
  }
  if (!loadPage()) ngFlg = 1;
}

void AdZengamen::_stop() {
  // Any value other than 1 keeps _onActive() from reloading a stopped ad.
  ngFlg = 99;
  compFlg = 0;
  startFlg = 0;
  park(-2000);
}

void AdZengamen::_chudan() {
  if (webView) webView->stop();
  park(-1000);
}

void AdZengamen::_onActive() {
  if (ngFlg == 1 && setFlg == 1 && webView) {
    // Has to be cleared before the load, or onConmplete() would park the view instead of judging
    // the page.
    ngFlg = 0;
    loadPage();
  }
  if (startFlg == 1 && compFlg == 1) place();
}

void AdZengamen::onConmplete(WebViewEvent&) {
  if (ngFlg == 1) {
    park(-1000);
    return;
  }
  judgeLoadedPage();
}

void AdZengamen::tellError() { oya->_error(); }

void AdZengamen::tellComplete() { oya->_complete(); }

}  // namespace mellowcap
