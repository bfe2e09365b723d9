#pragma once

namespace mellowcap {

// The occasion of an interstitial, handed to the interstitial start and end callbacks.
class InterAdType {
 public:
  static constexpr const char* HOUCHI = "Houchi";
  static constexpr const char* CHUDAN = "Chudan";
  static constexpr const char* SCENE_CHANGE = "SceneChange";
  static constexpr const char* ANY = "Any";
};

}  // namespace mellowcap
