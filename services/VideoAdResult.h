#pragma once

namespace mellowcap {

// The one result of a video ad, handed to the requester's callback.
class VideoAdResult {
 public:
  // A rewarded video whose reward was earned, or an interstitial video shown and closed.
  static constexpr const char* FINISHED = "finished";
  // A rewarded video closed before its reward was earned.
  static constexpr const char* CANCELED = "canceled";
  // Not played or not shown.
  static constexpr const char* FAILED = "failed";
  // Treated like "failed"; the driver never gives it.
  static constexpr const char* TIMEOUT = "timeout";
};

}  // namespace mellowcap
