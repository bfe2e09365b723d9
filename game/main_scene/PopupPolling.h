#pragma once
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The popups and performances over the scene (each field null while closed) and their polls,
// once a frame in their fixed order.
class PopupPolling : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void popupPollingPhase();
  // The polls of the new-kind show and the last-kind notice (popup order 4 and 5).
  void pollNewKinokoEnsyutsu();
  void pollKinoko200Pop();
  // The poll of the fever result (popup order 7): its OK pays the fever bonus and closes it.
  void pollFeverResult();
  // The encyclopedia's list and detail page (popup order 8 and 9).
  void pollZukanPop();
  void pollZukanSyousaiPop();
  // The share composer (popup order 16): its send buttons hand the message and the picture to
  // the share sheet, its close button closes it.
  void pollSharePop();
  // A share button of a popup or performance: the composer opens just below the marker (the
  // performance marker over a performance, else the popup marker) and composes from whatever
  // is open on the scene; the screen that offered the share stays open beneath it.
  void shareStep(const std::shared_ptr<platform::Clip>& marker);
  // The book button: the list opens at page 1 (one list at a time).
  void openZukanPop();
  void newKinokoPhase();

  int newKinokoEvent = 0;          // the show of a new best kind
  std::shared_ptr<JissekiOshirase> jissekiOshirase;
  std::shared_ptr<NewKinokoEnsyutsu> newKinokoEnsyutsu;
  std::shared_ptr<Kinoko200Pop> kinoko200Pop;
  std::shared_ptr<FeverResult> feverResult;
  std::shared_ptr<FeverNokoriMC> feverNokoriMC;
  std::shared_ptr<FeverNokoriFive> feverNokoriFive;
  std::shared_ptr<Kiri> kiri;
  std::shared_ptr<WindowKey> windowKey;
  std::shared_ptr<Spo0> spo0Temp;
  std::shared_ptr<ZukanPop> zukanPop;
  std::shared_ptr<ZukanSyousaiPop> zukanSyousaiPop;
  std::shared_ptr<SharePop> sharePop;
};

}  // namespace mellowcap
