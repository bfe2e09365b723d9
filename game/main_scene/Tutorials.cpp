// The tutorials after the opening: the merge and sprayer tutorials that hold the game until
// done, and the chain of the later ones, each started at its moment while nothing else runs.
#include "game/main_scene/Tutorials.h"

#include "app/GameServices.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/Loading.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/Moji.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/TutorialHaikei1.h"
#include "game/clips/Yubi1.h"
#include "game/clips/Yubi2.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/FeverKaihouPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/OrderKaihouPop.h"
#include "game/popups/SpoKaihouPop.h"
#include "game/popups/TutorialPop.h"

namespace mellowcap {

namespace {

// The message's height and the caption's and finger's places in the sprayer tutorial.
constexpr double kMessageY = -128;
// Each of the later message tutorials has its own height, handed to openTutorialPop as the popup's
// y.
constexpr double kKaihouY = -84;
constexpr double kTaniY = -10;
constexpr double kGomiY = -10;
constexpr double kHanteiY = 0;
// kirifukiStep adds scene_.saShita to both heights, so these are the places for a saShita of 0.
constexpr double kMojiX = 320, kMojiY = 779;
constexpr double kYubi2X = 357, kYubi2Y = 846;
// The merge finger points from just below and right of the piece's centre.
constexpr double kYubiDX = 40, kYubiDY = 20;
// The three tiles of the merge tutorial's pieces, (row, column); the finger drags the last one
// onto the middle one.
constexpr int kMergeTiles[3][2] = {{3, 2}, {3, 3}, {4, 4}};

}  // namespace

bool Tutorials::done(int bit) const { return (tutorialEvent & bit) != 0; }

// Bits are only ever added here, so finishing a tutorial twice does no harm.
void Tutorials::finish(int bit) { tutorialEvent |= bit; }

// With no services or no cover the answer is yes, so a tutorial cannot wait forever for a cover
// that does not exist. Otherwise the cover must stand on its last frame.
bool Tutorials::coverGone() const {
  if (!scene_.services) return true;
  const auto& cover = scene_.services->scenes().loading;
  return !cover || cover->currentFrame() == cover->totalFrames();
}

// Both tests are needed, because a finished tutorial keeps its counter: tutorialTani stays at 2
// after its bit is set, and the counter alone would report it as running for good.
bool Tutorials::unitsOrSnailMidway() const {
  return (!done(TUTORIAL_TANI) && tutorialTani > 0) || (!done(TUTORIAL_GOMI) && tutorialGomi > 0);
}

bool Tutorials::holdsGameTime() const {
  // Compares against the whole mask, so one or two of the first three bits are not enough to let
  // game time run.
  if ((tutorialEvent & TUTORIAL_FIRST_THREE) != TUTORIAL_FIRST_THREE) return true;
  if (scene_.services && scene_.services->flags().getPlayOpening() != 0) return true;
  return unitsOrSnailMidway();
}

// A notice counts as open for as long as its pointer is held, which includes the time it plays its
// closing frames.
bool Tutorials::noticeOpen() const {
  return tutorialPop || orderKaihouPop || spoKaihouPop || scene_.popups().feverKaihouPop;
}

// The opening, the merge and the sprayer tutorial run strictly one after the other. After them,
// each unfinished later tutorial gets a step in the same call, and the triggers see to it that
// only one of the chain starts.
void Tutorials::tutorialPhase() {
  const bool replay = scene_.services && scene_.services->flags().getPlayOpening() != 0;
  // A replay has to pass even when all tutorials are done, or the story could not be played again.
  if (tutorialEvent == TUTORIAL_END && !replay) return;
  if (!done(TUTORIAL_OPENING) || replay) {
    openingStep();
  } else if (!done(TUTORIAL_MERGE)) {
    mergeStep();
  } else if (!done(TUTORIAL_KIRIFUKI)) {
    kirifukiStep();
  } else {
    const bool chainFree = tutorialStartFlg();
    // Gets chainFree and not startable, because this tutorial begins while the spawn window is
    // open, which is just what startable rules out.
    if (!done(TUTORIAL_KAIHOU)) kaihouStep(chainFree);
    // The others wait for the spawn window to close, so none of them meets the unlock message.
    const bool startable = chainFree && !scene_.popups().kinokoSyutsugenPop;
    // The order of these blocks is the order of precedence. If the money and the rank for the
    // fever are reached in the same call, this step sets tutorialTani to 1 first, othersIdle then
    // fails for the fever, and the fever waits until the units tutorial is done.
    if (!done(TUTORIAL_TANI)) {
      messageTutorialStep(tutorialTani, TUTORIAL_TANI, startable && othersIdle(&tutorialTani) &&
                                                           scene_.wallet().money >= KETA[2],
                          PAGE_TANI, kTaniY, &Tutorials::tutorialTaniMouseEnabled);
    }
    if (!done(TUTORIAL_FEVER)) {
      noticeTutorialStep(tutorialFever, TUTORIAL_FEVER,
                         startable && othersIdle(&tutorialFever) &&
                             scene_.board().kinokoMaxRank >= FEVER_KAIHOU_KINOKO_MAX_RANK,
                         scene_.popups().feverKaihouPop, "feverKaihouPop");
    }
    if (!done(TUTORIAL_ORDER)) {
      noticeTutorialStep(tutorialOrder, TUTORIAL_ORDER,
                         startable && othersIdle(&tutorialOrder) &&
                             scene_.board().kinokoMaxRank >= ORDER_KAIHOU_KINOKO_MAX_RANK,
                         orderKaihouPop, "orderKaihouPop");
    }
    if (!done(TUTORIAL_SPO)) {
      noticeTutorialStep(tutorialSpo, TUTORIAL_SPO,
                         startable && othersIdle(&tutorialSpo) &&
                             scene_.board().kinokoMaxRank >= SPO_KAIHOU_KINOKO_MAX_RANK,
                         spoKaihouPop, "spoKaihouPop");
    }
    if (!done(TUTORIAL_GOMI)) {
      messageTutorialStep(tutorialGomi, TUTORIAL_GOMI, startable && othersIdle(&tutorialGomi) && gomiReady(),
                          PAGE_GOMI, kGomiY, &Tutorials::tutorialGomiMouseEnabled);
    }
    if (!done(TUTORIAL_HANTEI)) {
      // Has no condition of its own beyond an idle chain, so its place at the end lets the others
      // go first. With no gate given, the controls keep working under its message.
      messageTutorialStep(tutorialHantei, TUTORIAL_HANTEI, startable && othersIdle(&tutorialHantei),
                          PAGE_HANTEI, kHanteiY, nullptr);
    }
  }
}

// ---- The merge tutorial ----------------------------------------------------------------------

void Tutorials::mergeStep() {
  // State 0 clears the board, 1 shows the first message for three seconds, 2 sets out the pieces,
  // 3 to 6 let the finger show the drag twice, and 7 waits for the player's merge.
  switch (tutorialMerge) {
    case 0:
      // The board is emptied first because placeMergePiece passes over tiles that already hold a
      // piece.
      for (int y = 1; y <= MAP_Y_MAX; ++y) {
        for (int x = 1; x <= MAP_X_MAX; ++x) scene_.board().emptyPiece(scene_.board().kinoko[y][x]);
      }
      tutorialMerge = 1;
      tutorialMergeMouseEnabled(false);
      break;
    case 1:
      // Repeated on each call, so a control that was switched on elsewhere in the meantime is
      // switched off again.
      tutorialMergeMouseEnabled(false);
      if (!coverGone()) break;
      // Counting begins only when the cover is gone, so the message gets its full time in view. At
      // 24 frames a second it opens at count 1 and is told to close at count 72.
      ++tutorialMergeKeikaFrame;
      if (tutorialMergeKeikaFrame == 1) openTutorialPop(PAGE_MERGE_FIRST, kMessageY, Ok::Hidden);
      if (tutorialMergeKeikaFrame >= 3 * scene_.fps()) {
        closeTutorialPop();
        tutorialMerge = 2;
        tutorialMergeKeikaFrame = 0;
      }
      break;
    case 2: {
      tutorialMergeMouseEnabled(false);
      if (!tutorialPop) {
        ++tutorialMergeKeikaFrame;
        // One piece appears each half second after the first message has gone: at 24 frames a
        // second at counts 12, 24 and 36, as the count returns to 0 each time.
        if (tutorialMergeKeikaFrame >= scene_.fps() / 2) {
          placeMergePiece();
          tutorialMergeKeikaFrame = 0;
        }
      }
      // This tile is the last in kMergeTiles and so the last to be filled. A rank above 0 here
      // means the pieces are set out and the drag can be shown.
      const auto& last = scene_.board().kinoko[kMergeTiles[2][0]][kMergeTiles[2][1]];
      if (last && last->rank > 0) {
        openTutorialPop(PAGE_MERGE_DRAG, kMessageY, Ok::Hidden);
        yubi1 = StageClip::create<Yubi1>();
        yubi1->name = "yubi1";
        scene_.insertBelow(scene_.layerPopDummy, yubi1);
        startYubiFlight();
        tutorialMerge = 3;
        tutorialMergeKeikaFrame = 0;
      }
      break;
    }
    case 3:
    case 5:
      ++tutorialMergeKeikaFrame;
      // The finger rests for a second and then flies. The count keeps growing during the flight,
      // so the first test stays true and each call moves the finger one step until step reports
      // the arrival.
      if (tutorialMergeKeikaFrame >= scene_.fps() && yubi1 && yubiFlight.step(*yubi1)) {
        ++tutorialMerge;
        tutorialMergeKeikaFrame = 0;
      }
      break;
    case 4:
      ++tutorialMergeKeikaFrame;
      if (tutorialMergeKeikaFrame >= scene_.fps()) {
        // Puts the finger back on the last piece and starts the same flight a second time.
        startYubiFlight();
        tutorialMerge = 5;
        tutorialMergeKeikaFrame = 0;
      }
      break;
    case 6:
      ++tutorialMergeKeikaFrame;
      if (tutorialMergeKeikaFrame >= scene_.fps()) {
        MainScene::releaseClip(yubi1);
        tutorialMerge = 7;
        tutorialMergeKeikaFrame = 0;
      }
      break;
    case 7: {
      // While the new-piece show is up it alone decides: the message is removed at SHOWN_FRAME,
      // and the tutorial ends at LAST_FRAME, so the controls stay off until the show is over.
      const auto& show = scene_.popups().newKinokoEnsyutsu;
      if (show) {
        if (show->currentFrame() == NewKinokoEnsyutsu::SHOWN_FRAME && tutorialPop) tutorialPop->endAtOnce();
        if (show->currentFrame() == NewKinokoEnsyutsu::LAST_FRAME) {
          if (tutorialPop) tutorialPop->endAtOnce();
          finish(TUTORIAL_MERGE);
          tutorialMergeMouseEnabled(true);
        }
        break;
      }
      bool merged = false;
      for (const auto& effect : scene_.merge().kinokoMergeMC) merged = merged || effect != nullptr;
      // The way out for a merge that brings no show: a merge effect is playing, no newKinokoHikari
      // is there, and rank 2 has been reached.
      if (scene_.board().kinokoMaxRank >= 2 && !scene_.merge().newKinokoHikari && merged) {
        closeTutorialPop();
        finish(TUTORIAL_MERGE);
        tutorialMergeMouseEnabled(true);
      }
      break;
    }
    default:
      break;
  }
}

// Places one piece a call, on the first of the three tiles that is still empty. The ranks on the
// board record how far it has got, so no counter is needed.
void Tutorials::placeMergePiece() {
  for (const auto& tile : kMergeTiles) {
    const auto& piece = scene_.board().kinoko[tile[0]][tile[1]];
    if (!piece || piece->rank > 0) continue;
    piece->rank = 1;
    piece->time = 0;
    scene_.board().showPieceRank(piece);
    piece->gotoAndPlay(Kinoko::APPEAR_FRAME);
    piece->visible = true;
    scene_.setRankHyouji(piece);
    return;
  }
}

// Starts at the piece on (4, 4) and ends at the one on (3, 3). Both ends get the same offset, so
// the finger keeps its place relative to the pieces: from a piece at (300, 500) it starts at (340,
// 520).
void Tutorials::startYubiFlight() {
  const auto& from = scene_.board().kinoko[kMergeTiles[2][0]][kMergeTiles[2][1]];
  const auto& to = scene_.board().kinoko[kMergeTiles[1][0]][kMergeTiles[1][1]];
  if (!yubi1 || !from || !to) return;
  yubi1->x = from->x + kYubiDX;
  yubi1->y = from->y + kYubiDY;
  yubiFlight.start(*yubi1, to->x + kYubiDX, to->y + kYubiDY, Flight::YUBI);
}

// ---- The sprayer tutorial --------------------------------------------------------------------

void Tutorials::kirifukiStep() {
  // State 1 sets up the message, caption and finger, 2 waits for the player to fill the board, 3
  // and 4 open one message each, and 5 waits for the last to close.
  switch (tutorialKirifuki) {
    case 0:
      tutorialKirifuki = 1;
      tutorialKirifukiMouseEnabled(false);
      break;
    case 1:
      openTutorialPop(PAGE_KIRIFUKI_FIRST, kMessageY, Ok::Hidden);
      moji = StageClip::create<Moji>();
      moji->name = "moji";
      moji->x = kMojiX;
      moji->y = kMojiY + scene_.saShita;
      scene_.insertBelow(scene_.layerPopDummy, moji);
      moji->gotoAndPlay(3);
      yubi2 = StageClip::create<Yubi2>();
      yubi2->name = "yubi2";
      yubi2->x = kYubi2X;
      yubi2->y = kYubi2Y + scene_.saShita;
      scene_.insertBelow(scene_.layerPopDummy, yubi2);
      yubi2->gotoAndPlay(2);
      tutorialKirifuki = 2;
      tutorialKirifukiMouseEnabled(false);
      break;
    case 2:
      tutorialKirifukiMouseEnabled(false);
      // The message has no OK button here, so a board without free tiles is the only way on. The
      // sprayer button is left out of the gate so that the player can get there.
      if (scene_.board().getMapAki() == 0) {
        closeTutorialPop();
        MainScene::releaseClip(moji);
        MainScene::releaseClip(yubi2);
        tutorialKirifuki = 3;
      }
      break;
    case 3:
    case 4:
      tutorialKirifukiMouseEnabled(false);
      // Each message waits until the one before it is gone. State 3 opens the second page and
      // becomes 4, which opens the third only after the player's OK has closed the second.
      if (!tutorialPop) {
        openTutorialPop(tutorialKirifuki == 3 ? PAGE_KIRIFUKI_SECOND : PAGE_KIRIFUKI_THIRD, kMessageY, Ok::Shown);
        ++tutorialKirifuki;
      }
      break;
    case 5:
      tutorialKirifukiMouseEnabled(false);
      if (!tutorialPop) {
        finish(TUTORIAL_KIRIFUKI);
        tutorialKirifukiMouseEnabled(true);
        // From now on a suspension stamps fresh times for the rewards of time away.
        if (scene_.services) {
          scene_.services->flags().setChudanOK_money(1);
          scene_.services->flags().setChudanOK_other(1);
        }
      }
      break;
    default:
      break;
  }
}

// ---- The unlock tutorial -------------------------------------------------------------------------

bool Tutorials::spawnWindowOpen() const {
  const auto& window = scene_.popups().kinokoSyutsugenPop;
  return window && window->stat == 1 && window->currentFrame() < KinokoSyutsugenPop::CLOSE_FRAME;
}

void Tutorials::kaihouStep(bool startable) {
  Board& board = scene_.board();
  switch (tutorialKaihou) {
    case 0:
      // With pageNoMax at KINOKO_MAX there is nothing left to unlock, and the price of the page
      // after it is never asked for.
      if (!startable || !spawnWindowOpen() || board.pageNoMax >= KINOKO_MAX) break;
      // An unreadable price is no number, and no money reaches it.
      if (!(scene_.wallet().money >= board.kaihouPrice(board.pageNoMax + 1))) break;
      tutorialKaihou = 1;
      tutorialKaihouMouseEnabled(false);
      break;
    case 1:
      tutorialKaihouMouseEnabled(false);
      if (!scene_.popups().kinokoSyutsugenPop) {
        // The window was shut before it had fully opened: wait for its next opening.
        tutorialKaihou = 0;
        tutorialKaihouMouseEnabled(true);
        break;
      }
      // The message waits for the frame on which the window stands fully open. Until then each
      // call only keeps the header's buttons off.
      if (scene_.popups().kinokoSyutsugenPop->currentFrame() != KinokoSyutsugenPop::SHOWN_FRAME) break;
      // One dimming at a time: the one left at its last frame by an earlier try goes.
      MainScene::releaseClip(tutorialHaikei1);
      tutorialHaikei1 = StageClip::create<TutorialHaikei1>();
      tutorialHaikei1->name = "tutorialHaikei1";
      tutorialHaikei1->x = 0;
      tutorialHaikei1->y = 0;
      scene_.insertBelow(scene_.layerPopDummy, tutorialHaikei1);
      tutorialHaikei1->gotoAndPlay(TutorialHaikei1::OPEN_FRAME);
      openTutorialPop(PAGE_KAIHOU, kKaihouY, Ok::Hidden);
      tutorialKaihou = 2;
      break;
    case 2:
      if (board.pageNoMax >= 2) {
        // Has to come before finish, because closeKaihouMessage does nothing once the bit is set
        // and the message and dimming would stay.
        closeKaihouMessage();
        finish(TUTORIAL_KAIHOU);
        tutorialKaihouMouseEnabled(true);
      } else if (!scene_.popups().kinokoSyutsugenPop) {
        // The window went without an unlock, so the tutorial goes back to the start and is offered
        // again at a later opening.
        tutorialKaihou = 0;
        tutorialKaihouMouseEnabled(true);
      }
      break;
    default:
      break;
  }
}

void Tutorials::closeKaihouMessage() {
  // tutorialPop is shared by all message tutorials. Without the test for step 0, closing the spawn
  // window's message could close one that belongs to another tutorial.
  if (done(TUTORIAL_KAIHOU) || tutorialKaihou == 0) return;
  closeTutorialPop();
  // The dimming fades out and stays at its last frame until the scene goes.
  if (tutorialHaikei1 && tutorialHaikei1->currentFrame() < TutorialHaikei1::CLOSE_FRAME) {
    tutorialHaikei1->gotoAndPlay(TutorialHaikei1::CLOSE_FRAME);
  }
}

// ---- The chain ---------------------------------------------------------------------------------

bool Tutorials::tutorialStartFlg() const {
  if (scene_.merge().anyMergeGroupOn()) return false;
  // Whatever stops game time (a performance, a give-back, the first tutorials, the units or
  // snail tutorial mid-way, a replay) holds the chain too.
  if (!scene_.computeGameTimeRuns()) return false;
  const PopupPolling& popups = scene_.popups();
  return !noticeOpen() && !popups.reviewPop1 && !popups.reviewPop2 && !popups.reviewPop3 &&
         !popups.kirifukiKaifukuPop && !popups.houchiBonusPop && !popups.orderPop && !popups.orderFriendPop;
}

// The caller passes the address of its own counter, which is how it is left out of the check. A
// finished tutorial does not block the others although its counter stays at 2, because its bit is
// looked at first.
bool Tutorials::othersIdle(const int* self) const {
  const std::pair<const int*, int> chain[] = {{&tutorialTani, TUTORIAL_TANI},  {&tutorialFever, TUTORIAL_FEVER},
                                              {&tutorialOrder, TUTORIAL_ORDER}, {&tutorialSpo, TUTORIAL_SPO},
                                              {&tutorialGomi, TUTORIAL_GOMI},  {&tutorialHantei, TUTORIAL_HANTEI}};
  for (const auto& [step, bit] : chain) {
    if (step != self && !done(bit) && *step != 0) return false;
  }
  return true;
}

bool Tutorials::gomiReady() const {
  // The snail tutorial needs the cancel button on frame 2, nothing held by the player and a full
  // board. Then either a 1 from kinokoMergeFukaKensyutsu or a high enough rank will do.
  if (!scene_.gomiCancelButton || scene_.gomiCancelButton->currentFrame() != 2) return false;
  if (scene_.carry().catchFlg != 0 || scene_.dropper().spoCatchFlg != 0) return false;
  if (scene_.board().getMapAki() != 0) return false;
  return scene_.board().kinokoMergeFukaKensyutsu() == 1 || scene_.board().kinokoMaxRank >= ORDER_KAIHOU_KINOKO_MAX_RANK;
}

// The steps shared by the tutorials that consist of one message. The counter is passed by
// reference and carries the state between calls. The trigger is read only in step 0, so a tutorial
// that has begun runs to its end even if, say, the money falls below the limit again.
void Tutorials::messageTutorialStep(int& step, int bit, bool trigger, int page, double y,
                                    void (Tutorials::*gate)(bool)) {
  switch (step) {
    case 0:
      if (!trigger) break;
      step = 1;
      // Here gate is the parameter, a pointer to a member function, which hides the member
      // function of that name. Null leaves the input alone.
      if (gate) (this->*gate)(false);
      break;
    case 1:
      openTutorialPop(page, y, Ok::AsDrawn);
      step = 2;
      if (gate) (this->*gate)(false);
      break;
    case 2:
      // Waits until the popup is gone, not just closing, so the controls come back only when
      // nothing stands over them.
      if (tutorialPop) break;
      finish(bit);
      if (gate) (this->*gate)(true);
      break;
    default:
      break;
  }
}

// The counterpart of messageTutorialStep for notices with a popup class of their own. The popup
// pointer is taken by reference, since it may live in this class or, for the fever, in
// scene_.popups(), and its becoming empty is what ends the tutorial. Input is not gated.
template <class T>
void Tutorials::noticeTutorialStep(int& step, int bit, bool trigger, std::shared_ptr<T>& notice, const char* name) {
  switch (step) {
    case 0:
      if (trigger) step = 1;
      break;
    case 1:
      scene_.popups().openPopup(notice, "se_buttonKaihou", scene_.layerPopDummy,
                                [this, name](T& popup) {
                                  popup.name = name;
                                  popup._start(&scene_);
                                });
      step = 2;
      break;
    case 2:
      if (!notice) finish(bit);
      break;
    default:
      break;
  }
}

// ---- The tutorial message ------------------------------------------------------------------------

void Tutorials::openTutorialPop(int page, double y, Ok ok) {
  // No sound: the message simply appears.
  scene_.popups().openPopup(tutorialPop, "", scene_.layerPopDummy, [&](TutorialPop& popup) {
    popup.name = "tutorialPop";
    popup._start(&scene_);
    // Set after _start, so that this place is the one that stands.
    popup.x = 0;
    popup.y = y;
    if (popup.pop) popup.pop->gotoAndStop(page);
    // A message with its OK button hidden cannot be closed by the player. The step that opened it
    // must close it through closeTutorialPop or endAtOnce.
    if (ok != Ok::AsDrawn) setVisible(child(popup.pop, "okButton"), ok == Ok::Shown);
  });
}

void Tutorials::closeTutorialPop() {
  // Does nothing without a popup or when it is already closing, so callers may call it freely and
  // the closing frames are not started over.
  if (!tutorialPop || tutorialPop->stat != 1 || tutorialPop->currentFrame() >= TutorialPop::CLOSE_FRAME) return;
  tutorialPop->gotoAndPlay(TutorialPop::CLOSE_FRAME);
  // Takes the taps away for the closing frames, so an OK cannot come in on a message that is
  // already going.
  Tutility::toEnabled(tutorialPop->pop, false);
}

// Only closes the message. The tutorial that opened it notices that the pointer is empty and moves
// on by itself.
void Tutorials::pollTutorialPop() {
  MainScene::pollPopup(tutorialPop, [this](int code) {
    if (code != TutorialPop::BUTTON_OK) return;
    scene_.popups().closePopup(tutorialPop, "se_button", tutorialPop->pop);
  });
}

void Tutorials::pollOrderKaihouPop() {
  MainScene::pollPopup(orderKaihouPop, [this](int code) {
    if (code != OrderKaihouPop::BUTTON_OK) return;
    scene_.popups().closePopup(orderKaihouPop, "se_button", orderKaihouPop->pop);
  });
}

void Tutorials::pollSpoKaihouPop() {
  MainScene::pollPopup(spoKaihouPop, [this](int code) {
    if (code != SpoKaihouPop::BUTTON_OK) return;
    scene_.popups().closePopup(spoKaihouPop, "se_button", spoKaihouPop->pop);
  });
}

// ---- The input gates -----------------------------------------------------------------------------

void Tutorials::gate(bool pieces, Hud set, bool flag) {
  // The pieces are switched only on request. The merge tutorial leaves them alone, since the
  // player has to drag one.
  if (pieces) {
    for (int y = 1; y <= MAP_Y_MAX; ++y) {
      for (int x = 1; x <= MAP_X_MAX; ++x) {
        // A piece takes the touch on its box alone: only its own switch changes.
        if (scene_.board().kinoko[y][x]) scene_.board().kinoko[y][x]->mouseEnabled = flag;
      }
    }
  }
  struct Control {
    ClipPtr clip;
    bool header;
    bool sprayer;
  };
  // Built anew on each call, because the buttons are looked up in the header and footer as they
  // are now. A button that is not there gives an empty clip and is passed over below.
  const Control controls[] = {
      {childClip(scene_.header, "menuButton"), true, false},
      {childClip(scene_.header, "jisyaButton"), true, false},
      {childClip(scene_.header, "helpButton"), true, false},
      {scene_.feverButton, false, false},
      {scene_.feverDougaButton, false, false},
      {scene_.zukanButton, false, false},
      {scene_.kinokoSyutsugenButton, false, false},
      {childClip(scene_.footer, "kirifukiButton"), false, true},
      {childClip(scene_.footer, "mokuhyouButton"), false, false},
      {childClip(scene_.footer, "orderButton"), false, false},
      {childClip(scene_.footer, "rankHyoujiButton"), false, false},
      {scene_.spoButton, false, false},
  };
  for (const Control& c : controls) {
    if (!c.clip) continue;
    // A control outside the chosen set is not touched at all, so it keeps its state when the gate
    // shuts and when it opens.
    if (set == Hud::AllButSprayer && c.sprayer) continue;
    if (set == Hud::HeaderThree && !c.header) continue;
    bool on = flag;
    // A fever wait keeps the fever button deaf; the dropper takes taps only when ready.
    if (on && c.clip == scene_.feverButton) on = scene_.fever().feverInterval <= 0;
    // Readiness is asked only when switching on, so opening the gate cannot wake a control that
    // must stay deaf for its own reasons. An empty spoButton never gets this far, as c.clip is not
    // empty here.
    if (on && c.clip == scene_.spoButton) on = scene_.spoButton->currentFrame() == 1;
    Tutility::toEnabled(c.clip, on);
  }
}

void Tutorials::tutorialMergeMouseEnabled(bool flag) { gate(false, Hud::All, flag); }
// Shuts the pieces too, so during the sprayer tutorial the player can spray but not merge, and the
// board fills up.
void Tutorials::tutorialKirifukiMouseEnabled(bool flag) { gate(true, Hud::AllButSprayer, flag); }
// The spawn window is in use during this tutorial, so only the header's three buttons are
// switched.
void Tutorials::tutorialKaihouMouseEnabled(bool flag) { gate(false, Hud::HeaderThree, flag); }
void Tutorials::tutorialTaniMouseEnabled(bool flag) { gate(true, Hud::All, flag); }
void Tutorials::tutorialGomiMouseEnabled(bool flag) { gate(true, Hud::All, flag); }

}  // namespace mellowcap
