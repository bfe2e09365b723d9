/*
 * Assembles a Timeline in code, one track per child, for the library to build clips from.
 * SymbolBuilder appends a track holding a factory and a default key on frame 1, then returns a
 * TrackBuilder whose chained calls edit that track in place. The factories run later, when a clip
 * shows the track's frames, not while the symbol is being described. define hands a copy of the
 * finished timeline to the shared library.
 */
#include "platform/art/SymbolBuilder.h"

#include "platform/art/Library.h"
#include "platform/display/Bitmap.h"

namespace platform::art {

// Looked up by index on each call, because adding another track can move the vector's elements.
// The SymbolBuilder must outlive its TrackBuilders.
ChildTrack& TrackBuilder::track() { return owner_.timeline_.tracks[index_]; }

TrackBuilder& TrackBuilder::at(double x, double y) {
  // Changes the first key even when later keys exist. Those copied their state when they were
  // added, so they keep the old position.
  track().keys.front().state.x = x;
  track().keys.front().state.y = y;
  return *this;
}
TrackBuilder& TrackBuilder::scale(double sx, double sy) {
  track().keys.front().state.scaleX = sx;
  track().keys.front().state.scaleY = sy;
  return *this;
}
TrackBuilder& TrackBuilder::rotation(double degrees) {
  track().keys.front().state.rotation = degrees;
  return *this;
}
TrackBuilder& TrackBuilder::alpha(double a) {
  track().keys.front().state.alpha = a;
  return *this;
}
TrackBuilder& TrackBuilder::hidden() {
  track().keys.front().state.visible = false;
  return *this;
}
TrackBuilder& TrackBuilder::frames(int first, int last) {
  track().firstFrame = first;
  track().lastFrame = last;
  // The first key follows the start frame only while it stands alone: frames(5, 9) moves it from 1
  // to 5, but after key() it stays where it was. Call frames before key.
  if (track().keys.size() == 1) track().keys.front().frame = first;
  return *this;
}
TrackBuilder& TrackBuilder::key(int frame, const std::function<void(ChildState&)>& change, bool tween) {
  auto& keys = track().keys;
  ChildState s = keys.back().state;
  if (change) change(s);
  // The tween flag belongs to the key the movement starts from. With at(10, 0) and key(5) setting
  // x to 50, the key on frame 1 gets the flag and x passes 30 on frame 3.
  keys.back().tween = tween;
  keys.push_back(ChildTrack::Key{frame, s, false});
  return *this;
}
// Tweens between two equal states, so nothing moves, and a following key starts its movement from
// this frame.
TrackBuilder& TrackBuilder::hold(int frame) { return key(frame, nullptr, true); }

SymbolBuilder::SymbolBuilder(std::string name, int frames) : name_(std::move(name)) {
  timeline_.totalFrames = frames < 1 ? 1 : frames;
}

SymbolBuilder& SymbolBuilder::label(const std::string& label, int frame) {
  timeline_.labels[label] = frame;
  return *this;
}

TrackBuilder SymbolBuilder::addTrack(const std::string& instanceName,
                                     std::function<std::shared_ptr<DisplayObject>()> make) {
  ChildTrack t;
  t.instanceName = instanceName;
  t.make = std::move(make);
  t.keys.push_back(ChildTrack::Key{1, ChildState{}, false});
  timeline_.tracks.push_back(std::move(t));
  return TrackBuilder(*this, timeline_.tracks.size() - 1);
}

TrackBuilder SymbolBuilder::child(const std::string& instanceName, const std::string& symbol) {
  // The name is resolved when the child is made, so a symbol may refer to one that is defined
  // later.
  return addTrack(instanceName, [symbol] { return Library::shared().create(symbol); });
}

TrackBuilder SymbolBuilder::shape(const std::string& instanceName, std::function<void(Shape&)> draw) {
  return addTrack(instanceName, [draw = std::move(draw)] {
    auto s = std::make_shared<Shape>();
    if (draw) draw(*s);
    return s;
  });
}

TrackBuilder SymbolBuilder::text(const std::string& instanceName, double width, double height,
                                 const TextFormat& format, const std::string& initial, bool wordWrap,
                                 bool multiline) {
  return addTrack(instanceName, [=] {
    auto t = std::make_shared<TextField>();
    t->defaultTextFormat = format;
    t->wordWrap = wordWrap;
    t->multiline = multiline;
    t->setBoxSize(width, height);
    t->setText(initial);
    return t;
  });
}

TrackBuilder SymbolBuilder::custom(const std::string& instanceName,
                                   std::function<std::shared_ptr<DisplayObject>()> make) {
  return addTrack(instanceName, std::move(make));
}

std::shared_ptr<const Timeline> SymbolBuilder::build() const { return std::make_shared<Timeline>(timeline_); }

void SymbolBuilder::define() const { Library::shared().defineSymbol(name_, build()); }

}  // namespace platform::art
