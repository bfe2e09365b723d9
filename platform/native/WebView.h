#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/OneShotTimer.h"

namespace platform {

class NativeView;

// The device's web view, the least that the game's ad pages need. Only secure addresses on the
// in-house ad host (setting `adHost`) load: they are small pages in the application folder's
// `adpages/`, read for their <title> and their <a href> links, and complete after a delay
// (setting `adPageDelayMs`, or per page for tests); a missing page gives an error. Any other
// address is refused at once. There is no network and no script. The view is a plain panel with
// the title and the links as buttons; a tapped link first raises location-changing, which a
// listener may cancel, and otherwise loads in the view (a page of another host is blank).
class WebView {
 public:
  struct Page {
    std::string title;
    std::vector<std::pair<std::string, std::string>> links;  // address, caption
  };
  struct Listeners {
    std::function<void()> complete;
    std::function<void()> error;
    std::function<void()> locationChange;
    // The target address; return true to cancel the navigation.
    std::function<bool(const std::string& target)> locationChanging;
  };

  static constexpr size_t kMaxPageBytes = 64 * 1024;
  static constexpr const char* kDefaultHost = "ads.mellowcap.example";

  WebView();
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // Place in device pixels.
  void setViewPort(double x, double y, double width, double height);
  void setVisible(bool visible);
  bool visible() const;
  // False when the address is refused (nothing is loaded then).
  bool loadURL(const std::string& url);
  void stop();
  const std::string& title() const { return page_.title; }
  const std::string& location() const { return location_; }
  const Page& page() const { return page_; }
  Listeners listeners;

  // Follows a link of the shown page as a tap on it would (tests and the panel's buttons).
  void followLink(const std::string& target);

  // The page's title and links from its markup, capped at kMaxPageBytes; broken markup gives
  // what can be read.
  static Page readPage(const std::string& html);
  // Tests: a page's own delay before it completes.
  static void setPageDelay(const std::string& page, int64_t ms) { pageDelays()[page] = ms; }
  static void clearPageDelays() { pageDelays().clear(); }

  const std::shared_ptr<NativeView>& view() const { return view_; }

 private:
  static std::map<std::string, int64_t>& pageDelays();
  void showPage();
  void finish();

  std::shared_ptr<NativeView> view_;
  std::string location_;
  Page page_;
  Page pending_;
  bool pendingError_ = false;
  OneShotTimer loadTimer_;
};

// The web-view service: it makes the views and lives while any user holds it, so one view's
// release does not end it under another.
class WebViewService {
 public:
  static WebViewService& current();
  std::unique_ptr<WebView> create();
  void acquire() { ++users_; }
  void release() {
    if (users_ > 0) --users_;
  }
  int users() const { return users_; }
  bool running() const { return users_ > 0; }

 private:
  int users_ = 0;
};

}  // namespace platform
