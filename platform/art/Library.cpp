/*
 * Makes display objects by name from maps of class factories, symbol timelines and painters.
 * Registration objects queue functions in one static list, and the first call to shared() runs
 * them to fill the maps. create then picks a factory, a symbol or a picture, and clips built by
 * make pass through finish for their timeline and first-frame script. Lookups such as symbol,
 * picture and create do not trigger loading themselves, so callers reach them through shared().
 */
#include "platform/art/Library.h"

#include "platform/display/Bitmap.h"
#include "platform/io/Log.h"

namespace platform::art {

Library Library::shared_;

namespace {
// Whether the shared library has run its registrations. Art modules register during static
// initialisation, possibly before `shared_` itself is constructed, so they read this constant-
// initialised flag rather than the library.
constinit bool g_sharedLoaded = false;
}  // namespace

Library& Library::shared() {
  shared_.ensureLoaded();
  return shared_;
}

std::vector<std::function<void(Library&)>>& Library::registrations() {
  // Filled by static registrations of art modules, before or during static initialisation of
  // the library itself, so it cannot be a plain static member.
  static std::vector<std::function<void(Library&)>> list;
  return list;
}

Library::Registration::Registration(std::function<void(Library&)> fn) {
  registrations().push_back(std::move(fn));
  // Once the shared library has loaded, ensureLoaded returns early, so a late registration has to
  // be applied here.
  if (g_sharedLoaded) registrations().back()(shared_);
}

void Library::ensureLoaded() {
  if (loaded_) return;
  // Set before the loop so that a registration calling shared() gets the library back instead of
  // starting the load again.
  loaded_ = true;
  if (this == &shared_) g_sharedLoaded = true;
  loading_ = true;
  // A registration may add more registrations: index, not iterators.
  for (size_t i = 0; i < registrations().size(); ++i) {
    // Copied because the running function may grow the list, which can move the stored functions.
    auto fn = registrations()[i];
    fn(*this);
  }
  loading_ = false;
}

void Library::reset() {
  symbols_.clear();
  classes_.clear();
  painters_.clear();
  pictures_.clear();
  drawCounts_.clear();
  definedTwice_.clear();
  loaded_ = false;
  if (this == &shared_) g_sharedLoaded = false;
  ensureLoaded();
}

void Library::defineSymbol(const std::string& name, std::shared_ptr<const Timeline> timeline) {
  // Duplicates are recorded during loading only; a later redefinition replaces the symbol without
  // a log line.
  if (loading_ && symbols_.count(name) > 0) {
    definedTwice_.push_back(name);
    logError("art", "the symbol " + name + " is defined twice; the later definition is kept");
  }
  symbols_[name] = std::move(timeline);
}

std::vector<std::string> Library::definedTwice() {
  ensureLoaded();
  return definedTwice_;
}

void Library::registerClass(const std::string& name, ClipFactory factory) { classes_[name] = std::move(factory); }

void Library::registerPicture(const std::string& name, Painter painter) {
  painters_[name] = std::move(painter);
  // The cached picture came from the earlier painter. Dropping it makes the next request paint
  // anew, while bitmaps already holding it keep it.
  pictures_.erase(name);
}

bool Library::hasSymbol(const std::string& name) { return symbols_.count(name) > 0; }
bool Library::hasClass(const std::string& name) { return classes_.count(name) > 0; }
bool Library::hasPicture(const std::string& name) { return painters_.count(name) > 0; }

std::vector<std::string> Library::symbolNames() {
  ensureLoaded();
  std::vector<std::string> names;
  names.reserve(symbols_.size());
  for (const auto& [name, timeline] : symbols_) names.push_back(name);
  return names;
}

std::shared_ptr<const Timeline> Library::symbol(const std::string& name) {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second;
}

std::shared_ptr<BitmapData> Library::picture(const std::string& name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  auto p = painters_.find(name);
  if (p == painters_.end() || !p->second) return nullptr;
  auto data = p->second();
  ++drawCounts_[name];
  // A null result is cached too, so a painter that gave nothing is not run again until
  // registerPicture or reset clears the entry.
  pictures_[name] = data;
  return data;
}

int Library::pictureDrawCount(const std::string& name) const {
  auto it = drawCounts_.find(name);
  return it == drawCounts_.end() ? 0 : it->second;
}

std::shared_ptr<DisplayObject> Library::create(const std::string& name) {
  // A class hides a symbol of the same name, and a symbol hides a picture. A class entry with an
  // empty factory falls through to them.
  if (auto c = classes_.find(name); c != classes_.end() && c->second) return c->second();
  if (symbols_.count(name)) return make<Clip>(name);
  if (painters_.count(name)) return std::make_shared<Bitmap>(picture(name));
  logWarning("Library", "no class, symbol or picture named \"" + name + "\"");
  return nullptr;
}

void Library::finish(Clip& clip, const std::string& name) {
  clip.setClassName(name);
  auto tl = symbol(name);
  clip.setTimeline(tl ? tl : std::make_shared<Timeline>());
  // While showFrame is making a child, the script has to wait; showFrame calls enterFirstFrame
  // itself after adding the child.
  if (!Clip::firstFramesDeferred()) clip.enterFirstFrame();
}

}  // namespace platform::art
