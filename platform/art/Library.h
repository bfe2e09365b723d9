#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Clip.h"
#include "platform/display/Timeline.h"

namespace platform::art {

// The symbol library: symbols (timelines) by name, the C++ classes registered under names, and
// pictures drawn by code once and shared. `create` makes an instance by name: the registered
// class built over its symbol, with its named-child fields filled and frame 1's script run; an
// unknown name gives null with a log line, never an exception.
class Library {
 public:
  using ClipFactory = std::function<std::shared_ptr<Clip>()>;
  using Painter = std::function<std::shared_ptr<BitmapData>()>;

  static Library& shared();

  void defineSymbol(const std::string& name, std::shared_ptr<const Timeline> timeline);
  void registerClass(const std::string& name, ClipFactory factory);
  template <class T>
  void registerClass(const std::string& name) {
    registerClass(name, [this, name] { return std::static_pointer_cast<Clip>(make<T>(name)); });
  }
  void registerPicture(const std::string& name, Painter painter);

  bool hasSymbol(const std::string& name);
  bool hasClass(const std::string& name);
  bool hasPicture(const std::string& name);
  std::shared_ptr<const Timeline> symbol(const std::string& name);
  // Every symbol's name, in name order.
  std::vector<std::string> symbolNames();
  // Symbols the art modules defined more than once while the library loaded: the later
  // definition replaces the earlier, which is never what two modules meant.
  std::vector<std::string> definedTwice();

  // The picture, drawn on first request and the same object afterwards; null when unknown.
  std::shared_ptr<BitmapData> picture(const std::string& name);
  // How many times a picture was drawn (tests check that pictures are made once).
  int pictureDrawCount(const std::string& name) const;

  // An instance by class or symbol name (a picture name gives a Bitmap); null when unknown.
  std::shared_ptr<DisplayObject> create(const std::string& name);
  std::shared_ptr<Clip> createClip(const std::string& name) { return std::dynamic_pointer_cast<Clip>(create(name)); }

  // Builds class T over the symbol `name` (T need not be registered). When the library has no
  // such symbol, T gets an empty one-frame timeline.
  template <class T>
  std::shared_ptr<T> make(const std::string& name) {
    auto clip = std::make_shared<T>();
    finish(*clip, name);
    return clip;
  }

  // Art modules add themselves with a static `Registration`; they run when the library is first
  // used (and again after `reset`, for tests).
  struct Registration {
    explicit Registration(std::function<void(Library&)> fn);
  };
  void reset();

 private:
  void ensureLoaded();
  void finish(Clip& clip, const std::string& name);
  static std::vector<std::function<void(Library&)>>& registrations();

  bool loaded_ = false;
  bool loading_ = false;
  std::vector<std::string> definedTwice_;
  std::map<std::string, std::shared_ptr<const Timeline>> symbols_;
  std::map<std::string, ClipFactory> classes_;
  std::map<std::string, Painter> painters_;
  std::map<std::string, std::shared_ptr<BitmapData>> pictures_;
  std::map<std::string, int> drawCounts_;
  static Library shared_;
};

}  // namespace platform::art
