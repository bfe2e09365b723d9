#pragma once
#include <memory>

namespace platform {
class DisplayObject;
struct PointerEvent;
}  // namespace platform

namespace mellowcap {

class MyClickManager;
class MyScroll;

// A scroll bar for a MyScroll: the bar slides on its track with the content, the finger drags
// the bar over the track, and the up and down buttons move the content by 5 % of its length.
class DepthManager {
 public:
  DepthManager(MyScroll& scroll, std::shared_ptr<platform::DisplayObject> bar,
               std::shared_ptr<platform::DisplayObject> track);

  void addUpDownBtn(const std::shared_ptr<platform::DisplayObject>& up,
                    const std::shared_ptr<platform::DisplayObject>& down);
  void _scrollUp();
  void _scrollDown();
  void _barMove(platform::PointerEvent& e);
  // The bar shows the fraction (1 the top of the content).
  void synchroDepth(double fraction);
  void _remove();

  MyScroll* myMonitor = nullptr;
  std::shared_ptr<platform::DisplayObject> myBar;
  std::shared_ptr<platform::DisplayObject> depthEventArea;
  double MIN_Y = 0;
  double MAX_Y = 0;
  double DISTANCE = 0;
  std::shared_ptr<platform::DisplayObject> myUEbtn;
  std::shared_ptr<platform::DisplayObject> mySHITAbtn;
  double memento = 0;

 private:
  double checkLimit(double y) const;
  static MyClickManager* taps();
};

}  // namespace mellowcap
