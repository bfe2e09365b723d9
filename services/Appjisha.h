#pragma once
#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"

namespace mellowcap {

class AdAppJisha;
class AdManager;

// The maker's ad wall: a full-screen frame with a background, a title, a close button and the
// area `_in` that the wall page's web view covers. The wall has no time-out: it stays up, loaded
// or not, until the player or the hub closes it.
class Appjisha : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "Appjisha";
  // The wall's own height cap (the visible area's is 1270).
  static constexpr int kHeightCap = 1280;

  // Built over its art with the three pictures, parked off the screen on the application's
  // display root.
  static std::shared_ptr<Appjisha> make(AdManager* hub, const std::string& background, const std::string& closeButton,
                                        const std::string& title);
  Appjisha();
  ~Appjisha() override;
  std::string className() const override { return kSymbol; }

  void _start();
  void _complete();
  void _error();
  void call_stop(int flg);
  void _chudan();
  void _onActive();
  void _remove();

  // The area in stage units (the application root stays at y 0).
  platform::Rect areaRect() const;
  // The wall's visible size for a screen of resX × resY.
  static void visibleSize(int resX, int resY, bool windows, int& width, int& height);

  AdAppJisha* controller() const { return adZengamen.get(); }
  int stat = 0;
  int displayWidth = 640;
  int displayHeight = 1120;
  std::string adUrl;

 private:
  void setup(AdManager* hub, const std::string& background, const std::string& closeButton, const std::string& title);
  void park();

  std::unique_ptr<AdAppJisha> adZengamen;
  uint64_t closeListener_ = 0;
};

}  // namespace mellowcap
