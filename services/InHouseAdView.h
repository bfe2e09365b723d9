#pragma once
#include <memory>
#include <string>

namespace mellowcap {

class AdManager;
class NativeWebViewPackage;
struct WebViewEvent;

// What the maker's two in-house ad frames (the wall and the full-screen ad) share: the web view
// each owns, the state of its page, and the link rule that sends a tapped link to the system
// browser. Each frame judges a loaded or failed page its own way.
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
  virtual void onWebViewError(WebViewEvent& event) = 0;
  // A link that leaves the ad's pages opens in the system browser instead of the view.
  void onWebViewLocChanging(WebViewEvent& event);

  AdManager* hub_;
  std::unique_ptr<NativeWebViewPackage> webView;

 private:
  std::string viewType_;
};

}  // namespace mellowcap
