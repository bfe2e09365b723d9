/*
 * Runs tracking authorisation, the advertising id and the consent dialog as one chain. The
 * constructor either holds the tracking request back for showOptInDialogs() or asks for the id at
 * once. The extension's answers arrive in onStatus(), where two waiting flags decide whether an
 * answer is still expected. An authorisation answer asks for the id and then opens the consent
 * dialog, which ends in onAgree() or onDisagree().
 */
#include "services/MyOptIn.h"

#include "platform/events/FrameLoop.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/shell/Runtime.h"
#include "services/AdManager.h"
#include "services/ConsentPop.h"
#include "services/OSInfo.h"
#include "services/ServiceHost.h"

namespace mellowcap {

namespace {
std::string textOf(const platform::ExtensionResult& r) {
  const auto* s = r.ok ? std::get_if<std::string>(&r.value) : nullptr;
  return s ? *s : "";
}
}  // namespace

MyOptIn::MyOptIn(IdfaCallback callback, bool enableDebugLog)
    : BaseClass("OptIn", enableDebugLog), IDFACompletionCallback(std::move(callback)) {
  logDebug(std::string("version ") + VERSION);
  context_ = platform::ExtensionContext::create(kExtensionId);
  std::string status = "notDetermined";
  if (context_) {
    // The listener captures this and is registered under it, so the destructor has to remove it.
    context_->addStatusListener(this, [this](const platform::ExtensionStatus& s) { onStatus(s); });
    const auto supported = context_->call("isSupported");
    isSupportedPlatform = supported.ok && std::get_if<bool>(&supported.value) && std::get<bool>(supported.value);
    // A failed query replaces the default with "", which is not "notDetermined", so the id is then
    // requested at once.
    status = textOf(context_->call("getStatus"));
  } else {
    isSupportedPlatform = false;
  }
  logDebug("tracking status " + status + (isSupportedPlatform ? "" : ", not supported here"));
  if (OSInfo::isIos() && isOverIOS14_5() && status == "notDetermined" && context_) {
    shouldShowIDFADialog = true;
    return;
  }
  requestIdfa();
}

MyOptIn::~MyOptIn() {
  if (context_) context_->removeStatusListener(this);
  if (concentPop) concentPop->hide();
}

bool MyOptIn::isOverIOS14_5() const {
  if (!OSInfo::isIos()) return false;
  std::string error;
  // A comparison that reports an error counts as older than 14.5.
  const int c = OSInfo::compCurrentOSVer("14.5", &error);
  return error.empty() && c >= 0;
}

bool MyOptIn::hasValidIDFA() const {
  return hasIdfa_ && !_idfa.empty() && _idfa != "00000000-0000-0000-0000-000000000000";
}

void MyOptIn::requestIdfa() {
  if (!context_) {
    // No extension: the id is "", delivered once the rest of start-up has run.
    std::weak_ptr<bool> alive = alive_;
    const auto deliver = [this, alive] {
      if (!alive.lock()) return;
      hasIdfa_ = true;
      _idfa.clear();
      if (IDFACompletionCallback) IDFACompletionCallback(_idfa);
    };
    // The constructor can reach this point, so posting lets the object be finished before the
    // callback runs. Without a frame loop the callback runs right here.
    if (platform::FrameLoop* loop = platform::FrameLoop::current()) loop->post(deliver);
    else deliver();
    return;
  }
  // Set before the call, because onStatus() ignores an id that arrives while the flag is false,
  // even one raised during the call itself.
  waitingForId_ = true;
  const auto r = context_->call("requestAdvertisingId");
  // A refused call takes the same path as an "idError" status, so the callback still gets its "".
  // If an answer already came during the call, the flag is down and this does nothing.
  if (!r.ok) onStatus({"idError", r.error});
}

void MyOptIn::onStatus(const platform::ExtensionStatus& status) {
  if ((status.code == "idCompletion" || status.code == "idError") && waitingForId_) {
    waitingForId_ = false;
    hasIdfa_ = true;
    _idfa = status.code == "idCompletion" ? status.level : "";
    // The id itself stays out of the log.
    logDebug(status.code == "idCompletion" ? "advertising id received" : "advertising id request failed");
    if (IDFACompletionCallback) IDFACompletionCallback(_idfa);
    return;
  }
  if (status.code == "statusChange" && waitingForAnswer_) {
    waitingForAnswer_ = false;
    logDebug("tracking answered: " + status.level);
    requestIdfa();
    setForDB("idfaauthorized", Value(1), true);
    showConsentDialog();
  }
}

void MyOptIn::showOptInDialogs() {
  if (!shouldShowIDFADialog) return;
  shouldShowIDFADialog = false;
  dialogDisplayed = true;
  waitingForAnswer_ = true;
  if (context_) context_->call("requestAuthorization");
}

bool MyOptIn::showConsentDialog() {
  // A dialog already up stays the only one.
  if (concentPop && concentPop->isShown()) return true;
  // Refusal stores 0, which is also the default, so a player who refused is asked again.
  if (getFromDB("consentAccepted", Value(0)).toInt() != 0) return false;
  ServiceHost* host = ServiceHost::current();
  auto root = host ? host->applicationRoot() : nullptr;
  concentPop = ConsentPop::make(root, [this] { onAgree(); }, [this] { onDisagree(); });
  if (!concentPop) return false;
  concentPop->show();
  return true;
}

void MyOptIn::closeDialog() {
  // Held while it goes: the handler runs inside the dialog's own event.
  const auto dialog = concentPop;
  // The member is emptied before hide(), so consentDialog() already returns null for whatever runs
  // while the dialog goes.
  concentPop.reset();
  if (dialog) dialog->hide();
}

void MyOptIn::onAgree() {
  // Stored before the footer is asked for, so code that reads the consent during showFooter()
  // finds it given.
  setForDB("consentAccepted", Value(1), true);
  if (ServiceHost* host = ServiceHost::current()) {
    if (AdManager* ads = host->adHub()) ads->showFooter();
  }
  closeDialog();
}

void MyOptIn::onDisagree() {
  // The quit begins once this handler has returned.
  if (platform::Runtime* runtime = platform::Runtime::current()) runtime->appEvents().requestQuit();
  closeDialog();
  setForDB("consentAccepted", Value(0), true);
  if (ServiceHost* host = ServiceHost::current()) host->sceneControlToTitleScene();
}

}  // namespace mellowcap
