// The button codes the scene's controls latched since the last frame: each control plays its
// sound and does its bookkeeping here.
#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/RankHyouji.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"

namespace mellowcap {

// Handles one latched code a call. The code is copied and zeroed before the switch, so a press
// acts once and a code latched again by a called method is kept for the next call. onButtonNo is
// not cleared; only the piece and lineup cases read it.
void MainScene::buttonPhase() {
  const int code = onButtonFlg;
  onButtonFlg = 0;
  switch (code) {
    case BUTTON_MENU:
      popups().openMenuPop();
      break;
    case BUTTON_FEVER_DOUGA:
      popups().openFeverDougaPop();
      break;
    case BUTTON_MOKUHYOU:
      popups().openJissekiPop();
      break;
    case BUTTON_HELP:
      popups().openHelpPop();
      break;
    case BUTTON_KINOKO_SYUTSUGEN:
      popups().openKinokoSyutsugenPop();
      break;
    case BUTTON_JISYA:
      playSE("se_button");
      // Under the developer switch the button opens the log of the saved state instead.
      if (GameServices::testFlag() && services && services->logSceneClass()) {
        services->scenes().toScene(services->logSceneClass());
      } else if (services) {
        services->ads()._start_jishaWall();
      }
      break;
    case BUTTON_KINOKO:
      // onButtonNo is a tile key here: 8 stands for row 2, column 3, since (2 - 1) × 5 + 3 = 8.
      carry().pickUpKinoko(onButtonNo);
      break;
    case BUTTON_CHARA: {
      const int i = onButtonNo;
      // The range test comes first, so a place such as 0 or 6 never reaches the arrays as an
      // index.
      if (i < 1 || i > PAGE_CHARA_MAX || fever().feverEvent == 5 || !lineup().chara[i]) break;
      const auto& bubble = lineup().charaFukidashi[i];
      // A figure away from frame 1 or with a use event pending ignores the tap: no sound, no new
      // hop and nothing counted.
      if (lineup().chara[i]->currentFrame() != 1 || lineup().kinokoUseEvent[i] != 0) break;
      // A missing bubble does not block the tap, but one that exists must stand at frame 2.
      if (bubble && bubble->currentFrame() != 2) break;
      playSE("se_chara");
      lineup().chara[i]->gotoAndPlay(Chara::HOP_FRAME);
      if (bubble) lineup().greetInBubble(bubble);
      // Raised after all the checks, so refused taps do not count toward achievements 17 and 34.
      achievements().raise(achievements().kinokoCharaTapJisseki, JISSEKI_NO_KINOKO_CHARA_TAP);
      break;
    }
    case BUTTON_ORDER:
      orders().orderButtonCode();
      break;
    case BUTTON_ZUKAN:
      book().zukanBikkuriVisibleFlg = 0;
      bikkuriVisible(childClip(zukanButton, "bikkuri"), false);
      popups().openZukanPop();
      break;
    // A wait of 0 or below counts as over, because countdowns may run down to INTERVAL_MIN.
    case BUTTON_FEVER:
      // A fever already on its way is not started again.
      if (fever().feverInterval > 0 || fever().feverEvent != 0) break;
      playSE("se_button");
      fever().feverStart();
      break;
    case BUTTON_KINOKO_SYUTSUGEN_RANK_MAX:
      playSE("se_button");
      board().changeSyutsugenKinoko(board().pageNoMax);
      if (kinokoSyutsugenRankMaxButton) {
        kinokoSyutsugenRankMaxButton->gotoAndPlay(15);
        Tutility::toEnabled(kinokoSyutsugenRankMaxButton, false);
      }
      break;
    case BUTTON_ORDER_CHARA:
      orders().visitorTap();
      break;
    case BUTTON_GOMI_CANCEL:
      // Only an idle cancel starts; pressing again while one runs leaves its state alone.
      if (snail().gomiCancelEvent == 0) snail().gomiCancelEvent = 1;
      break;
    case BUTTON_RANK_HYOUJI: {
      playSE("se_button");
      auto button = childClip(footer, "rankHyoujiButton");
      // Switching off changes only the flag and the button's frame. Switching on also prepares the
      // label of each piece.
      if (hud().rankHyoujiFlg == 1) {
        hud().rankHyoujiFlg = 0;
        if (button) button->gotoAndStop(2);
      } else {
        hud().rankHyoujiFlg = 1;
        if (button) button->gotoAndStop(1);
        auto fadeIn = [](const std::shared_ptr<Kinoko>& piece) {
          if (!piece || !piece->rankHyouji()) return;
          piece->rankHyouji()->visible = true;
          // Visible but fully transparent, so a label starts its fade from nothing instead of
          // popping in.
          piece->rankHyouji()->alpha = 0;
        };
        for (int y = 1; y <= MAP_Y_MAX; ++y) {
          for (int x = 1; x <= MAP_X_MAX; ++x) fadeIn(board().kinoko[y][x]);
        }
        // The carry's own piece is held outside the board grid, so the loop above does not reach
        // it.
        fadeIn(carry().kinokoTemp);
      }
      break;
    }
    case BUTTON_OPENING_SKIP:
      playSE("se_button");
      if (services) services->flags().setPlayOpening(0);
      if (services->mainSceneClass()) services->scenes().toScene(services->mainSceneClass());
      break;
    case BUTTON_KIRIFUKI_FUKIDASHI: {
      auto button = childClip(footer, "kirifukiButton");
      // The popup opens only while the button stands at frame 3 and the fever is not in state 5;
      // without the button nothing happens.
      if (!button || button->currentFrame() != 3 || fever().feverEvent == 5) break;
      popups().openKirifukiKaifukuPop();
      sprayer().getRewardKirifuki = 0;
      break;
    }
    case BUTTON_GOMI_FUKIDASHI:
      if (!snail().snailShowsTicket()) break;
      playSE("se_button");
      snail().gomiStay();
      if (kinokoGomi1 && kinokoGomi1->rank > 0) {
        if (kinokoGomiOchiru) {
          // The rank doubles as the picture's frame number, so this must run before the rank is
          // zeroed below.
          if (kinokoGomiOchiru->kinokoSprite()) kinokoGomiOchiru->kinokoSprite()->gotoFrame(kinokoGomi1->rank);
          kinokoGomiOchiru->visible = true;
          kinokoGomiOchiru->gotoAndPlay(3);
          if (kinokoGomiOchiru->kinoko) kinokoGomiOchiru->kinoko->gotoAndPlay(2);
        }
        Tutility::_stopAllClips(kinokoGomi1);
        // Rank 0 marks the place as empty, so the falling copy is not started again for the same
        // piece.
        kinokoGomi1->rank = 0;
        kinokoGomi1->time = 0;
        kinokoGomi1->visible = false;
      }
      // 98 becomes 99 and 99 stays 99; the count in ticketGomiNum is spent either way.
      sprayer().kirifukiTicket = std::min(sprayer().kirifukiTicket + 1, KIRIFUKI_TICKET_MAX);
      snail().ticketGomiNum = 0;
      if (gomiCancelButton) gomiCancelButton->visible = false;
      snail().gomiEvent = 0;
      snail().gomiFukidashiUpdate(false);
      popups().openTicketGomiPop();
      break;
    case BUTTON_GOMI:
      if (isGameTimeRunning()) snail().gomiFukidashiUpdate(true);
      break;
    case BUTTON_SPO:
      dropper().onSpoButtonCode();
      break;
    default:
      // 4 to 9 are assigned to nothing.
      break;
  }
}

}  // namespace mellowcap
