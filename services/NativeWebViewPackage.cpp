/*
 * Owns one native web view and forwards its callbacks to handlers registered by event type and
 * owner. viewPort() decides whether the view is shown, parked or hidden, and convertViewPort()
 * scales the rectangle from the device's and the host's measurements. A null view marks the
 * wrapper as disposed; loading, stopping and placing then do nothing.
 */
#include "services/NativeWebViewPackage.h"

#include <cmath>

#include "platform/io/DeviceProfile.h"
#include "platform/native/WebView.h"
#include "services/AdManager.h"
#include "services/ServiceHost.h"

namespace mellowcap {

namespace {
constexpr double SW = 640, SH = 1120;
}

NativeWebViewPackage::NativeWebViewPackage(AdManager* hub)
    : isAndroid(platform::DeviceProfile::current().manufacturer.find("Android") != std::string::npos),
      hub_(hub),
      webview(platform::WebViewService::current().create()) {
  // Placed off the screen, so no empty view shows before viewPort() is called.
  webview->setViewPort(-2000, -2000, 600, 500);
  if (isAndroid) webview->setVisible(false);
  webview->listeners.complete = [this] {
    WebViewEvent e{location()};
    dispatch(COMPLETE, e);
  };
  webview->listeners.error = [this] {
    WebViewEvent e{location()};
    dispatch(ERROR, e);
  };
  webview->listeners.locationChange = [this] {
    WebViewEvent e{location()};
    dispatch(LOCATION_CHANGE, e);
  };
  webview->listeners.locationChanging = [this](const std::string& target) {
    WebViewEvent e{target};
    dispatch(LOCATION_CHANGING, e);
    // The handlers share one event object, so a single preventDefault() is enough to cancel.
    return e.cancelled;
  };
}

NativeWebViewPackage::~NativeWebViewPackage() { dispose(); }

void NativeWebViewPackage::dispose() {
  // The destructor calls this again after an explicit dispose(); the test keeps the service's
  // release() from running twice.
  if (!webview) return;
  webview->setVisible(false);
  // Cleared before the view is destroyed, since the callbacks capture this.
  webview->listeners = {};
  webview.reset();
  platform::WebViewService::current().release();
  handlers_.clear();
}

platform::Rect NativeWebViewPackage::convertViewPort(const platform::Rect& r) {
  const platform::DeviceProfile& device = platform::DeviceProfile::current();
  const ServiceHost* host = ServiceHost::current();
  const double resX = device.screenResolutionX, resY = device.screenResolutionY;
  const int DW = host ? host->visibleWidth() : 640;
  const int DH = host ? host->visibleHeight() : 1120;
  const ScreenGeometry screen = host ? host->screenGeometry() : ScreenGeometry{};
  const double WW = screen.drawingWidth, WH = screen.drawingHeight;
  // The visible area's shape, compared in whole units.
  const bool landscape = DW != static_cast<int>(SW) && DH == static_cast<int>(SH);
  // Portrait scales by width: 1280 pixels over 640 units give 2. Landscape scales by height in the
  // same way.
  const double k = landscape ? resY / DH : resX / DW;
  platform::Rect out;
  out.width = r.width * k;
  out.height = r.height * k;
  const bool android = device.manufacturer.find("Android") != std::string::npos;
  if (android) {
    if (!landscape) {
      out.x = r.x * k;
      // Centres the 1120-unit stage on the full screen, then takes off half of the height outside
      // the drawing area. With resY 2560, k 2 and WH 2400, a y of 10 gives 160 + 20 - 80 = 100.
      out.y = (resY - SH * k) / 2 + r.y * k - (resY - WH) / 2;
    } else {
      out.y = r.y * k;
      out.x = (resX - SW * k) / 2 + r.x * k - (resX - WW) / 2;
    }
  } else {
    out.x = r.x * k;
    out.y = r.y * k + (resY - DH * k) / 2;
    if (!landscape) {
      // Half of the visible height beyond the stage, in pixels: DH 1386 and k 2 give 266. The
      // tall, low-density case below adds one stage unit, making 268.
      double s = (DH - SH) / 2 * k;
      if (device.screenResolutionY > 2 * device.screenResolutionX && device.dpi < 400) s += k;
      out.y += std::floor(s + 0.5);
    } else {
      out.x += std::floor((DW - SW) / 2 * k + 0.5);
    }
  }
  return out;
}

void NativeWebViewPackage::apply(const platform::Rect& d) {
  if (webview) webview->setViewPort(d.x, d.y, d.width, d.height);
}

void NativeWebViewPackage::viewPort(const platform::Rect& rect) {
  if (!webview) return;
  // A parked rectangle goes to the view unconverted, because the offsets added by the conversion
  // could bring a slightly negative y back onto the screen.
  if (rect.y < 0) {
    if (isAndroid) webview->setVisible(false);
    apply(rect);
    return;
  }
  // Tested only when viewPort() runs, so a held-back ad returns with the next call made after
  // those displays have ended.
  if (view_type == TYPE_AD && hub_ &&
      (hub_->_is_disp_interAdMC() || hub_->_is_disp_jishaWall() || hub_->_is_disp_jishaZengamen())) {
    if (isAndroid) {
      webview->setVisible(false);
      return;
    }
    platform::Rect held = rect;
    held.y = -2000;
    apply(convertViewPort(held));
    return;
  }
  if (isAndroid) webview->setVisible(true);
  apply(convertViewPort(rect));
}

bool NativeWebViewPackage::loadURL(const std::string& url) {
  // Kept even when the load is refused, so nativeUrl() is the address last asked for, while
  // location() is the view's own.
  nativeUrl_ = url;
  return webview && webview->loadURL(url);
}

void NativeWebViewPackage::stop() {
  if (webview) webview->stop();
}

std::string NativeWebViewPackage::title() const { return webview ? webview->title() : ""; }
std::string NativeWebViewPackage::location() const { return webview ? webview->location() : ""; }

void NativeWebViewPackage::addEventListener(const std::string& type, Key owner, Handler handler) {
  // An owner has at most one handler for a type; adding another replaces it and moves it to the
  // end of the order.
  removeEventListener(type, owner);
  handlers_.push_back({type, owner, std::move(handler)});
}

void NativeWebViewPackage::removeEventListener(const std::string& type, Key owner) {
  std::erase_if(handlers_, [&](const Entry& e) { return e.type == type && e.owner == owner; });
}

void NativeWebViewPackage::dispatch(const std::string& type, WebViewEvent& event) {
  // The handlers are copied first, so one of them may add or remove listeners without upsetting
  // the loop. A handler removed during the dispatch still gets this event.
  std::vector<Handler> due;
  for (const Entry& e : handlers_) {
    if (e.type == type) due.push_back(e.handler);
  }
  for (auto& h : due) h(event);
}

}  // namespace mellowcap
