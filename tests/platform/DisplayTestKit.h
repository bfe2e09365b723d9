#pragma once
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace platform::testkit {

// A container at (x, y) whose art is one filled w × h rectangle from its origin: the smallest
// object that takes input over an area.
inline std::shared_ptr<Container> box(const std::string& name, double x, double y, double w, double h) {
  auto c = std::make_shared<Container>();
  c->name = name;
  c->x = x;
  c->y = y;
  auto s = std::make_shared<Shape>();
  s->rect(0, 0, w, h, Fill::solid(0xff0000));
  c->addChild(s);
  return c;
}

}  // namespace platform::testkit
