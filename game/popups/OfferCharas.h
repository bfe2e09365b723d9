#pragma once
#include <memory>

namespace platform {
class Clip;
}  // namespace platform

namespace mellowcap {

class MainScene;

// The two mushroom characters of a video offer (`chara1` and `chara2` of its panel): the first
// two kinds in their "new" pose, the second hopping again and again.
class OfferCharas {
 public:
  OfferCharas() = delete;

  static void fill(const std::shared_ptr<platform::Clip>& pop, MainScene* mainScene);
  // The second character hops again whenever it is back at rest.
  static void hop(const std::shared_ptr<platform::Clip>& pop);
  static void release(const std::shared_ptr<platform::Clip>& pop);
};

}  // namespace mellowcap
