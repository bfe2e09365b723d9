/*
 * Drives one in-house ad page through its web view, from creation and loading to judging the
 * result and handling links. The derived frame does the placing and reporting through the virtual
 * calls. ngFlg is 99 until a page is judged, then 1 for a failure or 0 for a good page, and
 * compFlg becomes 1 only for a good one.
 */
#include "services/InHouseAdView.h"

#include "platform/io/BrowserOpener.h"
#include "services/InHouseAdRules.h"
#include "services/NativeWebViewPackage.h"

namespace mellowcap {

InHouseAdView::InHouseAdView(AdManager* hub, std::string viewType) : hub_(hub), viewType_(std::move(viewType)) {}

InHouseAdView::~InHouseAdView() { _deleteWebView(); }

void InHouseAdView::_createWebView() {
  if (webView) return;
  webView = std::make_unique<NativeWebViewPackage>(hub_);
  webView->setType(viewType_);
  webView->addEventListener(NativeWebViewPackage::ERROR, this, [this](WebViewEvent& e) { onWebViewError(e); });
  webView->addEventListener(NativeWebViewPackage::LOCATION_CHANGING, this,
                            [this](WebViewEvent& e) { onWebViewLocChanging(e); });
  webView->addEventListener(NativeWebViewPackage::COMPLETE, this, [this](WebViewEvent& e) { onConmplete(e); });
  ngFlg = 99;
  compFlg = 0;
}

void InHouseAdView::_deleteWebView() {
  if (!webView) return;
  ngFlg = 99;
  compFlg = 0;
  // The listeners go before the view is disposed, so no late page event reaches this object.
  webView->stop();
  webView->removeEventListener(NativeWebViewPackage::ERROR, this);
  webView->removeEventListener(NativeWebViewPackage::LOCATION_CHANGING, this);
  webView->removeEventListener(NativeWebViewPackage::COMPLETE, this);
  webView->dispose();
  webView.reset();
}

bool InHouseAdView::loadPage() {
  adUrl_ram = adUrl;
  // While this is 0 the link rule sends nothing to the browser, so address changes during loading
  // stay in the view. The web view must exist before this method is called.
  compFlg = 0;
  if (webView->loadURL(adUrl_ram)) return true;
  tellError();
  parkAfterFailure();
  return false;
}

void InHouseAdView::judgeLoadedPage() {
  if (InHouseAdRules::pageFailed(webView->title())) {
    ngFlg = 1;
    parkAfterFailure();
    tellError();
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  // If the frame has not started, the good page is only recorded in the flags and stays unshown.
  if (startFlg == 1) {
    showOnArea();
    tellComplete();
  }
}

void InHouseAdView::onWebViewError(WebViewEvent&) {
  ngFlg = 1;
  parkAfterFailure();
  tellError();
}

void InHouseAdView::onWebViewLocChanging(WebViewEvent& event) {
  if (InHouseAdRules::opensOutside(webView->location(), event.location, adUrl, adUrl_ram, compFlg,
                                   InHouseAdRules::clickTrackerFragment())) {
    // Cancels the view's own navigation, so the ad page stays while the browser opens the link.
    event.preventDefault();
    // The browser opener takes only http and https addresses.
    platform::BrowserOpener::current().open(event.location);
  }
}

}  // namespace mellowcap
