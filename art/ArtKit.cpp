/*
 * Builds the text formats, key changes, shape points and scripted clips that the drawing code puts
 * together, keeping no state of its own. The text helpers all end in the first `type`, which fills
 * in the format. The pops chain the small key changes onto the caller's track and hand the same
 * track back, so more keys can follow. The registering calls meet in `registerScripted`, which
 * stores a factory that installs the scripts on each clip it makes; the scripts themselves come
 * from `FrameScripts` and `ButtonHitBox`.
 */
#include "art/ArtKit.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "game/clips/ButtonHitBox.h"
#include "game/clips/FrameScripts.h"
#include "platform/art/Library.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"

namespace mellowcap {

using platform::ChildState;
using platform::TextFormat;
using platform::art::TrackBuilder;

TextFormat ArtKit::type(double size, uint32_t color, Align align, uint32_t outline, double outlineWidth) {
  TextFormat f;
  f.size = size;
  f.color = color;
  f.bold = true;
  f.align = align;
  f.outlineColor = outline;
  f.outlineWidth = outlineWidth;
  return f;
}

TextFormat ArtKit::type(double size, const Palette::TextColours& colours, Align align, bool bold) {
  TextFormat f = type(size, colours.fill, align, colours.outline, colours.outlineWidth);
  // The call above leaves the format bold, so the caller's choice has to be set after it.
  f.bold = bold;
  return f;
}

TextFormat ArtKit::onPaper(double size, Align align) { return type(size, Palette::TEXT_PAPER, align); }

TextFormat ArtKit::mutedOnPaper(double size, Align align) { return type(size, Palette::TEXT_PAPER_MUTED, align); }

TextFormat ArtKit::labelFormat(double size, uint32_t fill, uint32_t outline) {
  return type(size, fill, Align::Center, outline, 3);
}

// The key at `start` changes only the alpha, so the scale is still 0.6 when the growth towards
// `peak` begins.
TrackBuilder& ArtKit::popIn(TrackBuilder& track, int start, int peak, int end) {
  return track.scale(0.6)
      .alpha(0)
      .key(start, fadedTo(0), true)
      .key(peak, look(1.06, 1))
      .key(end, scaledTo(1, 1));
}

// With `from` 10 the track holds to frame 10, peaks at 14 and settles at 17.
TrackBuilder& ArtKit::popIn(TrackBuilder& track, int from) {
  return track.scale(0.6).alpha(0).hold(from).key(from + 4, look(1.06, 1)).key(from + 7, scaledTo(1, 1));
}

TrackBuilder& ArtKit::popOut(TrackBuilder& track, int from, int to) {
  return track.hold(from).key(to, look(0.8, 0));
}

// The numbers are captured by value because the returned function runs after this call has ended.
// Fields it does not set, such as the alpha, keep what the state already holds.
std::function<void(ChildState&)> ArtKit::scaledTo(double sx, double sy) {
  return [sx, sy](ChildState& st) {
    st.scaleX = sx;
    st.scaleY = sy;
  };
}

std::function<void(ChildState&)> ArtKit::movedToY(double y) {
  return [y](ChildState& st) { st.y = y; };
}

std::function<void(ChildState&)> ArtKit::movedToY(double y, double alpha) {
  return [y, alpha](ChildState& st) {
    st.y = y;
    st.alpha = alpha;
  };
}

std::function<void(ChildState&)> ArtKit::turnedTo(double degrees) {
  return [degrees](ChildState& st) { st.rotation = degrees; };
}

std::function<void(ChildState&)> ArtKit::fadedTo(double alpha) {
  return [alpha](ChildState& st) { st.alpha = alpha; };
}

std::function<void(ChildState&)> ArtKit::look(double scale, double alpha) {
  return [scale, alpha](ChildState& st) {
    st.scaleX = st.scaleY = scale;
    st.alpha = alpha;
  };
}

void ArtKit::rays(platform::Shape& s, int count, double radius, double halfWidth, const platform::Fill& fill, double cx,
                  double cy) {
  for (int i = 0; i < count; ++i) {
    // Dividing by 2.0 keeps odd counts even round the circle: 5 rays give pi / 2.5, or 72 degrees
    // a step, where a whole-number division would give 90.
    const double a = i * std::numbers::pi / (count / 2.0);
    s.polygon({{cx, cy},
               {cx + radius * std::cos(a - halfWidth), cy + radius * std::sin(a - halfWidth)},
               {cx + radius * std::cos(a + halfWidth), cy + radius * std::sin(a + halfWidth)}},
              fill);
  }
}

std::vector<platform::Point> ArtKit::star(double outer, double inner, int points, double rotation, double cx,
                                          double cy) {
  constexpr double pi = std::numbers::pi;
  std::vector<platform::Point> p;
  // Outer and inner points alternate, so 5 points give 10 corners 36 degrees apart. The first
  // corner is not repeated at the end, and 0 points give an empty list.
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 ? inner : outer;
    // Since y grows downwards, taking off a quarter turn puts the first corner at the top.
    const double a = rotation - pi / 2 + i * pi / points;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

void ArtKit::registerScripted(platform::art::Library& library, const std::string& name, Scripts install) {
  // The factory keeps a reference to the library, which must outlive it, but its own copies of the
  // name and the scripts. The symbol is looked up when a clip is made, not at registration.
  library.registerClass(name, [&library, name, install] {
    auto clip = std::make_shared<platform::Clip>();
    clip->setClassName(name);
    clip->setTimeline(library.symbol(name));
    install(*clip);
    // This follows `install` so that a script on frame 1 is in place when that frame is entered.
    if (!platform::Clip::firstFramesDeferred()) clip->enterFirstFrame();
    return clip;
  });
}

void ArtKit::registerStops(platform::art::Library& library, const std::string& name, std::initializer_list<int> frames) {
  // The frames are copied into a vector because an initializer list's array does not outlast the
  // call, while the script runs for every later instance.
  registerScripted(library, name, [stops = std::vector<int>(frames)](platform::Clip& c) {
    for (int frame : stops) stopAt(c, frame);
  });
}

void ArtKit::registerButton(platform::art::Library& library, const std::string& name) {
  registerScripted(library, name, [](platform::Clip& c) { useHitBox(c); });
}

void ArtKit::useHitBox(platform::Clip& c) { ButtonHitBox::apply(c); }

std::shared_ptr<platform::DisplayObject> ArtKit::standingPicture(const std::string& picture, double footX,
                                                                 double footY) {
  // The foot offset sits on the inner bitmap, so a caller can move, scale or turn the wrapper
  // without disturbing it.
  auto wrapper = std::make_shared<platform::Container>();
  auto bitmap = std::make_shared<platform::Bitmap>(platform::art::Library::shared().picture(picture));
  bitmap->x = -footX;
  bitmap->y = -footY;
  wrapper->addChild(bitmap);
  return wrapper;
}

// Rank 7 takes the picture `charaBody_7`; 60 is half the width, which centres the body over the
// origin.
std::shared_ptr<platform::DisplayObject> ArtKit::characterBody(int rank) {
  // The characters' pictures are 120 wide with the feet 120 down (room above for the breathe).
  return standingPicture("charaBody_" + std::to_string(rank), 60, 120);
}

void ArtKit::stopAt(platform::Clip& c, int frame) { FrameScripts::stopAt(c, frame); }

void ArtKit::goToAndStopAt(platform::Clip& c, int frame, int target) { FrameScripts::goToAndStopAt(c, frame, target); }

void ArtKit::hiddenRestAt(platform::Clip& c, int frame) { FrameScripts::hiddenRestAt(c, frame); }

}  // namespace mellowcap
