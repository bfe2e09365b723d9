#pragma once
#include <memory>
#include <string>

#include "game/popups/PopupClip.h"

namespace platform {
class BitmapData;
}

namespace mellowcap {

class TitleScene;
class MainScene;
class Chara;
class Kinoko;

// The share composer of both scenes: it composes a message and a picture from what is on
// screen when it opens, shows them in a preview and offers three send buttons and a close
// button. The owner sends, as often as the player taps, exactly what was composed once.
class SharePop : public PopupClip {
 public:
  static constexpr const char* kSymbol = "SharePop";
  static constexpr int BUTTON_TWITTER = 1;
  static constexpr int BUTTON_LINE = 2;
  static constexpr int BUTTON_SHARE = 3;
  static constexpr int BUTTON_CLOSE = 4;
  static constexpr int SHOWN_FRAME = 16;
  static constexpr int CLOSE_FRAME = 17;
  static constexpr int LAST_FRAME = 28;
  // The preview and the share picture.
  static constexpr int PICTURE_SIZE = 200;
  static constexpr int ENDING_SIZE = 640;
  static constexpr int ICON_SIZE = 48;

  // What is open on the main scene when the composer opens, in the order that picks the
  // content: the first one present wins, else the default.
  struct Screens {
    // The new-kind show's rank (0: no show).
    int newKindRank = 0;
    // The kind-unlocked notice's rank (0: none).
    int unlockedRank = 0;
    // The encyclopedia detail page's rank (0: none).
    int detailRank = 0;
    // The highest unlocked rank, which decides whether the detail page shows its character.
    int pageNoMax = 1;
    // The two endings (their `matome.shareButton` is kept out of the picture).
    std::shared_ptr<platform::Clip> ending1;
    std::shared_ptr<platform::Clip> ending2;
    // The achievements popup (its `pop.jissekiMC0` icon and `pop.jissekiNameText`).
    std::shared_ptr<platform::Clip> jissekiPop;
  };

  SharePop();

  TitleScene* titleScene = nullptr;
  MainScene* mainScene = nullptr;
  std::string str;
  std::shared_ptr<platform::BitmapData> photoBitmapData;
  std::shared_ptr<platform::Clip> pop;

  void _startTitle(TitleScene* owner);
  // Over the main scene, with the content chosen by the screens open on it.
  void _startMain(MainScene* owner);
  void _startMain(MainScene* owner, const Screens& screens);
  void _loop();
  void onTwitterButton() { onButtonFlg = BUTTON_TWITTER; }
  void onLineButton() { onButtonFlg = BUTTON_LINE; }
  void onShareButton() { onButtonFlg = BUTTON_SHARE; }
  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void _delete();

  // The preview's parts (null before the opening).
  std::shared_ptr<Kinoko> previewKinoko() const;
  std::shared_ptr<Chara> previewChara() const;

 protected:
  void bindChildren() override;

 private:
  void open();
  // Fills the preview and the picture for a screen; gives the message's tail.
  std::string compose(const Screens& screens);
  void showMushroom(int rank);
  void showCharaInPoseNew(int rank);
  void hideChara();
  std::shared_ptr<platform::BitmapData> previewCapture();
  // A capture of a whole clip's region and its 200 × 200 thumbnail over the preview.
  void captureWithThumbnail(const platform::Clip& clip, double x, double y, double size);
  std::string kindName(int rank) const;
  void finish(const std::string& tail);
};

}  // namespace mellowcap
