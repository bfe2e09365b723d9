#pragma once
#include <memory>
#include <string>

namespace mellowcap {

class AdManager;
class Appjisha;
class NativeWebViewPackage;
struct WebViewEvent;

// The ad wall's controller: it owns the wall's web view, loads the wall page, judges whether it
// loaded, places or parks the view on the frame's area and sends links to the system browser.
class AdAppJisha {
 public:
  AdAppJisha(Appjisha* oya, AdManager* hub, std::string adUrl);
  ~AdAppJisha();

  void _createWebView();
  void _deleteWebView();
  void _set();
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
  int adX = 0, adY = 0, adW = 0, adH = 0;

 private:
  void onConmplete(WebViewEvent& event);
  void onWebViewError(WebViewEvent& event);
  void onWebViewLocChanging(WebViewEvent& event);
  void place();
  void park();
  void refused();

  Appjisha* oya;
  AdManager* hub_;
  std::unique_ptr<NativeWebViewPackage> webView;
};

}  // namespace mellowcap
