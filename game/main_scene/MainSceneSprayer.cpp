// The sprayer: one use spends a charge and grows a mushroom, an emptied sprayer refills in 15
// minutes of play; the sprayer's and the snail's speech bubbles; the stuck-board test and the
// touch judgement of the board pieces.
#include <array>

#include "app/Main.h"
#include "app/Pro.h"
#include "app/Sutility.h"
#include "app/Tutility.h"
#include "game/clips/DummyMC.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Kinoko.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

// The water mask has to be moved by hand together with the button: the rest height goes with frame
// 1, the pressed height with frame 2.
constexpr double MASK_Y_REST = 57.7;
constexpr double MASK_Y_PRESSED = 61.9;

// A null parent or an absent child is skipped, so callers can pass the result of a lookup without
// testing it.
void setText(const MainSceneState::ClipPtr& parent, const char* name, const std::string& text) {
  if (!parent) return;
  if (auto field = parent->getChild<platform::TextField>(name)) field->setText(text);
}

void setVisible(const MainSceneState::ClipPtr& parent, const char* name, bool on) {
  if (!parent) return;
  if (auto child = parent->getChildByName(name)) child->visible = on;
}

// The water level and the two numbers of the sprayer; the level is returned for its offset.
std::shared_ptr<platform::DisplayObject> showGauge(const MainSceneState::ClipPtr& footer, int charges, int capacity) {
  auto button = footer ? footer->getChild<platform::Clip>("kirifukiButton") : nullptr;
  auto mask = button ? button->getChildByName("kirifukiMask") : nullptr;
  // The cast keeps the fraction: 3 charges of 10 give a scale of 0.3, where integer division would
  // give 0. A capacity of 0 shows an empty gauge instead of dividing by it.
  if (mask) mask->scaleY = capacity > 0 ? static_cast<double>(charges) / capacity : 0;
  setText(footer, "kirifukiText", std::to_string(charges));
  setText(footer, "kirifukiMaxText", std::to_string(capacity));
  return mask;
}

// A bubble at rest (frame 2, hidden) pops up; one that stands shown is left alone.
void popUp(const MainSceneState::ClipPtr& bubble, bool asked) {
  if (!bubble) return;
  // asked replays the opening of a bubble that is already shown; callers set it when the bubble's
  // content has changed.
  if (bubble->currentFrame() == 2 || asked) {
    bubble->visible = true;
    bubble->gotoAndPlay(3);
  }
}

}  // namespace

// ---- Phases 5 and 8: the sprayer button -----------------------------------------------------

void MainScene::kirifukiPressPhase() {
  // Frame 3 is the emptied look, so a press during the refill is ignored. The latch is cleared
  // below whether or not the use went through, so a refused press is not carried into a later
  // frame.
  if (onKirifukiButtonDownFlg == 1) {
    auto button = childClip(footer, "kirifukiButton");
    int x = 0, y = 0;
    // A use needs a tile the spawn can take, not just an empty one a merge flies over.
    if (button && button->currentFrame() < 3 && firstFreeTile(x, y)) {
      kirifukiButtonDownFlg = 1;
      kirifukiStart();
    }
  }
  onKirifukiButtonDownFlg = 0;
}

void MainScene::kirifukiReleasePhase() {
  // Both a release and leaving the scene end the press. A button on frame 3 keeps its look, since
  // the refill is what brings it back to frame 1.
  if (onKirifukiButtonUpFlg == 1 || onKirifukiButtonUpFlg == 2) {
    kirifukiButtonDownFlg = 0;
    auto button = childClip(footer, "kirifukiButton");
    if (button && button->currentFrame() != 3) {
      button->gotoAndStop(1);
      if (auto mask = button->getChildByName("kirifukiMask")) mask->y = MASK_Y_REST;
    }
  }
  onKirifukiButtonUpFlg = 0;
}

// ---- One use ------------------------------------------------------------------------------------

bool MainScene::kirifukiUseAllowed() const {
  // Refuses a use while another event, performance or popup has the scene. Running merges are not
  // among the reasons, because the free-tile test at the end already leaves out tiles that a merge
  // holds.
  if (houchiBonusPop) return false;
  if (bookRankUpEvent != 0 || bookRankUpEnsyutsu) return false;
  if (newKinokoEvent != 0 || newKinokoEnsyutsu) return false;
  if (feverEvent != 0) return false;
  if (gomiCancelEvent != 0) return false;
  if (orderHousyuuKinokoEvent != 0 || orderHousyuuPop) return false;
  if (kinoko200Pop) return false;
  // The opening and merge tutorials must be finished; the two below block just while they are
  // actually running.
  if ((tutorialEvent & TUTORIAL_OPENING) == 0 || (tutorialEvent & TUTORIAL_MERGE) == 0) return false;
  if ((tutorialEvent & TUTORIAL_TANI) == 0 && tutorialTani > 0) return false;
  if ((tutorialEvent & TUTORIAL_GOMI) == 0 && tutorialGomi > 0) return false;
  if (main && main->pro && main->pro->getPlayOpening() != 0) return false;
  int x = 0, y = 0;
  return kirifuki > 0 && firstFreeTile(x, y);
}

// The charge is spent before the gauge is drawn, and the mushroom grows last through the ordinary
// spawn. As a use is refused during a fever event, one charge grows at most one mushroom.
void MainScene::kirifukiStart() {
  if (!kirifukiUseAllowed()) return;
  // The mist restarts just from its rest frame; a use made while it still plays counts, but
  // without a new sound or animation.
  if (kiriMC && kiriMC->currentFrame() == 2) {
    playSE("se_kirifuki");
    kiriMC->gotoAndPlay(3);
  }
  --kirifuki;
  auto button = childClip(footer, "kirifukiButton");
  auto mask = showGauge(footer, kirifuki, kirifukiMax);
  if (button) button->gotoAndStop(2);
  if (mask) mask->y = MASK_Y_PRESSED;
  // The last charge starts the refill. The flag and both times must be set before the two update
  // calls, which read them for the countdown text and the bubble, and frame 3 replaces the pressed
  // look set above.
  if (kirifuki <= 0) {
    playSE("se_kirifukiEmpty");
    kirifukiKaifukuFlg = 1;
    kirifukiKaifukuTimeMax = KIRIFUKI_KAIFUKU_MOKUHYOU_TIME;
    kirifukiKaifukuTime = 0;
    if (button) button->gotoAndStop(3);
    kirifukiKaifukuTimeUpdate();
    kirifukiFukidashiUpdate();
  }
  kinokoSyutsugen();
  kirifukiUseJisseki = std::min(kirifukiUseJisseki + 1, JISSEKI_PARAM_MAX);
  for (int n : JISSEKI_NO_KIRIFUKI_USE) jissekiUpdate(n, kirifukiUseJisseki);
}

// ---- Refill display ------------------------------------------------------------------------------

void MainScene::kirifukiKaifukuTimeUpdate() {
  // The refill time counts up, so the text shows the target minus the time gone, and it is hidden
  // once nothing is left.
  auto button = childClip(footer, "kirifukiButton");
  if (!button) return;
  const int left = kirifukiKaifukuTimeMax - kirifukiKaifukuTime;
  setVisible(button, "kirifukiKaifukuTimeText", left > 0);
  if (left > 0) setText(button, "kirifukiKaifukuTimeText", Sutility::secHenkan(left));
}

void MainScene::kirifukiKaifukuKanryou() {
  // Before the target is reached this just refreshes the countdown. At the target it refills to
  // capacity and puts button and mask back together. kirifukiKaifukuFlg is not changed here, so
  // the bubble update at the end follows the value it has at the call.
  if (kirifukiKaifukuTime >= kirifukiKaifukuTimeMax) {
    kirifuki = kirifukiMax;
    auto button = childClip(footer, "kirifukiButton");
    auto mask = showGauge(footer, kirifuki, kirifukiMax);
    if (button) button->gotoAndStop(1);
    if (mask) mask->y = MASK_Y_REST;
    setVisible(button, "kirifukiKaifukuTimeText", false);
  } else {
    kirifukiKaifukuTimeUpdate();
  }
  kirifukiFukidashiUpdate();
}

// ---- Bubbles -------------------------------------------------------------------------------------

void MainScene::kirifukiFukidashiUpdate() {
  // The refill comes first: the bubble shows frame 3 with the ticket count when there are tickets,
  // otherwise frame 2. Without a refill it appears on frame 1 just for a full board outside a
  // fever, and goes to rest in other cases.
  auto bubble = childClip(footer, "kirifukiFukidashi");
  if (!bubble) return;
  auto inner = childClip(bubble, "fukidashi");
  if (kirifukiKaifukuFlg > 0) {
    popUp(bubble, false);
    const bool tickets = kirifukiTicket > 0;
    if (inner) inner->gotoAndStop(tickets ? 3 : 2);
    if (tickets) setText(inner, "kirifukiTicketText", std::to_string(kirifukiTicket));
    setVisible(inner, "kirifukiTicketText", tickets);
    setVisible(inner, "kirifukiTicketXText", tickets);
    return;
  }
  if (feverEvent == 0 && getMapAki() == 0) {
    popUp(bubble, false);
  } else {
    bubble->gotoAndStop(2);
  }
  if (inner) inner->gotoAndStop(1);
  setVisible(inner, "kirifukiTicketText", false);
  setVisible(inner, "kirifukiTicketXText", false);
}

// Chooses between the counting face (frame 1) and the full face (frame 2, the one that can be
// tapped), and replays the opening when one changes to the other. A stuck board leaves the face
// alone, since frame 3 belongs to gomiFukidashiUpdateMergeFuka.
void MainScene::gomiFukidashiUpdate(bool shown) {
  if (!gomiFukidashi) return;
  auto inner = childClip(gomiFukidashi, "fukidashi");
  bool asked = false;
  if (kinokoMergeFukaKensyutsu() == 0 && inner) {
    if (ticketGomiNum >= TICKET_GOMI_MAX) {
      asked = inner->currentFrame() == 1;
      inner->gotoAndStop(2);
      setVisible(inner, "ticketGomiNumText", false);
      setVisible(inner, "ticketGomiMaxText", false);
      Tutility::toEnabled(gomiFukidashi, true);
    } else {
      asked = inner->currentFrame() == 2;
      inner->gotoAndStop(1);
      setText(inner, "ticketGomiNumText", std::to_string(ticketGomiNum));
      setText(inner, "ticketGomiMaxText", " / " + std::to_string(TICKET_GOMI_MAX));
      setVisible(inner, "ticketGomiNumText", true);
      setVisible(inner, "ticketGomiMaxText", true);
      Tutility::toEnabled(gomiFukidashi, false);
    }
  }
  popUp(gomiFukidashi, asked);
  // With shown false the counting face goes back to rest, while the other faces stay up.
  if (!shown && inner && inner->currentFrame() == 1) gomiFukidashi->gotoAndStop(2);
  gomiFukidashiKeikaFrame = 0;
}

// Takes the bubble over with frame 3 while the board is stuck. Once it is not, the bubble is put
// to rest just if that face is still on, so a counting or full face is not disturbed.
void MainScene::gomiFukidashiUpdateMergeFuka() {
  if (!gomiFukidashi) return;
  auto inner = childClip(gomiFukidashi, "fukidashi");
  if (kinokoMergeFukaKensyutsu() == 1) {
    bool asked = false;
    if (inner) {
      asked = inner->currentFrame() != 3;
      inner->gotoAndStop(3);
    }
    setVisible(inner, "ticketGomiNumText", false);
    setVisible(inner, "ticketGomiMaxText", false);
    Tutility::toEnabled(gomiFukidashi, false);
    popUp(gomiFukidashi, asked);
  } else if (inner && inner->currentFrame() == 3) {
    gomiFukidashi->gotoAndStop(2);
  }
}

// ---- Stuck board and touch judgement -----------------------------------------------------------

int MainScene::kinokoMergeFukaKensyutsu() const {
  // Returns 1 when no open tile is empty and no rank occurs three times. Position does not matter:
  // three equal pieces far apart already give 0. An empty tile, or one without a piece, ends the
  // scan at once with 0.
  std::array<int, KINOKO_MAX + 1> count{};
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (map[y][x] == 0) continue;
      const int rank = kinoko[y][x] ? kinoko[y][x]->rank : 0;
      if (rank <= 0) return 0;
      if (rank <= KINOKO_MAX) ++count[rank];
    }
  }
  for (int r = 1; r <= KINOKO_MAX; ++r) {
    if (count[r] >= 3) return 0;
  }
  return 1;
}

void MainScene::changeHantei() {
  // The option moves the touch box 20 up from its normal offset. Run this again whenever the
  // option or the pieces' boxes change, as the offset is written into each box.
  const double boxY = hanteiCellKinoko > 0 ? -15 : 5;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const auto& piece = kinoko[y][x];
      if (!piece || !piece->dummyMC) continue;
      piece->dummyMC->x = 0;
      piece->dummyMC->y = boxY;
    }
  }
}

}  // namespace mellowcap
