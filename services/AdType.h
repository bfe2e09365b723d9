#pragma once

namespace mellowcap {

// The ad kinds; the driver marks which video kind plays with the last two.
class AdType {
 public:
  static constexpr const char* FOOTER = "footer";
  static constexpr const char* RECTANGLE = "mrec";
  static constexpr const char* INTER_AD = "inter_ad";
  static constexpr const char* INTERSTITIAL_VIDEO = "interstitial_video";
  static constexpr const char* REWORDED_VIDEO = "rewarded_video";
};

}  // namespace mellowcap
