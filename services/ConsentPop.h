#pragma once
#include <functional>
#include <memory>

#include "platform/display/Clip.h"

namespace platform {
class Container;
}

namespace mellowcap {

// The consent dialog: a dim behind a panel with the consent text (scrolled by its bar) and the
// agree and disagree buttons. A release over either button calls its handler at once. Every
// text of the dialog is art.
class ConsentPop : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "ConsentPop";
  using Handler = std::function<void()>;

  static std::shared_ptr<ConsentPop> make(std::shared_ptr<platform::Container> parentScreen, Handler agree,
                                          Handler disagree);
  ~ConsentPop() override;
  std::string className() const override { return kSymbol; }

  void show();
  void hide();
  bool isShown() const { return shown_; }

 private:
  void setup(std::shared_ptr<platform::Container> parentScreen, Handler agree, Handler disagree);

  std::weak_ptr<platform::Container> parentScreen_;
  Handler agree_;
  Handler disagree_;
  bool shown_ = false;
};

}  // namespace mellowcap
