#include "platform/shell/HeadlessDriver.h"


#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/display/BitmapData.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/RasterCache.h"
#include "platform/native/NativeViewLayer.h"
#include "platform/net/HttpClient.h"

namespace platform {

void HeadlessDriver::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    const double fps = rt_.loop().frameRate() > 0 ? rt_.loop().frameRate() : 24;
    // Whole milliseconds per frame, carrying the fraction so 24 frames take exactly 1000 ms.
    const double exact = 1000.0 / fps + frameRemainder_;
    const int64_t ms = static_cast<int64_t>(std::floor(exact));
    frameRemainder_ = exact - ms;
    if (rt_.virtualClock()) rt_.virtualClock()->advance(ms);
    if (rt_.loop().frameRate() > 0) {
      rt_.loop().runFrame();
    } else {
      rt_.loop().pump();
    }
  }
}

void HeadlessDriver::waitMs(int64_t ms) {
  if (rt_.virtualClock()) rt_.virtualClock()->advance(ms);
  rt_.loop().pump();
}

void HeadlessDriver::type(const std::string& text) { rt_.stage().typeText(text); }

bool HeadlessDriver::waitNet(int64_t maxRealMs) {
  HttpClient* http = HttpClient::current();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxRealMs);
  // Replies are delivered by the loop's network step; the virtual clock stands still.
  while (http && http->openRequests() > 0 && std::chrono::steady_clock::now() < end) {
    rt_.loop().pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return !http || http->openRequests() == 0;
}

// The device's own views take the pointer before the stage.
void HeadlessDriver::press(double x, double y) {
  if (!NativeViewLayer::current().pointerDown(x, y, rt_.viewRect())) rt_.stage().pointerDown(x, y);
}
void HeadlessDriver::move(double x, double y) {
  if (!NativeViewLayer::current().pointerMove(x, y, rt_.viewRect())) rt_.stage().pointerMove(x, y);
}
void HeadlessDriver::release(double x, double y) {
  if (!NativeViewLayer::current().pointerUp(x, y, rt_.viewRect())) rt_.stage().pointerUp(x, y);
}

std::shared_ptr<DisplayObject> HeadlessDriver::find(const std::string& namePath) const {
  return rt_.stage().getChildByPath(namePath, Container::PathStep::VisibleDescendant);
}

bool HeadlessDriver::tap(const std::string& namePath) {
  // A native view or its button by name first: they lie above the display tree.
  if (NativeViewLayer::current().has(namePath)) return NativeViewLayer::current().tap(namePath);
  auto o = find(namePath);
  if (!o) return false;
  // The object's input area: its hit area where it has one.
  const DisplayObject& area = o->hitArea() ? *o->hitArea() : *o;
  const Rect b = area.getBounds(nullptr);
  if (b.empty) return false;
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  press(x, y);
  release(x, y);
  return true;
}

bool HeadlessDriver::screenshot(const std::string& pngPath) const {
  // A picture for a file is drawn once: it keeps no new pictures (those kept are copied).
  const RasterCache::NoneMade once;
  auto shot = rt_.screenshot();
  return shot && shot->writePng(pngPath);
}

std::string HeadlessDriver::treeText() const {
  std::string out;
  struct Item {
    const DisplayObject* o;
    int depth;
  };
  std::vector<Item> stack{{rt_.stagePtr().get(), 0}};
  char buf[512];
  while (!stack.empty()) {
    const Item it = stack.back();
    stack.pop_back();
    const Rect b = it.o->getBounds(nullptr);
    int cur = 0, total = 0;
    if (const auto* clip = dynamic_cast<const Clip*>(it.o)) {
      cur = clip->currentFrame();
      total = clip->totalFrames();
    }
    std::snprintf(buf, sizeof buf, "%d %s \"%s\" [%.1f %.1f %.1f %.1f] %s a=%.2f f=%d/%d\n", it.depth,
                  it.o->className().c_str(), it.o->name.c_str(), b.x, b.y, b.width, b.height,
                  it.o->visible ? "visible" : "hidden", it.o->alpha, cur, total);
    out.append(std::string(it.depth * 2, ' ')).append(buf);
    if (const auto* c = dynamic_cast<const Container*>(it.o)) {
      const auto& kids = c->children();
      for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back({k->get(), it.depth + 1});
    }
  }
  return out;
}

bool HeadlessDriver::dumpTree(const std::string& path) const {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  f << treeText() << NativeViewLayer::current().treeText();
  return static_cast<bool>(f);
}

namespace {
// The whole word is a finite number ("20y", "nan" and "inf" are not).
bool number(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  const auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}
// A whole number from 0 to `max`.
bool wholeNumber(const std::string& s, double max, double& out) {
  return number(s, out) && out >= 0 && out <= max && out == std::floor(out);
}
// Frame counts fit an int; time away stays within a few centuries so the clock cannot overflow.
constexpr double kMaxFrames = 2147483647.0;
constexpr double kMaxWaitMs = 1e13;
// How long `wait-net` waits for the network at the most, in real time.
constexpr int64_t kWaitNetMs = 10000;
}  // namespace

bool HeadlessDriver::runScript(const std::string& text, std::string& error) { return interpret(this, text, error); }

bool HeadlessDriver::checkScript(const std::string& text, std::string& error) { return interpret(nullptr, text, error); }

// Reads every line and, with a driver, carries it out; without one, only checks it.
bool HeadlessDriver::interpret(HeadlessDriver* driver, const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
    // `type` takes the rest of its line as it stands (blanks inside included).
    if (const size_t at = line.find_first_not_of(" \t"); at != std::string::npos && line.compare(at, 5, "type ") == 0) {
      if (driver) driver->type(line.substr(at + 5));
      continue;
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    const std::string& cmd = w[0];
    double a = 0, b = 0;
    if (cmd == "frames" || cmd == "wait-ms") {
      if (w.size() != 2 || !wholeNumber(w[1], cmd == "frames" ? kMaxFrames : kMaxWaitMs, a)) {
        return bad(cmd + " needs one whole non-negative number");
      }
      if (!driver) continue;
      if (cmd == "frames") driver->step(static_cast<int>(a));
      else driver->waitMs(static_cast<int64_t>(a));
    } else if (cmd == "press" || cmd == "move" || cmd == "release") {
      if (w.size() != 3 || !number(w[1], a) || !number(w[2], b)) return bad(cmd + " needs X and Y");
      if (!driver) continue;
      if (cmd == "press") driver->press(a, b);
      else if (cmd == "move") driver->move(a, b);
      else driver->release(a, b);
    } else if (cmd == "tap") {
      if (w.size() != 2) return bad("tap needs one name path");
      if (driver && !driver->tap(w[1])) return bad("nothing visible named " + w[1]);
    } else if (cmd == "tap-if") {
      // A tap on something that may be up, such as a dialog that shows only once.
      if (w.size() != 2) return bad("tap-if needs one name path");
      if (driver) driver->tap(w[1]);
    } else if (cmd == "deactivate" || cmd == "activate" || cmd == "exiting") {
      if (w.size() != 1) return bad(cmd + " takes no argument");
      if (!driver) continue;
      driver->rt_.appEvents().raise(cmd == "activate"     ? AppEvents::Type::Activate
                                    : cmd == "deactivate" ? AppEvents::Type::Deactivate
                                                          : AppEvents::Type::Exiting);
    } else if (cmd == "wait-net") {
      if (w.size() != 1) return bad("wait-net takes no argument");
      if (driver) driver->waitNet(kWaitNetMs);
    } else if (cmd == "screenshot") {
      if (w.size() != 2) return bad("screenshot needs a file");
      if (driver && !driver->screenshot(w[1])) return bad("could not write " + w[1]);
    } else if (cmd == "dump-tree") {
      if (w.size() != 2) return bad("dump-tree needs a file");
      if (driver && !driver->dumpTree(w[1])) return bad("could not write " + w[1]);
    } else {
      return bad("unknown command \"" + cmd + "\"");
    }
  }
  return true;
}

bool HeadlessDriver::readScriptFile(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::directory) {
    error = "the script " + path + " is a folder";
    return false;
  }
  if (ec || status.type() != std::filesystem::file_type::regular) {
    error = "cannot read script " + path + (ec ? "" : ": not a regular file");
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read script " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  if (f.bad()) {
    error = "cannot read script " + path;
    return false;
  }
  text = ss.str();
  return true;
}

bool HeadlessDriver::runScriptFile(const std::string& path, std::string& error) {
  std::string text;
  return readScriptFile(path, text, error) && runScript(text, error);
}

}  // namespace platform
