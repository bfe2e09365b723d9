#pragma once
#include <array>
#include <memory>

#include "game/popups/MainScenePopup.h"

namespace mellowcap {

// The encyclopedia: the 200 kinds in pages of nine. A grown kind shows its character (in its
// own colours once unlocked, as a silhouette beside its mushroom before) with its rank; a kind
// not grown yet shows a locked frame and takes no tap. Tap handlers only latch; the main scene
// pages, opens the detail page and closes the list.
class ZukanPop : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "ZukanPop";
  static constexpr int ZUKAN_MAX = 9;
  static constexpr int BUTTON_ZUKAN = 1;
  static constexpr int BUTTON_NEXT = 2;
  static constexpr int BUTTON_PREV = 3;
  static constexpr int BUTTON_CLOSE = 4;
  static constexpr int BUTTONS_FRAME = 18;
  static constexpr int SHOWN_FRAME = 19;
  static constexpr int CLOSE_FRAME = 20;
  static constexpr int LAST_FRAME = 31;
  // The silhouette of a kind grown but not yet unlocked.
  static constexpr const char* SILHOUETTE = "0x422100";

  ZukanPop();

  std::shared_ptr<platform::Clip> pop;
  // Slot i (1 to 9) holds the entry "zukan" + i of `pop`; slot 0 stays empty.
  std::array<std::shared_ptr<platform::Clip>, ZUKAN_MAX + 1> zukan{};
  // The entry tapped (1 to 9), latched with BUTTON_ZUKAN.
  int onButtonNo = 0;
  int pageNo = 1;

  void _start(MainScene* mainScene);
  void _loop();
  void onZukan(int entry) {
    onButtonFlg = BUTTON_ZUKAN;
    onButtonNo = entry;
  }
  void onNextButton() { onButtonFlg = BUTTON_NEXT; }
  void onPrevButton() { onButtonFlg = BUTTON_PREV; }
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void next();
  void prev();
  void _delete();

  int lastPage() const { return pageNoMax_; }

 protected:
  void bindChildren() override;

 private:
  void drawPage();
  void drawEntry(int i);
  void setPageText();

  int pageNoMax_ = 1;
};

}  // namespace mellowcap
