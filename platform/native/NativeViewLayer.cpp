/*
 * Keeps a back-to-front list of native views, draws them with cairo and offers them the pointer.
 * Pointer positions come in stage units and are mapped to device pixels by the same scale and
 * offsets that drawing undoes, so hits match the picture. A press remembers the view and button
 * under it, and the release fires a handler only when it lands on the same pair. Views can also be
 * tapped by name, which skips positions and the remembered press. Handlers may change the list, so
 * they run from copies and the list is not touched after them.
 */
#include "platform/native/NativeViewLayer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/io/DeviceProfile.h"

namespace platform {

namespace {
void setColor(cairo_t* cr, uint32_t rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap; draw passes half a
  // button's height to get round ends.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -G_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, G_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, G_PI / 2, G_PI);
  cairo_arc(cr, x + r, y + r, r, G_PI, 3 * G_PI / 2);
  cairo_close_path(cr);
}

// Centred text in a box, one line or wrapped, in the game's gothic.
// Returns the height the text took.
double text(cairo_t* cr, const std::string& s, double x, double y, double w, double size, uint32_t rgb, bool bold) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("IPAPGothic,Noto Sans CJK JP,sans");
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, s.c_str(), -1);
  setColor(cr, rgb);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  pango_font_description_free(font);
  g_object_unref(layout);
  return height;
}
}  // namespace

NativeViewLayer& NativeViewLayer::current() {
  static NativeViewLayer layer;
  return layer;
}

void NativeViewLayer::add(std::shared_ptr<NativeView> view) {
  if (!view) return;
  // Adding a view again moves it to the top instead of listing it twice, and drops a press held on
  // it.
  remove(view);
  views_.push_back(std::move(view));
}

void NativeViewLayer::remove(const std::shared_ptr<NativeView>& view) {
  std::erase(views_, view);
  // Forgets the press, so a later release cannot fire on a removed view and the layer lets go of
  // its reference.
  if (pressed_.view == view) pressed_ = {};
}

void NativeViewLayer::bringToTop(const std::shared_ptr<NativeView>& view) {
  if (std::find(views_.begin(), views_.end(), view) == views_.end()) return;
  // Not remove(), which would also forget a press in progress on this view.
  std::erase(views_, view);
  views_.push_back(view);
}

bool NativeViewLayer::anyVisible() const {
  return std::any_of(views_.begin(), views_.end(), [](const auto& v) { return v->visible; });
}

void NativeViewLayer::reset() {
  views_.clear();
  pressed_ = {};
}

NativeViewLayer::Hit NativeViewLayer::hitAt(double px, double py) const {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    const auto& v = *it;
    if (!v->visible || !v->contains(px, py)) continue;
    for (int b = static_cast<int>(v->buttons.size()) - 1; b >= 0; --b) {
      const auto& btn = v->buttons[b];
      const double bx = v->x + btn.x, by = v->y + btn.y;
      if (px >= bx && py >= by && px < bx + btn.width && py < by + btn.height) return {v, b};
    }
    // -1 stands for the view itself. The search ends here, so a view shields what lies under it
    // even where it has no button.
    return {v, -1};
  }
  return {};
}

bool NativeViewLayer::screenOf(const Rect& view, double& k, double& offX, double& offY) {
  const DeviceProfile& device = DeviceProfile::current();
  if (view.width <= 0 || view.height <= 0 || device.screenResolutionX <= 0 || device.screenResolutionY <= 0) return false;
  // The shown area fills the screen's width or height at one scale, centred.
  k = std::min(device.screenResolutionX / view.width, device.screenResolutionY / view.height);
  // For a 1000x2000 screen and a 500x800 view, k is min(2, 2.5) = 2, offX is 0 and offY is (2000 -
  // 1600) / 2 = 200.
  offX = (device.screenResolutionX - view.width * k) / 2;
  offY = (device.screenResolutionY - view.height * k) / 2;
  return true;
}

bool NativeViewLayer::toDevice(double stageX, double stageY, const Rect& view, double& px, double& py) {
  double k = 1, offX = 0, offY = 0;
  if (!screenOf(view, k, offX, offY)) return false;
  px = (stageX - view.x) * k + offX;
  py = (stageY - view.y) * k + offY;
  return true;
}

bool NativeViewLayer::pointerDown(double stageX, double stageY, const Rect& view) {
  double px = 0, py = 0;
  if (!toDevice(stageX, stageY, view, px, py)) return false;
  pressed_ = hitAt(px, py);
  return pressed_.view != nullptr;
}

bool NativeViewLayer::pointerMove(double stageX, double stageY, const Rect& view) {
  double px = 0, py = 0;
  if (!toDevice(stageX, stageY, view, px, py)) return false;
  // After a press on a view, moves stay with the layer even when the pointer leaves the view.
  return pressed_.view != nullptr || hitAt(px, py).view != nullptr;
}

bool NativeViewLayer::pointerUp(double stageX, double stageY, const Rect& view) {
  double px = 0, py = 0;
  if (!toDevice(stageX, stageY, view, px, py)) return false;
  const Hit was = pressed_;
  // Cleared before any handler runs, so the press is over by the time a handler changes the layer.
  pressed_ = {};
  const Hit now = hitAt(px, py);
  if (!was.view) return now.view != nullptr;
  if (now.view == was.view && now.button == was.button) {
    // The handler may remove the view: hold it and copy the handler.
    const auto keep = was.view;
    // The index is in range because hitAt has just found the same button.
    std::function<void()> fn = was.button >= 0 ? keep->buttons[was.button].onTap : keep->onTap;
    if (fn) fn();
  }
  return true;
}

bool NativeViewLayer::has(const std::string& namePath) const {
  // "dialog.ok" names button ok of view dialog; without a dot, npos makes substr take the whole
  // text.
  const auto dot = namePath.find('.');
  const std::string viewName = namePath.substr(0, dot);
  for (const auto& v : views_) {
    if (!v->visible || v->name != viewName) continue;
    if (dot == std::string::npos) return true;
    const std::string button = namePath.substr(dot + 1);
    for (const auto& b : v->buttons) {
      if (b.name == button) return true;
    }
  }
  return false;
}

bool NativeViewLayer::tap(const std::string& namePath) {
  const auto dot = namePath.find('.');
  const std::string viewName = namePath.substr(0, dot);
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    // A copy of the pointer, which keeps the view and its buttons alive while the handler runs,
    // even if it removes the view. Returning right after the handler matters too, because the
    // iterators may no longer be valid.
    const auto v = *it;
    if (!v->visible || v->name != viewName) continue;
    if (dot == std::string::npos) {
      if (v->onTap) std::function<void()>(v->onTap)();
      return true;
    }
    const std::string button = namePath.substr(dot + 1);
    for (const auto& b : v->buttons) {
      if (b.name != button) continue;
      std::function<void()> fn = b.onTap;
      if (fn) fn();
      return true;
    }
  }
  return false;
}

void NativeViewLayer::draw(cairo_t* cr, const Rect& view, int pixelWidth, int pixelHeight) const {
  const DeviceProfile& device = DeviceProfile::current();
  double k = 1, offX = 0, offY = 0;
  if (!anyVisible() || !screenOf(view, k, offX, offY)) return;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Device pixels onto the picture of the shown area.
  cairo_scale(cr, pixelWidth / view.width / k, pixelHeight / view.height / k);
  // With a 1000x2000 screen, a 500x800 view and a picture 250 wide, the horizontal scale is 250 /
  // 500 / 2 = 0.25. cairo applies the translation first, so device y 200 lands on picture row 0.
  cairo_translate(cr, -offX, -offY);
  // Type scales with the screen: about 1/24 of its width for captions.
  const double unit = device.screenResolutionX / 640.0;
  for (const auto& v : views_) {
    if (!v->visible || v->width <= 0 || v->height <= 0) continue;
    cairo_save(cr);
    cairo_rectangle(cr, v->x, v->y, v->width, v->height);
    setColor(cr, v->fill, v->fillAlpha);
    cairo_fill_preserve(cr);
    setColor(cr, 0x3A2412, 0.6);
    cairo_set_line_width(cr, 2 * unit);
    cairo_stroke(cr);
    // A 600x300 view on a 640 wide screen asks for 300 / 6 = 50 and is held to 30.
    const double size = std::clamp(std::min(v->width, v->height) / 6, 12 * unit, 30 * unit);
    double y = v->y + (v->centreText ? v->height / 2 - size * 2 : size * 0.5);
    if (!v->caption.empty()) {
      y += text(cr, v->caption, v->x + 8 * unit, y, v->width - 16 * unit, size, v->textColor, true) + size * 0.5;
    }
    for (const auto& line : v->lines) {
      y += text(cr, line, v->x + 8 * unit, y, v->width - 16 * unit, size * 0.75, v->textColor, false) + size * 0.3;
    }
    for (const auto& b : v->buttons) {
      const double bx = v->x + b.x, by = v->y + b.y;
      roundRect(cr, bx, by, b.width, b.height, b.height / 2);
      setColor(cr, b.fill);
      cairo_fill_preserve(cr);
      setColor(cr, 0x3A2412, 0.5);
      cairo_set_line_width(cr, 2 * unit);
      cairo_stroke(cr);
      // For height 40 at unit 1, bs is 20 and the label starts (40 - 25) / 2 = 7.5 below the
      // button's top.
      const double bs = std::min(b.height * 0.5, 26 * unit);
      text(cr, b.label, bx, by + (b.height - bs * 1.25) / 2, b.width, bs, 0xFFFFFF, true);
    }
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// Hidden views are listed too, and button positions have the view's origin added, so they are
// device pixels like the view's own.
std::string NativeViewLayer::treeText() const {
  std::string out;
  char buf[512];
  for (const auto& v : views_) {
    std::snprintf(buf, sizeof buf, "native \"%s\" [%.1f %.1f %.1f %.1f] %s \"%s\"\n", v->name.c_str(), v->x, v->y,
                  v->width, v->height, v->visible ? "visible" : "hidden", v->caption.c_str());
    out += buf;
    for (const auto& b : v->buttons) {
      std::snprintf(buf, sizeof buf, "  button \"%s\" [%.1f %.1f %.1f %.1f] \"%s\"\n", b.name.c_str(), v->x + b.x,
                    v->y + b.y, b.width, b.height, b.label.c_str());
      out += buf;
    }
  }
  return out;
}

}  // namespace platform
