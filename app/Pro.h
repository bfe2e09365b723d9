#pragma once

namespace mellowcap {

class Main;

// Carrier of the visible area's offsets and of the flags handed between scenes. The flags start
// at 0 at every launch and are never stored.
class Pro {
 public:
  explicit Pro(Main* main);

  // Vertical offset of the visible area in stage units: (stage height - visible height) / 2,
  // truncated, and never below the offset of the largest visible height.
  int getStdY() const;
  // The same across, never below -120.
  int getStdX() const;

  void setDougaInterFlg(int v) { dougaInterFlg = v; }
  int getDougaInterFlg() const { return dougaInterFlg; }
  void setTitleSceneToMainScene(int v) { titleSceneToMainScene = v; }
  int getTitleSceneToMainScene() const { return titleSceneToMainScene; }
  void setChudanOK_money(int v) { chudanOK_money = v; }
  int getChudanOK_money() const { return chudanOK_money; }
  void setChudanOK_other(int v) { chudanOK_other = v; }
  int getChudanOK_other() const { return chudanOK_other; }
  void setPlayOpening(int v) { playOpening = v; }
  int getPlayOpening() const { return playOpening; }

 private:
  Main* main_;
  int dougaInterFlg = 0;
  int titleSceneToMainScene = 0;
  int chudanOK_money = 0;
  int chudanOK_other = 0;
  int playOpening = 0;
};

}  // namespace mellowcap
