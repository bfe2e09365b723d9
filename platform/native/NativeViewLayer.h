#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/native/NativeView.h"

typedef struct _cairo cairo_t;

namespace platform {

// The device's native views, in stacking order (the last on top). The window and the
// screenshots draw them over the stage, the tree dump lists them, and pointer input reaches
// them first: a press on a visible view goes to it and not to the stage.
class NativeViewLayer {
 public:
  static NativeViewLayer& current();

  void add(std::shared_ptr<NativeView> view);
  void remove(const std::shared_ptr<NativeView>& view);
  void bringToTop(const std::shared_ptr<NativeView>& view);
  const std::vector<std::shared_ptr<NativeView>>& views() const { return views_; }
  bool anyVisible() const;
  // The visible view or button at a name path: "view" or "view.button".
  bool tap(const std::string& namePath);
  bool has(const std::string& namePath) const;

  // Pointer input in stage units over the shown part of the stage; true when a view took it.
  // A press on a view is remembered, and its release on the same button or view taps it.
  bool pointerDown(double stageX, double stageY, const Rect& view);
  bool pointerUp(double stageX, double stageY, const Rect& view);
  bool pointerMove(double stageX, double stageY, const Rect& view);

  // Draws the visible views onto a picture of pixelWidth × pixelHeight of the shown area `view`
  // (stage units), which the device shows centred on its screen at one scale.
  void draw(cairo_t* cr, const Rect& view, int pixelWidth, int pixelHeight) const;
  // One line per view and button.
  std::string treeText() const;

  // Tests: no view.
  void reset();

 private:
  struct Hit {
    std::shared_ptr<NativeView> view;
    int button = -1;
  };
  Hit hitAt(double px, double py) const;
  static bool screenOf(const Rect& view, double& k, double& offX, double& offY);
  static bool toDevice(double stageX, double stageY, const Rect& view, double& px, double& py);

  std::vector<std::shared_ptr<NativeView>> views_;
  Hit pressed_;
};

}  // namespace platform
