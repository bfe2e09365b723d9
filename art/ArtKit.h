#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "art/Palette.h"
#include "platform/art/SymbolBuilder.h"
#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace platform {
class Clip;
namespace art {
class Library;
}
}  // namespace platform

namespace mellowcap {

// What every art file of the game builds with: the game's type, the opening and closing pops
// and the key looks, stars and bursts of rays, and the frame scripts of placed symbols.
class ArtKit {
 public:
  using Scripts = std::function<void(platform::Clip&)>;
  using Align = platform::TextFormat::Align;

  // ---- Type ----
  // Bold type in a colour, with an outline when `outlineWidth` is above 0.
  static platform::TextFormat type(double size, uint32_t color, Align align = Align::Center, uint32_t outline = 0,
                                   double outlineWidth = 0);
  // Type in one of the palette's text colours.
  static platform::TextFormat type(double size, const Palette::TextColours& colours, Align align = Align::Center,
                                   bool bold = true);
  // Type on the paper panels, plain and muted.
  static platform::TextFormat onPaper(double size, Align align = Align::Center);
  static platform::TextFormat mutedOnPaper(double size, Align align = Align::Center);
  // Bold centred type with a 3-unit outline.
  static platform::TextFormat labelFormat(double size, uint32_t fill, uint32_t outline);

  // ---- Motion ----
  // The opening run: from frame `start` scale 0.6 → 1.06 (at `peak`, alpha 1) → 1.0 (at `end`);
  // before `start` the track rests small and clear.
  static platform::art::TrackBuilder& popIn(platform::art::TrackBuilder& track, int start, int peak, int end);
  // The short opening run of a label: the same over 7 frames from `from`, held clear until then.
  static platform::art::TrackBuilder& popIn(platform::art::TrackBuilder& track, int from);
  // The closing run: held open until `from`, then scale 1.0 → 0.8 with alpha 1 → 0 at `to`.
  static platform::art::TrackBuilder& popOut(platform::art::TrackBuilder& track, int from, int to);
  // A key change that sets the scale.
  static std::function<void(platform::ChildState&)> scaledTo(double sx, double sy);
  // A key change that sets the y alone, or the y and the alpha.
  static std::function<void(platform::ChildState&)> movedToY(double y);
  static std::function<void(platform::ChildState&)> movedToY(double y, double alpha);
  // A key change that sets the rotation alone, in degrees.
  static std::function<void(platform::ChildState&)> turnedTo(double degrees);
  // A key change that sets the alpha alone.
  static std::function<void(platform::ChildState&)> fadedTo(double alpha);
  // A key change that sets one scale for both axes and the alpha.
  static std::function<void(platform::ChildState&)> look(double scale, double alpha);

  // ---- Pictures ----
  // A library picture in a container whose origin is the picture's point (footX, footY), so
  // that it stands, scales and turns about its feet.
  static std::shared_ptr<platform::DisplayObject> standingPicture(const std::string& picture, double footX,
                                                                  double footY);
  // The standing picture of a mushroom character's body ("charaBody_<rank>"), feet at the origin.
  static std::shared_ptr<platform::DisplayObject> characterBody(int rank);

  // ---- Shapes ----
  // The points of a star round (cx, cy), its first point up (turned by `rotation`, in radians).
  static std::vector<platform::Point> star(double outer, double inner, int points, double rotation = 0, double cx = 0,
                                           double cy = 0);
  // A burst of `count` thin rays of length `radius` from (cx, cy), the first pointing right,
  // each a wedge `halfWidth` radians either side of its line, all in one fill.
  static void rays(platform::Shape& s, int count, double radius, double halfWidth, const platform::Fill& fill,
                   double cx = 0, double cy = 0);

  // ---- Frame scripts of placed symbols ----
  // Registers a symbol whose instances get their frame scripts before frame 1 is shown. Made by
  // a timeline, the clip arrives at frame 1 once it stands in its parent.
  static void registerScripted(platform::art::Library& library, const std::string& name, Scripts install);
  // A symbol whose instances stop at each of `frames`.
  static void registerStops(platform::art::Library& library, const std::string& name, std::initializer_list<int> frames);
  // A button symbol: its instances take their hidden box `dummy` as their hit area.
  static void registerButton(platform::art::Library& library, const std::string& name);
  // The button script: the child box `dummy` becomes the hit area, hidden.
  static void useHitBox(platform::Clip& c);
  static void stopAt(platform::Clip& c, int frame);
  static void goToAndStopAt(platform::Clip& c, int frame, int target);
  static void hiddenRestAt(platform::Clip& c, int frame);
};

}  // namespace mellowcap
