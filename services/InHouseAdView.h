#pragma once
#include <memory>
#include <string>

namespace mellowcap {

class AdManager;
class NativeWebViewPackage;
struct WebViewEvent;

// What the maker's two in-house ad frames (the wall and the full-screen ad) share: the web view
// each owns, the state of its page, and the link rule that sends a tapped link to the system
// browser, and the judging of a loaded or failed page. Each frame places and parks its view
// on its own area and hears of the page's outcome.
class InHouseAdView {
 public:
  InHouseAdView(const InHouseAdView&) = delete;
  InHouseAdView& operator=(const InHouseAdView&) = delete;

  // Makes the web view (once) and listens to its page events.
  void _createWebView();
  // Stops and releases the web view; the page's state starts over.
  void _deleteWebView();
  bool hasWebView() const { return webView != nullptr; }
  NativeWebViewPackage* view() const { return webView.get(); }

  std::string adUrl;
  std::string adUrl_ram;
  int ngFlg = 99;
  int compFlg = 0;
  int startFlg = 0;
  int setFlg = 0;

 protected:
  InHouseAdView(AdManager* hub, std::string viewType);
  virtual ~InHouseAdView();

  virtual void onConmplete(WebViewEvent& event) = 0;
  // A page that could not load: the view is parked out of sight and the frame hears the error.
  virtual void onWebViewError(WebViewEvent& event);
  // A link that leaves the ad's pages opens in the system browser instead of the view.
  void onWebViewLocChanging(WebViewEvent& event);

  // The frame's part: the view shown on its area, the view parked after a failed page, and the
  // frame told of the page's error or of the ad being up.
  virtual void showOnArea() = 0;
  virtual void parkAfterFailure() = 0;
  virtual void tellError() = 0;
  virtual void tellComplete() = 0;

  // Asks the view for the ad's page again; a view that refuses is parked and the error told
  // (false).
  bool loadPage();
  // A page that has loaded: a failed one is parked and its error told; a good one is kept, and
  // shown and told once the frame has started.
  void judgeLoadedPage();

  AdManager* hub_;
  std::unique_ptr<NativeWebViewPackage> webView;

 private:
  std::string viewType_;
};

}  // namespace mellowcap
