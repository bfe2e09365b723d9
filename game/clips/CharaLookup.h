#pragma once
#include <memory>

namespace platform {
class Clip;
}

namespace mellowcap {

// Makes character and customer clips by number for the main scene and the title scene. The
// number is checked against a fixed table of class names; a number outside it, or a name the
// library cannot build, gives null and raises nothing.
class CharaLookup {
 public:
  // A new character clip of rank 1 to 200 ("Chara" and the rank).
  static std::shared_ptr<platform::Clip> setCharaMC(int charaRank);
  // A new customer clip of customer 1 to 5 ("OrderChara" and the number).
  static std::shared_ptr<platform::Clip> setOrderCharaMC(int orderCharaNo);
};

}  // namespace mellowcap
