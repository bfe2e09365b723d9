#pragma once
#include <functional>
#include <memory>

#include "store/OneSQL.h"

namespace platform {
class Container;
class FrameLoop;
}  // namespace platform

namespace mellowcap {

class StoreErrorPage;

// Puts the save store's error page over the whole game once storage has failed: the page shows
// the layer's failure (a failure reported before the presenter was made included), replaces it
// with each later one, and is kept on top of the display root every frame while it stands.
class StoreErrorPresenter {
 public:
  // What the presenter needs of the application.
  struct Host {
    // The container the page goes on top of (the application's display root); without it, the
    // running stage.
    std::function<std::shared_ptr<platform::Container>()> displayRoot;
    // True while the application is suspended (the page is then not moved to the top).
    std::function<bool()> suspended;
    // Stage and visible area sizes; the defaults are 640 × 1120 for both. The application
    // hands them over once it has set its visible area: the page covers that area, centred on
    // the stage, so no strip of the screen beside it takes taps.
    std::function<double()> stageWidth, stageHeight, displayWidth, displayHeight;
  };

  explicit StoreErrorPresenter(std::shared_ptr<OneSQL> layer, Host host = {});
  ~StoreErrorPresenter();
  StoreErrorPresenter(const StoreErrorPresenter&) = delete;
  StoreErrorPresenter& operator=(const StoreErrorPresenter&) = delete;

  // A page that stands already is laid out again for the new host.
  void setHost(Host host);

  // Moves the page to the top of the display root, unless the application is suspended; runs
  // every frame while the page is shown.
  void keepPageOnTop();
  const std::shared_ptr<StoreErrorPage>& page() const { return page_; }

 private:
  void present(const OneSQL::Failure& failure);
  void listenForFrames();
  std::shared_ptr<platform::Container> displayRoot() const;

  std::shared_ptr<OneSQL> layer_;
  Host host_;
  std::shared_ptr<StoreErrorPage> page_;
  platform::FrameLoop* frameLoop_ = nullptr;  // the loop whose frames keep the page on top
};

}  // namespace mellowcap
