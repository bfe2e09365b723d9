#pragma once
#include <memory>

#include "app/BaseLoading.h"

namespace mellowcap {

// The loading cover of the game, built over the "Loading" symbol of the art. Its inner clip
// `_in` carries the two looks.
class Loading : public BaseLoading {
 public:
  static constexpr const char* kSymbol = "Loading";

  Loading();

  // A cover built over its art.
  static std::shared_ptr<Loading> create();

  std::shared_ptr<platform::Clip> _in;

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
