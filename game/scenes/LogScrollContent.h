#pragma once
#include <memory>

#include "platform/display/Clip.h"

namespace platform {
class TextField;
}

namespace mellowcap {

class GameServices;

// One row of the developer log: its number and the value it shows.
class LogScrollContent : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "LogScrollContent";
  // The height of a row in the list.
  static constexpr double ROW_HEIGHT = 44;

  std::string className() const override { return "LogScrollContent"; }

  void _delete();

  std::shared_ptr<platform::TextField> rankText;
  std::shared_ptr<platform::TextField> rankMaxText;
  // The application's services, from the log scene, until the release.
  GameServices* services = nullptr;

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
