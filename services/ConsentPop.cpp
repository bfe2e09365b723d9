/*
 * Builds the consent dialog from its art, wires its buttons to the caller's handlers and puts it
 * on or takes it off its parent screen. make() creates the clip and runs setup(), which leaves the
 * panel and the dim hidden until show(). The buttons only call the handlers and do not close the
 * dialog, so the caller decides when hide() runs.
 */
#include "services/ConsentPop.h"

#include "platform/art/Library.h"
#include "platform/display/Container.h"
#include "platform/display/ScrollBar.h"
#include "platform/display/TextField.h"

namespace mellowcap {

std::shared_ptr<ConsentPop> ConsentPop::make(std::shared_ptr<platform::Container> parentScreen, Handler agree,
                                             Handler disagree) {
  auto pop = platform::art::Library::shared().make<ConsentPop>(kSymbol);
  pop->setup(std::move(parentScreen), std::move(agree), std::move(disagree));
  return pop;
}

ConsentPop::~ConsentPop() = default;

void ConsentPop::setup(std::shared_ptr<platform::Container> parentScreen, Handler agree, Handler disagree) {
  // Held weakly: the screen owns the dialog as a child while it is shown, and a strong reference
  // back would keep both alive.
  parentScreen_ = parentScreen;
  agree_ = std::move(agree);
  disagree_ = std::move(disagree);
  auto panel = getChild<platform::Container>("pop");
  if (panel) {
    // A copy of the handler runs: it may release this dialog.
    if (auto button = panel->getChildByName("agreeButton")) {
      button->addEventListener(platform::PointerEventType::Release, [this](platform::PointerEvent&) {
        if (Handler fn = agree_) fn();
      });
    }
    if (auto button = panel->getChildByName("disagreeButton")) {
      button->addEventListener(platform::PointerEventType::Release, [this](platform::PointerEvent&) {
        if (Handler fn = disagree_) fn();
      });
    }
    auto bar = panel->getChild<platform::ScrollBar>("scrollBar");
    auto text = panel->getChild<platform::TextField>("consentText");
    // The bar is linked only when both parts exist in the art; the dialog still works without
    // scrolling.
    if (bar && text) bar->setTarget(text);
    panel->visible = false;
  }
  if (auto background = getChildByName("background")) background->visible = false;
}

void ConsentPop::show() {
  shown_ = true;
  if (auto panel = getChildByName("pop")) panel->visible = true;
  if (auto background = getChildByName("background")) background->visible = true;
  if (auto parent = parentScreen_.lock()) {
    parent->addChild(shared_from_this());
    // Moved to the last index so that the dialog covers everything else on the screen.
    parent->setChildIndex(this, parent->numChildren() - 1);
  }
}

void ConsentPop::hide() {
  shown_ = false;
  if (auto panel = getChildByName("pop")) panel->visible = false;
  if (auto background = getChildByName("background")) background->visible = false;
  // Removal comes last because it may drop the last reference to this dialog, so no member may be
  // used after it.
  if (parent()) parent()->removeChild(this);
}

}  // namespace mellowcap
