/*
 * Carries one ad event as a bundle of strings that the constructor fills and const accessors read
 * back.
 */
#pragma once
#include <string>

namespace mellowcap {

// An event of the mediation extension: its type (the extension's status code) and the fields
// parsed from its text. Events neither bubble nor can be cancelled.
class MaxEvent {
 public:
  // type() returns a std::string, so comparing it with one of these constants by == compares the
  // characters. Comparing two of the constants with each other would compare addresses.
  static constexpr const char* DID_INITIALIZE_SDK = "didInitializeSdk";
  static constexpr const char* DID_LOAD = "didLoad";
  static constexpr const char* DID_FAIL_TO_LOAD = "didFailToLoad";
  static constexpr const char* DID_DISPLAY = "didDisplay";
  static constexpr const char* DID_CLICK = "didClick";
  static constexpr const char* DID_HIDE = "didHide";
  static constexpr const char* DID_FAIL_TO_DISPLAY = "didFailToDisplay";
  static constexpr const char* DID_START_REWARDED_VIDEO = "didStartRewardedVideo";
  static constexpr const char* DID_REWARD_USER = "didRewardUser";
  static constexpr const char* DID_COMPLETE_REWARDED_VIDEO = "didCompleteRewardedVideo";
  static constexpr const char* DID_AD_EXPANDED = "didAdExpanded";
  static constexpr const char* DID_AD_COLLAPSED = "didAdCollapsed";

  // The arguments are taken by value and moved into the fields, so a temporary costs no second
  // copy. The type is not checked against the constants above, and the error fields stay empty
  // when the caller leaves them out.
  MaxEvent(std::string type, std::string adUnitID, std::string adNetworkName, std::string placement,
           std::string creativeId, std::string errorCode = "", std::string errorMessage = "")
      : type_(std::move(type)),
        adUnitID_(std::move(adUnitID)),
        adNetworkName_(std::move(adNetworkName)),
        placement_(std::move(placement)),
        creativeId_(std::move(creativeId)),
        errorCode_(std::move(errorCode)),
        errorMessage_(std::move(errorMessage)) {}

  // The references returned here point into the event, so text needed after the event has gone
  // must be copied.
  const std::string& type() const { return type_; }
  const std::string& adUnitID() const { return adUnitID_; }
  const std::string& adNetworkName() const { return adNetworkName_; }
  const std::string& placement() const { return placement_; }
  const std::string& creativeId() const { return creativeId_; }
  const std::string& errorCode() const { return errorCode_; }
  const std::string& errorMessage() const { return errorMessage_; }
  bool bubbles() const { return false; }
  bool cancelable() const { return false; }

 private:
  std::string type_;
  std::string adUnitID_;
  std::string adNetworkName_;
  std::string placement_;
  std::string creativeId_;
  std::string errorCode_;
  std::string errorMessage_;
};

}  // namespace mellowcap
