#pragma once
#include <memory>
#include <string>

#include "platform/events/OneShotTimer.h"
#include "services/BaseClass.h"

namespace mellowcap {

// The base of a service that checks a status address before it starts its SDK: the check's
// address, its answer and its time-out and retry. The game's attribution service checks
// nothing: its `serverCheckStart` goes straight to `setUp`.
class AnalyticsBase : public BaseClass {
 public:
  static constexpr const char* SERVER_CHECK_NG = "0";
  static constexpr const char* SERVER_CHECK_OK = "1";

  explicit AnalyticsBase(std::string name, bool enableDebugLog = false);

  virtual void setIDFA(const std::string& id);
  virtual void sendEvent(const std::string& eventName);
  virtual void setUp();
  virtual void serverCheckStart();
  // The status address for the game: base, "?app_id=", the game's id and the OS; false when a
  // language is given that is not the system's.
  bool analyticsInit(const std::string& baseUrl, const std::string& language = "");
  // The check's reply, failure and time-out.
  void serverCheckReply(const std::string& reply);
  void serverCheckFailed();
  void onActivate() override;

  bool isSuspendingServerCheck = false;
  bool isCompletedSetup = false;
  bool hasIdfa = false;
  std::string idfa;
  std::string serverCheckResult;
  std::string checkUrl;

 protected:
  platform::OneShotTimer timeOutTimer{10000};
  // Repeats every 15 s while it runs.
  platform::OneShotTimer sendTimer{15000};
};

}  // namespace mellowcap
