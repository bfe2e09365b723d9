/*
 * Composes a message and a picture once, when the popup starts, and keeps them in `str` and
 * `photoBitmapData`. Both start paths run `open`, then `compose`, then `finish`: the first readies
 * the preview, the second picks the content, sets the picture and returns the tail of the message,
 * and the third joins the text and turns the buttons live. The title scene passes empty `Screens`
 * and so gets the default content. `_loop` then keeps one character moving and ends the popup on
 * its last frame.
 */
#include "game/popups/SharePop.h"

#include <algorithm>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/Ending2Ensyutsu.h"
#include "game/popups/EndingEnsyutsu.h"
#include "game/popups/JissekiPop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/ZukanSyousaiPop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

constexpr int kRankMax = 200;
constexpr const char* kThumbnailName = "thumbnail";
constexpr const char* kButtons[] = {"twitterButton", "lineButton", "shareButton", "closeButton"};

// Keeps a rank inside 1 to 200 before it picks a sprite frame and a table entry: 250 becomes 200.
int clampRank(int rank) { return std::clamp(rank, 1, kRankMax); }

}  // namespace

SharePop::SharePop() : PopupClip(LAST_FRAME) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void SharePop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "twitterButton"), [this] { onTwitterButton(); });
  registerTap(child(pop, "lineButton"), [this] { onLineButton(); });
  registerTap(child(pop, "shareButton"), [this] { onShareButton(); });
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
  // The buttons wait for the opening.
  for (const char* name : kButtons) Tutility::toEnabled(child(pop, name), false);
}

std::shared_ptr<Kinoko> SharePop::previewKinoko() const {
  return std::dynamic_pointer_cast<Kinoko>(child(pop, "picture.kinoko"));
}

std::shared_ptr<Chara> SharePop::previewChara() const {
  return std::dynamic_pointer_cast<Chara>(child(pop, "picture.chara"));
}

void SharePop::open() {
  openPopup();
  for (int rank : {1, 2}) {
    if (auto holder = std::dynamic_pointer_cast<Chara>(child(pop, "chara" + std::to_string(rank)))) {
      holder->change(CharaLookup::setCharaMC(rank));
      if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
    }
  }
  if (auto bubble = childClip(pop, "fukidashi")) bubble->gotoAndPlay(2);
  if (auto kinoko = previewKinoko()) kinoko->changeBig();
}

void SharePop::_startTitle(TitleScene* owner) {
  titleScene = owner;
  open();
  finish(compose(Screens{}));
}

void SharePop::_startMain(MainScene* owner) {
  Screens screens;
  if (owner) {
    if (owner->popups().newKinokoEnsyutsu) screens.newKindRank = owner->popups().newKinokoEnsyutsu->kinokoRank;
    if (owner->popups().zukanSyousaiPop) screens.detailRank = owner->popups().zukanSyousaiPop->kinokoRank;
    // A rank and not a page count: `compose` compares it with `detailRank`.
    screens.pageNoMax = owner->board().pageNoMax;
    screens.jissekiPop = owner->popups().jissekiPop;
    screens.ending1 = owner->popups().endingEnsyutsu;
    screens.ending2 = owner->popups().ending2Ensyutsu;
  }
  _startMain(owner, screens);
}

void SharePop::_startMain(MainScene* owner, const Screens& screens) {
  mainScene = owner;
  open();
  finish(compose(screens));
}

// The order of the tests is the priority: with a new kind of rank 5 and a detail page of rank 3
// both open, rank 5 is composed. The branches that use `previewCapture` arrange the preview first,
// since the capture takes what the preview shows at that moment.
std::string SharePop::compose(const Screens& screens) {
  if (screens.newKindRank > 0) {
    const int rank = clampRank(screens.newKindRank);
    showMushroom(rank);
    hideChara();
    photoBitmapData = previewCapture();
    return kindName(rank) + "を見つけたよ！";
  }
  if (screens.unlockedRank > 0) {
    const int rank = clampRank(screens.unlockedRank);
    showMushroom(rank);
    showCharaInPoseNew(rank);
    photoBitmapData = previewCapture();
    return kindName(rank) + "君が仲間になったよ";
  }
  if (screens.detailRank > 0) {
    const int rank = clampRank(screens.detailRank);
    showMushroom(rank);
    // With `pageNoMax` at 7, rank 7 shows its character but rank 8 shows the mushroom alone.
    if (screens.pageNoMax >= rank) {
      showCharaInPoseNew(rank);
    } else {
      hideChara();
    }
    photoBitmapData = previewCapture();
    return "キノコランク" + std::to_string(rank) + "  " + kindName(rank);
  }
  if (screens.ending1 || screens.ending2) {
    // The first ending wins if both are there; it also decides the capture's `y`, 85 or 80, and
    // the text.
    const bool first = screens.ending1 != nullptr;
    const auto& ending = first ? screens.ending1 : screens.ending2;
    // The ending's own share button stays out of the picture.
    auto button = child(childClip(ending, "matome"), "shareButton");
    const bool wasVisible = button && button->visible;
    if (button) button->visible = false;
    captureWithThumbnail(*ending, 0, first ? 85 : 80, ENDING_SIZE);
    // Put back only after both captures in `captureWithThumbnail` are done; the saved value keeps
    // a button that was already hidden hidden.
    if (button) button->visible = wasVisible;
    return first ? "昔生えていたキノコ君を全て仲間にしたよ！" : "新しく出会ったキノコ君を全て仲間にしたよ";
  }
  if (screens.jissekiPop) {
    std::string name;
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(child(screens.jissekiPop, "pop.jissekiNameText"))) {
      name = field->text();
    }
    if (auto icon = childClip(screens.jissekiPop, "pop.jissekiMC0")) {
      // The region is centred on the icon's origin, from -24 to 24 both ways.
      captureWithThumbnail(*icon, -ICON_SIZE / 2.0, -ICON_SIZE / 2.0, ICON_SIZE);
    }
    return "「" + name + "」";
  }
  showMushroom(1);
  showCharaInPoseNew(1);
  photoBitmapData = previewCapture();
  return "#" + (services_ ? services_->appName() : std::string());
}

void SharePop::showMushroom(int rank) {
  auto kinoko = previewKinoko();
  if (kinoko && kinoko->kinokoSprite()) kinoko->kinokoSprite()->gotoFrame(rank);
}

void SharePop::showCharaInPoseNew(int rank) {
  auto holder = previewChara();
  if (!holder) return;
  holder->visible = true;
  holder->change(CharaLookup::setCharaMC(rank));
  if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
  // The picture is still.
  Tutility::_stopAllClips(holder);
}

void SharePop::hideChara() {
  if (auto holder = previewChara()) holder->visible = false;
}

std::shared_ptr<platform::BitmapData> SharePop::previewCapture() {
  auto picture = childClip(pop, "picture");
  if (!picture) return nullptr;
  const double half = PICTURE_SIZE / 2.0;
  return Tutility::mcToBitmapData(*picture, -half, -half, PICTURE_SIZE, PICTURE_SIZE, 1);
}

void SharePop::captureWithThumbnail(const platform::Clip& clip, double x, double y, double size) {
  // The photo is taken at scale 1, apart from the thumbnail, so it does not depend on the preview
  // and is set even without a `picture` clip.
  photoBitmapData = Tutility::mcToBitmapData(clip, x, y, size, size, 1);
  auto picture = childClip(pop, "picture");
  if (!picture) return;
  // The scale brings the region to 200 by 200: 200 / 640 = 0.3125 for an ending, 200 / 48, about
  // 4.17, for an icon. `size` is a double, so the division keeps its fraction.
  auto thumbnail = std::make_shared<platform::Bitmap>(
      Tutility::mcToBitmapData(clip, x, y, size, size, PICTURE_SIZE / size), true);
  thumbnail->name = kThumbnailName;
  thumbnail->x = -PICTURE_SIZE / 2.0;
  thumbnail->y = -PICTURE_SIZE / 2.0;
  picture->addChild(thumbnail);
}

std::string SharePop::kindName(int rank) const {
  return services_ ? services_->tables().getKinokoData(rank, 1) : std::string();
}

void SharePop::finish(const std::string& tail) {
  std::string message;
  if (services_) {
    message = services_->appName() + "\r" + "App Link: " + "http://" + services_->domain() + "/" + services_->push_app_id();
  }
  str = message + "\n" + tail;
  setText(pop, "shareText", str);
  // Last, so the buttons are not switched on here before the text and picture are in place.
  for (const char* name : kButtons) Tutility::toEnabled(child(pop, name), true);
}

void SharePop::_loop() {
  if (auto holder = childClip(pop, "chara2"); holder && holder->currentFrame() == 1) holder->gotoAndPlay(2);
  // Everything below happens on the last frame alone. `mainScene` is null over the title scene, so
  // the ad step is skipped there.
  if (currentFrame() != LAST_FRAME) return;
  // Over the main scene the show's ad slot comes back once the composer has gone.
  if (mainScene && mainScene->popups().newKinokoEnsyutsu) mainScene->popups().newKinokoEnsyutsu->rectanStart();
  endAtLastFrame();
}

void SharePop::_delete() {
  stopAndForgetTaps();
  titleScene = nullptr;
  mainScene = nullptr;
  photoBitmapData = nullptr;
  // These pieces are found by name through `pop`, so they are released before `emptyChild` empties
  // the panel.
  for (const char* name : {"chara1", "chara2", "picture.chara"}) {
    if (auto holder = std::dynamic_pointer_cast<Chara>(child(pop, name))) holder->_delete();
  }
  if (auto kinoko = previewKinoko()) kinoko->_delete();
  emptyChild(pop);
  StageClip::_delete();
}

}  // namespace mellowcap
