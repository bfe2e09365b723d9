/*
 * Shows small HTML pages from the application folder as a native panel with a title and link
 * buttons. loadURL checks the address, reads the page into pending_ and starts a timer; when it
 * fires, finish puts the result into page_, lays it out and raises complete or error. Until then
 * the old page stays on show, though location() already gives the new address. A tapped button
 * enters followLink, which asks the listener first and then starts the same path again.
 */
#include "platform/native/WebView.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/events/FrameLoop.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "platform/native/NativeView.h"
#include "platform/native/NativeViewLayer.h"

namespace platform {

namespace {
constexpr int64_t kDefaultDelayMs = 600;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// "https://host/name?query" → host and the page's file name; false for anything else.
bool splitAddress(const std::string& url, std::string& host, std::string& page) {
  const std::string scheme = "https://";
  if (lower(url.substr(0, scheme.size())) != scheme) return false;
  const std::string rest = url.substr(scheme.size());
  const auto slash = rest.find('/');
  host = lower(rest.substr(0, slash));
  std::string path = slash == std::string::npos ? "" : rest.substr(slash + 1);
  path = path.substr(0, path.find_first_of("?#"));
  page = path;
  return true;
}

// A plain page name: letters, digits, "_", "-" and one ".html".
bool plainPage(const std::string& page) {
  // The shortest name has one character before ".html"; the length test also keeps size() - 5 from
  // wrapping below zero. With no dot or slash allowed before the ending, "../a.html" and
  // "x/a.html" fail.
  if (page.size() < 6 || page.size() > 64 || page.substr(page.size() - 5) != ".html") return false;
  return std::all_of(page.begin(), page.end() - 5,
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Finds the name in a lowercased copy but cuts the value from the original, so the value keeps its
// case; both have the same length, so positions agree.
std::string attribute(const std::string& tag, const std::string& name) {
  const std::string low = lower(tag);
  auto at = low.find(name + "=");
  if (at == std::string::npos) return "";
  at += name.size() + 1;
  if (at >= tag.size()) return "";
  const char quote = tag[at];
  if (quote == '"' || quote == '\'') {
    const auto end = tag.find(quote, at + 1);
    return end == std::string::npos ? "" : tag.substr(at + 1, end - at - 1);
  }
  const auto end = tag.find_first_of(" \t\r\n>", at);
  return tag.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::string stripTags(const std::string& s) {
  std::string out;
  bool inTag = false;
  for (char c : s) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) out += c;
  }
  return trim(out);
}
}  // namespace

std::map<std::string, int64_t>& WebView::pageDelays() {
  static std::map<std::string, int64_t> delays;
  return delays;
}

WebView::WebView() : view_(std::make_shared<NativeView>("webView")) {
  view_->fill = 0xFFFFFF;
  view_->visible = true;
  loadTimer_.setHandler([this] { finish(); });
  NativeViewLayer::current().add(view_);
}

// The layer shares ownership of the panel, whose buttons call back into this object, so the panel
// must leave the layer before the object goes.
WebView::~WebView() { NativeViewLayer::current().remove(view_); }

void WebView::setViewPort(double x, double y, double width, double height) {
  view_->x = x;
  view_->y = y;
  view_->width = width;
  view_->height = height;
  // The links are laid out for the view's size.
  showPage();
}

void WebView::setVisible(bool on) { view_->visible = on; }
bool WebView::visible() const { return view_->visible; }

WebView::Page WebView::readPage(const std::string& whole) {
  const std::string html = whole.substr(0, kMaxPageBytes);
  const std::string low = lower(html);
  Page page;
  const auto t = low.find("<title");
  if (t != std::string::npos) {
    const auto open = low.find('>', t);
    const auto close = open == std::string::npos ? std::string::npos : low.find("</title", open);
    if (close != std::string::npos) page.title = trim(html.substr(open + 1, close - open - 1));
  }
  for (size_t at = low.find("<a"); at != std::string::npos && page.links.size() < 32; at = low.find("<a", at + 2)) {
    const auto end = low.find('>', at);
    if (end == std::string::npos) break;
    const std::string href = attribute(html.substr(at, end - at), "href");
    const auto close = low.find("</a", end);
    // A link with no closing tag or no text takes its address as caption.
    const std::string caption = close == std::string::npos ? "" : stripTags(html.substr(end + 1, close - end - 1));
    if (!href.empty()) page.links.emplace_back(href, caption.empty() ? href : caption);
  }
  return page;
}

// A refused address returns before anything changes, so a load in progress goes on. A page that
// cannot be opened still returns true and is reported as an error when the timer fires.
bool WebView::loadURL(const std::string& url) {
  std::string host, name;
  const std::string adHost = lower(Settings::current().value("adHost", kDefaultHost));
  if (!splitAddress(url, host, name) || host != adHost || !plainPage(name)) return false;
  stop();
  location_ = url;
  pending_ = {};
  pendingError_ = true;
  if (auto files = Files::current()) {
    // The name is plain (checked above): it stays inside the pages' folder.
    std::ifstream in(files->folderPath(Files::Folder::Application) + "/adpages/" + name, std::ios::binary);
    if (in) {
      std::string text(kMaxPageBytes, '\0');
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      text.resize(static_cast<size_t>(in.gcount()));
      pending_ = readPage(text);
      pendingError_ = false;
    }
  }
  const auto own = pageDelays().find(name);
  int64_t delay = own != pageDelays().end() ? own->second : kDefaultDelayMs;
  if (own == pageDelays().end()) {
    const std::string text = Settings::current().value("adPageDelayMs");
    char* end = nullptr;
    // The whole setting must be a number from 0 to 600000: "250" gives 250 ms, while "250ms" or an
    // empty text leaves the default 600.
    const double v = text.empty() ? -1 : std::strtod(text.c_str(), &end);
    if (v >= 0 && v <= 600000 && end && *end == '\0') delay = static_cast<int64_t>(v);
  }
  loadTimer_.setDelay(delay);
  loadTimer_.start();
  return true;
}

void WebView::stop() { loadTimer_.stop(); }

void WebView::finish() {
  if (pendingError_) {
    page_ = {};
    showPage();
    // The listener is called through a copy, so it may replace or clear listeners.error while it
    // runs.
    if (listeners.error) std::function<void()>(listeners.error)();
    return;
  }
  page_ = pending_;
  showPage();
  if (listeners.complete) std::function<void()>(listeners.complete)();
}

void WebView::showPage() {
  view_->caption = page_.title;
  view_->lines.clear();
  view_->buttons.clear();
  const double unit = view_->width / 480.0;
  double y = 110 * unit;
  for (const auto& [href, caption] : page_.links) {
    // At a size of 480 by 300 the unit is 1 and buttons start at 110 and 186; a third at 262 would
    // need 332, so it is left out.
    if (y + 70 * unit > view_->height) break;
    const std::string target = href;
    view_->buttons.push_back({"link" + std::to_string(view_->buttons.size() + 1), 30 * unit, y, view_->width - 60 * unit,
                              60 * unit, caption, [this, target] { followLink(target); }, 0x4AA3E8});
    y += 76 * unit;
  }
}

void WebView::followLink(const std::string& target) {
  if (listeners.locationChanging && std::function<bool(const std::string&)>(listeners.locationChanging)(target)) return;
  if (!loadURL(target)) {
    // Another host: the view shows a blank page there.
    stop();
    // Taken before showPage clears the buttons: target may belong to the button being tapped.
    location_ = target;
    page_ = {};
    showPage();
  }
  if (listeners.locationChange) std::function<void()>(listeners.locationChange)();
}

WebViewService& WebViewService::current() {
  static WebViewService service;
  return service;
}

// Each view made counts as a user; destroying the view does not lower the count, only release
// does.
std::unique_ptr<WebView> WebViewService::create() {
  acquire();
  return std::make_unique<WebView>();
}

}  // namespace platform
