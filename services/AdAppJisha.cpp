#include "services/AdAppJisha.h"

#include "platform/io/BrowserOpener.h"
#include "services/Appjisha.h"
#include "services/InHouseAdRules.h"
#include "services/NativeWebViewPackage.h"

namespace mellowcap {

AdAppJisha::AdAppJisha(Appjisha* frame, AdManager* hub, std::string url)
    : adUrl(std::move(url)), oya(frame), hub_(hub) {
  _createWebView();
}

AdAppJisha::~AdAppJisha() { _deleteWebView(); }

void AdAppJisha::_createWebView() {
  if (webView) return;
  webView = std::make_unique<NativeWebViewPackage>(hub_);
  webView->setType(NativeWebViewPackage::TYPE_WALL);
  webView->addEventListener(NativeWebViewPackage::ERROR, this, [this](WebViewEvent& e) { onWebViewError(e); });
  webView->addEventListener(NativeWebViewPackage::LOCATION_CHANGING, this,
                            [this](WebViewEvent& e) { onWebViewLocChanging(e); });
  webView->addEventListener(NativeWebViewPackage::COMPLETE, this, [this](WebViewEvent& e) { onConmplete(e); });
  ngFlg = 99;
  compFlg = 0;
}

void AdAppJisha::_deleteWebView() {
  if (!webView) return;
  ngFlg = 99;
  compFlg = 0;
  webView->stop();
  webView->removeEventListener(NativeWebViewPackage::ERROR, this);
  webView->removeEventListener(NativeWebViewPackage::LOCATION_CHANGING, this);
  webView->removeEventListener(NativeWebViewPackage::COMPLETE, this);
  webView->dispose();
  webView.reset();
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
  if (webView) webView->viewPort({static_cast<double>(adX), -2000, static_cast<double>(adW), static_cast<double>(adH)});
}

void AdAppJisha::refused() {
  oya->_error();
  park();
  ngFlg = 1;
}

void AdAppJisha::_start() {
  startFlg = 1;
  _createWebView();
  if (ngFlg == 0) {
    place();
    oya->_complete();
    return;
  }
  adUrl_ram = adUrl;
  compFlg = 0;
  if (!webView->loadURL(adUrl_ram)) refused();
}

void AdAppJisha::_stop() {
  startFlg = 0;
  park();
}

void AdAppJisha::_chudan() { park(); }

void AdAppJisha::_onActive() {
  if (ngFlg == 1 && setFlg == 1 && webView) {
    ngFlg = 0;
    compFlg = 0;
    adUrl_ram = adUrl;
    if (!webView->loadURL(adUrl_ram)) refused();
  }
  if (startFlg == 1 && compFlg == 1) place();
}

void AdAppJisha::onConmplete(WebViewEvent&) {
  if (InHouseAdRules::pageFailed(webView->title())) {
    ngFlg = 1;
    park();
    oya->_error();
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  if (startFlg == 1) {
    place();
    oya->_complete();
  }
}

void AdAppJisha::onWebViewError(WebViewEvent&) {
  ngFlg = 1;
  park();
  oya->_error();
}

void AdAppJisha::onWebViewLocChanging(WebViewEvent& event) {
  if (InHouseAdRules::opensOutside(webView->location(), event.location, adUrl, adUrl_ram, compFlg,
                                   InHouseAdRules::clickTrackerFragment())) {
    event.preventDefault();
    // The browser opener takes only http and https addresses.
    platform::BrowserOpener::current().open(event.location);
  }
}

}  // namespace mellowcap
