#pragma once
#include <memory>
#include <string>

namespace mellowcap {

class AdManager;
class NativeWebViewPackage;
class Zengamen;
struct WebViewEvent;

// The full-screen ad's controller: it builds the page address, owns the web view (made at the
// first `_set`), loads the page, judges it, places or parks the view and sends links to the
// system browser.
class AdZengamen {
 public:
  AdZengamen(Zengamen* oya, AdManager* hub, const std::string& appPrefix);
  ~AdZengamen();

  void _createWebView();
  void _deleteWebView();
  void _set(int x, int y);
  void _start();
  void _stop();
  void _chudan();
  void _onActive();
  bool hasWebView() const { return webView != nullptr; }
  NativeWebViewPackage* view() const { return webView.get(); }

  std::string adUrl;
  std::string adUrl_ram;
  int ngFlg = 99;
  int compFlg = 0;
  int startFlg = 0;
  int setFlg = 0;
  int adX = 0, adY = 0;
  static constexpr int adW = 480, adH = 400;

 private:
  void onConmplete(WebViewEvent& event);
  void onWebViewError(WebViewEvent& event);
  void onWebViewLocChanging(WebViewEvent& event);
  void place();
  void park(int y);

  Zengamen* oya;
  AdManager* hub_;
  std::unique_ptr<NativeWebViewPackage> webView;
};

}  // namespace mellowcap
