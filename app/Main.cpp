#include "app/Main.h"

#include "app/Pro.h"

namespace mellowcap {

Main::Main() {
  // A second application object builds nothing; the first stays the instance.
  if (instance_ != nullptr) return;
  instance_ = this;
  pro = std::make_shared<Pro>(this);
}

Main::~Main() {
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace mellowcap
