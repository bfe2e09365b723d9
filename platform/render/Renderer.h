#pragma once
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

class DisplayObject;
class Stage;

// Draws a display tree with Cairo and Pango: transforms, alpha multiplied down the tree,
// colour transforms through offscreen groups, pictures with or without smoothing, text.
class Renderer {
 public:
  // Draws `root` and everything below it into `cr`, whose current matrix maps the root's parent
  // space to device space.
  static void draw(cairo_t* cr, const DisplayObject& root);

  // The stage region `view` (stage units) scaled into a `pixelWidth` × `pixelHeight` picture over
  // a background colour.
  static std::shared_ptr<BitmapData> renderStage(const Stage& stage, Rect view, int pixelWidth, int pixelHeight,
                                                 uint32_t background = 0x000000);

  // The same picture drawn into `frame`, which is made again only when the size changes and
  // is otherwise painted over: the window's one frame surface.
  static void renderStageInto(std::shared_ptr<BitmapData>& frame, const Stage& stage, Rect view, int pixelWidth,
                              int pixelHeight, uint32_t background = 0x000000);

  // Draw a clip region into a bitmap: the object's current frames drawn through `matrix` (from
  // the object's own space to the picture) into a transparent `width` × `height` picture.
  static std::shared_ptr<BitmapData> drawToBitmap(const DisplayObject& object, const Matrix& matrix, int width,
                                                  int height);

  static bool writePng(const BitmapData& picture, const std::string& path) { return picture.writePng(path); }
};

}  // namespace platform
