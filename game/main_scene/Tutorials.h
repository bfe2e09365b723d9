#pragma once
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

class OpeningChara;
class OpeningFukidashi;
class OpeningButton;
class Opening2Pop;
class TutorialPop;
class OrderKaihouPop;
class SpoKaihouPop;
class TutorialHaikei1;
class Yubi1;
class Yubi2;
class Moji;

// The opening story, its replay from the menu and the nine tutorials that teach the game, with
// the input gates that keep the other controls quiet while a tutorial waits for the player, and
// the tutorial messages and feature notices they open.
//
// A new game begins with the opening: a lone mushroom on the empty table speaks five lines,
// then the scene is built anew and the merge and sprayer tutorials follow, holding the game until
// done. The later tutorials form a chain: each starts when the game reaches its moment and
// nothing else is going on, one at a time. Every tutorial is finished once for good and recorded
// as one bit of `tutorialEvent`; the steps are not saved, so a tutorial cut off by leaving the
// scene starts again from its first step.
class Tutorials : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // The tutorial phase of the loop: the opening (or its replay), else the merge tutorial, else
  // the sprayer tutorial, else one step of each unfinished tutorial of the chain.
  void tutorialPhase();

  // Whether the tutorials stop game time: the opening, merge or sprayer tutorial not yet done,
  // the units or snail tutorial mid-way, or the opening being replayed.
  bool holdsGameTime() const;
  // Whether the units or the snail tutorial is mid-way (no spraying then).
  bool unitsOrSnailMidway() const;
  // Whether a tutorial message or a feature notice of the chain (fever, orders, dropper) is open.
  bool noticeOpen() const;
  // The spawn window's close: the unlock tutorial's message and dimming laid over it close with
  // it, and the tutorial waits for the window's next opening.
  void closeKaihouMessage();

  // The menu's replay of the opening: its button's sound, the replay flag, the pause stamps and
  // a new main scene, which plays the opening again with its skip button.
  void replayOpening();

  // The polls of the popup order: the tutorial message (14), the orders notice (26), the
  // dropper notice (31), the opening's three figures (37 to 39) and the chapter-two notice (40).
  void pollTutorialPop();
  void pollOrderKaihouPop();
  void pollSpoKaihouPop();
  void pollOpeningFigures();
  void pollOpening2Pop();
  // The arrival step's chapter-two notice: once per save, from 99 unlocked levels on, never
  // over the idle bonus or the spawn window. The caller runs it only while game time runs and
  // the loading cover has gone.
  void offerOpening2Pop();

  // The input gates: true lets the tutorial's set of controls take taps again, false silences
  // them. The opening hides its controls instead, and the fever, orders, dropper and
  // touch-judgement tutorials leave every control as it was, so they have no gate.
  //   merge: the twelve HUD buttons; sprayer: the pieces, then every HUD button but the
  //   sprayer; unlock: the menu, in-house-ad and help buttons; units and snail: the pieces,
  //   then all twelve.
  // Switched on, the fever button stays deaf during a fever wait and the dropper button unless
  // it shows its ready frame.
  void tutorialMergeMouseEnabled(bool flag);
  void tutorialKirifukiMouseEnabled(bool flag);
  void tutorialKaihouMouseEnabled(bool flag);
  void tutorialTaniMouseEnabled(bool flag);
  void tutorialGomiMouseEnabled(bool flag);

  // The scene's release: every clip and popup of the room through its own release.
  void releaseAll();

  // Saved: the finished tutorials, one bit each (TUTORIAL_OPENING to TUTORIAL_HANTEI), and
  // whether the chapter-two notice has been shown (0 or 1).
  int tutorialEvent = 0;
  int opening2Flg = 0;

  // The opening (0 to 15) and the cry counter of its waiting steps.
  int tutorialOpening = 0;
  int tutorialOpeningKeikaFrame = 0;
  // The step of each tutorial.
  int tutorialMerge = 0;
  int tutorialKirifuki = 0;
  int tutorialKaihou = 0;
  int tutorialTani = 0;
  int tutorialFever = 0;
  int tutorialOrder = 0;
  int tutorialSpo = 0;
  int tutorialGomi = 0;
  int tutorialHantei = 0;
  int tutorialMergeKeikaFrame = 0;

  std::shared_ptr<OpeningChara> openingChara;
  // The speech bubble of the opening; the second ending's dialogue keeps its own bubble here too.
  std::shared_ptr<OpeningFukidashi> openingFukidashi;
  std::shared_ptr<OpeningButton> openingButton;
  std::shared_ptr<TutorialPop> tutorialPop;
  std::shared_ptr<TutorialHaikei1> tutorialHaikei1;
  std::shared_ptr<Yubi1> yubi1;
  std::shared_ptr<Yubi2> yubi2;
  std::shared_ptr<Moji> moji;
  std::shared_ptr<OrderKaihouPop> orderKaihouPop;
  std::shared_ptr<SpoKaihouPop> spoKaihouPop;
  std::shared_ptr<Opening2Pop> opening2Pop;
  Flight yubiFlight;

  // The message pages of the tutorial popup.
  static constexpr int PAGE_MERGE_DRAG = 1;
  static constexpr int PAGE_KIRIFUKI_FIRST = 2;
  static constexpr int PAGE_KAIHOU = 3;
  static constexpr int PAGE_TANI = 4;
  static constexpr int PAGE_GOMI = 5;
  static constexpr int PAGE_MERGE_FIRST = 6;
  static constexpr int PAGE_KIRIFUKI_SECOND = 7;
  static constexpr int PAGE_KIRIFUKI_THIRD = 8;
  static constexpr int PAGE_HANTEI = 9;

 private:
  // The opening's steps, one a frame.
  void openingStep();
  void openingStart();
  void openingLine(int row);
  void openingCry();
  bool typingDone() const;
  void showTapMark();

  void mergeStep();
  void placeMergePiece();
  void startYubiFlight();
  void kirifukiStep();
  // The unlock tutorial: started by the spawn window opened with the next rank affordable, its
  // message over the dimmed window once it is fully open, finished by the first unlock.
  void kaihouStep(bool startable);
  // Whether the spawn window stands open (not yet closing).
  bool spawnWindowOpen() const;

  // Which of the twelve HUD buttons a gate switches.
  enum class Hud { All, AllButSprayer, HeaderThree };
  void gate(bool pieces, Hud set, bool flag);

  // The chain and its common gate.
  bool tutorialStartFlg() const;
  // The snail tutorial's moment: a full board, nothing carried, and no three of a rank on it
  // unless the best rank is 6 or more.
  bool gomiReady() const;
  // Whether every one of units, fever, orders, dropper, snail and touch judgement but `self`
  // is finished or at its step 0.
  bool othersIdle(const int* self) const;
  void messageTutorialStep(int& step, int bit, bool trigger, int page, double y, void (Tutorials::*gate)(bool));
  template <class T>
  void noticeTutorialStep(int& step, int bit, bool trigger, std::shared_ptr<T>& notice, const char* name);

  // Opens the tutorial message at `page` and height `y`, its OK shown or hidden (or as drawn).
  enum class Ok { Hidden, Shown, AsDrawn };
  void openTutorialPop(int page, double y, Ok ok);
  // The message's closing run, when one is open.
  void closeTutorialPop();

  bool coverGone() const;
  bool done(int bit) const;
  void finish(int bit);
};

}  // namespace mellowcap
