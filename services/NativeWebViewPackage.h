#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {
class WebView;
}

namespace mellowcap {

class AdManager;

// What the web view's events carry: the address, and for a location about to change a way to
// cancel the navigation.
struct WebViewEvent {
  std::string location;
  bool cancelled = false;
  void preventDefault() { cancelled = true; }
};

// The one wrapper through which the maker's own ads show their pages: it owns one native web
// view, turns rectangles in stage units into device pixels, parks the view above the screen when
// it is not wanted, loads pages and passes the view's events on.
class NativeWebViewPackage {
 public:
  using Key = const void*;
  using Handler = std::function<void(WebViewEvent&)>;

  static constexpr const char* TYPE_AD = "ad";
  static constexpr const char* TYPE_ZENGAMEN = "zengamen";
  static constexpr const char* TYPE_WALL = "wall";
  static constexpr const char* TYPE_ADHOUCHI = "ad_houchi";
  // The four event kinds.
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* LOCATION_CHANGE = "locationChange";
  static constexpr const char* LOCATION_CHANGING = "locationChanging";
  static constexpr const char* ERROR = "error";

  // The hub, for the "ad" kind's rule (none: that rule never holds).
  explicit NativeWebViewPackage(AdManager* hub = nullptr);
  ~NativeWebViewPackage();
  NativeWebViewPackage(const NativeWebViewPackage&) = delete;
  NativeWebViewPackage& operator=(const NativeWebViewPackage&) = delete;

  void setType(const std::string& type) { view_type = type; }
  const std::string& type() const { return view_type; }
  // Places the view by a rectangle in stage units; y below 0 parks it.
  void viewPort(const platform::Rect& rect);
  // False when the view refused the request.
  bool loadURL(const std::string& url);
  void stop();
  std::string title() const;
  std::string location() const;
  void addEventListener(const std::string& type, Key owner, Handler handler);
  void removeEventListener(const std::string& type, Key owner);
  // Hides and releases the view and the wrapper's hold on the web-view service.
  void dispose();

  // Stage units to device pixels for this device.
  static platform::Rect convertViewPort(const platform::Rect& rect);

  const std::string& nativeUrl() const { return nativeUrl_; }
  platform::WebView* nativeView() const { return webview.get(); }
  bool isAndroid;

 private:
  void apply(const platform::Rect& deviceRect);
  void dispatch(const std::string& type, WebViewEvent& event);

  AdManager* hub_;
  std::unique_ptr<platform::WebView> webview;
  std::string nativeUrl_;
  std::string view_type = TYPE_AD;
  struct Entry {
    std::string type;
    Key owner;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace mellowcap
