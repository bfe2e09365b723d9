#include "art/EffectClipShapesArt.h"

#include <cmath>

namespace mellowcap {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

using platform::ChildState;
using platform::Fill;
using platform::Point;
using platform::Shape;
using platform::Stroke;

std::vector<Point> EffectClipShapesArt::star(double outer, double inner, int points, double rotation) {
  std::vector<Point> p;
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = rotation - kPi / 2 + i * kPi / points;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

void EffectClipShapesArt::glow(Shape& s, double r, double alpha) {
  s.circle(0, 0, r, Fill::radial(0, 0, r, {{0, 0xFFFFFF, alpha}, {0.45, GLOW_CREAM, alpha * 0.7}, {1, GLOW_GOLD, 0}}));
}

void EffectClipShapesArt::smallStar(Shape& s, double r, uint32_t fill) {
  s.polygon(star(r, r * 0.45, 5), Fill::solid(fill), Stroke{1.5, 0xFFFFFF, 0.9});
}

void EffectClipShapesArt::glint(Shape& s, double r, double alpha) {
  const double w = r * 0.18;
  s.polygon({{0, -r}, {w, -w}, {r, 0}, {w, w}, {0, r}, {-w, w}, {-r, 0}, {-w, -w}}, Fill::solid(0xFFFFFF, alpha));
}

platform::TextFormat EffectClipShapesArt::labelFormat(double size, uint32_t fill, uint32_t outline) {
  platform::TextFormat f;
  f.size = size;
  f.color = fill;
  f.bold = true;
  f.align = platform::TextFormat::Align::Center;
  f.outlineColor = outline;
  f.outlineWidth = 3;
  return f;
}

platform::art::TrackBuilder& EffectClipShapesArt::popIn(platform::art::TrackBuilder& track, int from) {
  return track.scale(0.6).alpha(0).hold(from).key(from + 4, [](ChildState& st) {
    st.scaleX = st.scaleY = 1.06;
    st.alpha = 1;
  }).key(from + 7, [](ChildState& st) { st.scaleX = st.scaleY = 1; });
}

platform::art::TrackBuilder& EffectClipShapesArt::popOut(platform::art::TrackBuilder& track, int from, int to) {
  return track.hold(from).key(to, [](ChildState& st) {
    st.scaleX = st.scaleY = 0.8;
    st.alpha = 0;
  });
}

}  // namespace mellowcap
