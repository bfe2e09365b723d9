#include "app/StoreErrorPresenter.h"

#include "app/StoreErrorPage.h"
#include "platform/display/Container.h"
#include "platform/events/FrameLoop.h"
#include "platform/shell/Runtime.h"

namespace mellowcap {

StoreErrorPresenter::StoreErrorPresenter(std::shared_ptr<OneSQL> layer, Host host)
    : layer_(std::move(layer)), host_(std::move(host)), page_(std::make_shared<StoreErrorPage>()) {
  page_->build();
  layer_->setFailureListener([this](const OneSQL::Failure& failure) { present(failure); });
  if (layer_->pageShown()) present(layer_->failure());
}

StoreErrorPresenter::~StoreErrorPresenter() {
  layer_->setFailureListener(nullptr);
  // Only the loop we listen on, and only while it is still the running one.
  if (frameLoop_ && frameLoop_ == platform::FrameLoop::current()) frameLoop_->removeFrameListener(this);
}

void StoreErrorPresenter::setHost(Host host) {
  host_ = std::move(host);
  // A page that stands already is laid out again, on the visible area of the new host.
  if (layer_->pageShown()) present(layer_->failure());
  keepPageOnTop();
}

void StoreErrorPresenter::present(const OneSQL::Failure& failure) {
  auto get = [](const std::function<double()>& f, double fallback) { return f ? f() : fallback; };
  page_->show(failure.html, failure.buttonLabel, failure.action, get(host_.stageWidth, 640),
              get(host_.stageHeight, 1120), get(host_.displayWidth, 640), get(host_.displayHeight, 1120));
  listenForFrames();
  if (auto root = displayRoot()) root->addChild(page_);
}

void StoreErrorPresenter::keepPageOnTop() {
  if (!page_->visible) return;
  if (host_.suspended && host_.suspended()) return;
  listenForFrames();
  auto root = displayRoot();
  if (!root) return;
  if (page_->parent() != root.get()) {
    root->addChild(page_);
  } else if (root->getChildIndex(page_.get()) != root->numChildren() - 1) {
    root->setChildIndex(page_.get(), root->numChildren() - 1);
  }
}

std::shared_ptr<platform::Container> StoreErrorPresenter::displayRoot() const {
  if (host_.displayRoot) {
    if (auto root = host_.displayRoot()) return root;
  }
  // Without a root from the application (or before it stands), the running stage itself.
  if (auto* runtime = platform::Runtime::current()) return runtime->stagePtr();
  return nullptr;
}

void StoreErrorPresenter::listenForFrames() {
  auto* loop = platform::FrameLoop::current();
  if (!loop || loop == frameLoop_) return;
  loop->addFrameListener(this, [this] { keepPageOnTop(); });
  frameLoop_ = loop;
}

}  // namespace mellowcap
