#pragma once
#include <memory>

#include "game/clips/StageClip.h"

namespace platform {
class TextField;
}

namespace mellowcap {

class JissekiPicture;

// The toast that tells of a reached achievement: rests at frame 2; played from 3 it slides in
// and stays on its last scripted frame, 127. Its panel `mc` holds the icon clip `jissekiMC`
// (the icon flipbook holder `jissekiPicture`, a badge `bikkuri` and a number text
// `jissekiNoText`) and the name text `jissekiNameText`.
class JissekiOshirase : public StageClip {
 public:
  static constexpr const char* kSymbol = "JissekiOshirase";
  JissekiOshirase();

  std::shared_ptr<platform::Clip> mc;
  std::shared_ptr<platform::Clip> jissekiMC;
  std::shared_ptr<JissekiPicture> jissekiPicture;
  std::shared_ptr<platform::TextField> jissekiNameText;

 protected:
  void bindChildren() override;
};

}  // namespace mellowcap
