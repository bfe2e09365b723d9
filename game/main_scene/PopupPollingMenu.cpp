// The menu's poll: its buttons' work, done by the scene once a frame.
#include "app/GameServices.h"
#include "app/SoundMaster.h"
#include "app/SysUtil.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/PopupPolling.h"
#include "game/popups/MenuPop.h"
#include "services/BaseClass.h"
#include "store/Value.h"

namespace mellowcap {

void PopupPolling::openMenuPop() {
  openPopup(menuPop, "se_button", scene_.layerPopDummy, [this](MenuPop& menu) { menu._start(&scene_); });
}

void PopupPolling::pollMenuPop() {
  MainScene::pollPopup(menuPop, [this](int code) {
    switch (code) {
      case MenuPop::BUTTON_SOUND: {
        // The click sounds before the switch: cut off when turning off, heard when turning on.
        scene_.playSE("se_button");
        const bool turnOff = BaseClass::getFromDB("soundNg", Value(0)).toInt() == 0;
        if (scene_.services) {
          SoundMaster& sound = scene_.services->sound();
          if (turnOff) {
            sound.volOffBGM();
            sound.volOffSE();
          } else {
            sound.volOnBGM();
            sound.volOnSE();
          }
        }
        BaseClass::setForDB("soundNg", Value(turnOff ? 1 : 0), true);
        menuPop->showSound(turnOff ? 1 : 0);
        break;
      }
      case MenuPop::BUTTON_REVIEW:
        scene_.playSE("se_button");
        SysUtil::openReview();
        break;
      case MenuPop::BUTTON_SHARE:
        shareStep(scene_.layerPopDummy);
        break;
      case MenuPop::BUTTON_FRIEND:
        scene_.playSE("se_button");
        SysUtil::openInstagramFriend();
        break;
      case MenuPop::BUTTON_ENDING1:
        // Over the menu, which stays open beneath.
        scene_.playSE("se_button");
        openEnding1();
        break;
      case MenuPop::BUTTON_ENDING2:
        scene_.playSE("se_button");
        openEnding2();
        break;
      case MenuPop::BUTTON_CLOSE:
        closePopup(menuPop, "se_closeButton", menuPop->pop);
        break;
      case MenuPop::BUTTON_OPENING:
        // The scene is left and built anew, and the new one plays the opening again.
        scene_.tutorials().replayOpening();
        break;
      case MenuPop::BUTTON_HANTEI_CELL:
      case MenuPop::BUTTON_HANTEI_KINOKO: {
        // The choice already made does nothing, not even a sound.
        const int choice = code == MenuPop::BUTTON_HANTEI_KINOKO ? 1 : 0;
        if ((scene_.hanteiCellKinoko > 0 ? 1 : 0) == choice) break;
        scene_.playSE("se_button");
        scene_.hanteiCellKinoko = choice;
        menuPop->showHantei(choice);
        scene_.sprayer().changeHantei();
        break;
      }
      default:
        break;
    }
  });
}

}  // namespace mellowcap
