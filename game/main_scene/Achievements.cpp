/*
 * Turns play counters into reached achievements. Both a single raised counter and the sweep over
 * the whole table end in the same check, which compares a value with its target and acts only
 * while the flag is still 0. The flag is therefore what keeps an announcement from repeating.
 * Passing the check also drives the footer badge, the toast and an open goals list, which belong
 * to other parts of the scene.
 */
#include "game/main_scene/Achievements.h"

#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Tables.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/JissekiOshirase.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/JissekiPicture.h"
#include "game/popups/JissekiPop.h"
#include "platform/display/TextField.h"

namespace mellowcap {

// Several numbers share a counter and differ in their target: 1, 2 and 25 all read playTime.
int Achievements::jissekiValue(int jissekiNo) const {
  switch (jissekiNo) {
    case 1: case 2: case 25: return playTime;
    case 3: case 26: return gomiUseJisseki;
    case 4: case 27: return gomiCancelJisseki;
    case 5: case 6: case 28: return kinokoMergeJisseki;
    case 7: case 8: case 29: return orderTasseiJisseki;
    case 9: case 10: case 30: return suitekiKaisyuuJisseki;
    case 11: case 12: case 31: return kirifukiUseJisseki;
    case 13: case 14: case 32: return kinokoHasseiJisseki;
    case 15: case 16: case 33: return feverNumJisseki;
    case 17: case 34: return kinokoCharaTapJisseki;
    case 18: return comboNumJisseki;
    case 19: return comboMaxJisseki;
    case 20: return houchiJisseki;
    case 21: return cellFullJisseki;
    case 22: return orderCharaFriendPointJisseki;
    case 23: return kinokoKaihouJisseki;
    case 24: case 36: return dougaJisseki;
    case 35: return kinokoKaihouJisseki2;
    default: return 0;
  }
}

void Achievements::jissekiUpdate(int jissekiNo, int value) {
  // Only the slots of the table; a number outside it is ignored rather than read past the end.
  if (jissekiNo < 1 || jissekiNo > JISSEKI_MAX || jissekiNo >= static_cast<int>(jissekiFlg.size())) return;
  // Reached (1) and seen (2) both stop here, so a counter that keeps growing announces nothing
  // twice.
  if (jissekiFlg[jissekiNo] != 0) return;
  Tables* t = scene_.tables();
  if (!t) return;
  const int target = MyUtil::toInt(t->getJissekiData(jissekiNo, 3));
  if (value < target) return;

  scene_.playSE("se_jissekiGet");
  jissekiFlg[jissekiNo] = 1;
  scene_.hud().bikkuriVisible(childClip(scene_.footer, "mokuhyouButton.bikkuri"), true);

  // One toast clip is reused. When a single sweep reaches several achievements, each rewrites the
  // toast and restarts it at frame 3, so the last number stays on show.
  if (!scene_.popups().jissekiOshirase) scene_.popups().jissekiOshirase = StageClip::create<JissekiOshirase>();
  scene_.insertBelow(scene_.layerComboDummy, scene_.popups().jissekiOshirase);
  scene_.popups().jissekiOshirase->visible = true;
  scene_.popups().jissekiOshirase->x = 112;
  scene_.popups().jissekiOshirase->y = 821 + scene_.saShita;
  scene_.popups().jissekiOshirase->gotoAndPlay(3);
  if (auto& picture = scene_.popups().jissekiOshirase->jissekiPicture) {
    picture->change();
    if (picture->picture) picture->picture->gotoFrame(jissekiNo);
  }
  if (scene_.popups().jissekiOshirase->jissekiMC) {
    scene_.hud().bikkuriVisible(scene_.popups().jissekiOshirase->jissekiMC->getChild<platform::Clip>("bikkuri"), false);
    if (auto number = scene_.popups().jissekiOshirase->jissekiMC->getChildByName("jissekiNoText")) number->visible = false;
  }
  if (scene_.popups().jissekiOshirase->jissekiNameText) scene_.popups().jissekiOshirase->jissekiNameText->setText(t->getJissekiData(jissekiNo, 1));

  // An open goals list shows the new one at once.
  if (scene_.popups().jissekiPop) scene_.popups().jissekiPop->jissekiMCUpdate();
}

void Achievements::countVideoReward() { raise(dougaJisseki, JISSEKI_NO_DOUGA); }

void Achievements::jissekiUpdateAll() {
  for (int n = 1; n <= JISSEKI_NUM; ++n) jissekiUpdate(n, jissekiValue(n));
}

bool Achievements::hasUnseenJisseki() const {
  // The second bound covers a flag list shorter than the table, since the list is saved data.
  for (int n = 1; n <= JISSEKI_MAX && n < static_cast<int>(jissekiFlg.size()); ++n) {
    if (jissekiFlg[n] == 1) return true;
  }
  return false;
}

}  // namespace mellowcap
