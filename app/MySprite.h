#pragma once
#include <memory>
#include <vector>

#include "app/PictureList.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"

namespace mellowcap {

class GameServices;

// A flipbook over one picture set: shows picture n of its list at a time. The first picture it
// shows centres the sprite's origin on that picture; later pictures keep the same offset.
class MySprite : public platform::Container {
 public:
  using Picture = PictureList::Picture;

  // Over the application's services (whose tap registry forgets the sprite at its release).
  MySprite(GameServices* services, PictureList pictures);

  std::string className() const override { return "MySprite"; }

  int totalFrames = 0;
  int currentFrame = 0;
  int nextAutoCnt = 1;

  // Shows picture `no` (0: none).
  void display(int no);
  // Shows picture `frame`, clamped to 1..totalFrames.
  void gotoFrame(int frame);
  void next();
  void before();
  void nextAuto();
  void beforeAuto();
  // Takes the clip's place in its parent (position and depth) and shows picture 1.
  void swap(const std::shared_ptr<platform::DisplayObject>& clip);
  void _delete();

  const std::shared_ptr<platform::Bitmap>& view() const { return view_; }

 private:
  GameServices* services_;
  PictureList pictures_;
  std::shared_ptr<platform::Bitmap> view_;
  int autoCount_ = 0;
  bool shown_ = false;
};

}  // namespace mellowcap
