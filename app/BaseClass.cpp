/*
 * Gives services a shared base: prefixed debug logging, access to the save store, and lifecycle
 * hooks that change the active flag and the main pointer. The store is looked up anew on each call
 * rather than kept. While there is none, reads give the caller's default and writes do nothing.
 */
#include "app/BaseClass.h"

#include "app/Main.h"
#include "platform/io/Log.h"
#include "store/MySqlLite.h"

namespace mellowcap {

namespace {
// Release builds say nothing; debug builds hand the line to the runtime's log at debug level,
// which shows only when the developer asks for it.
void sink([[maybe_unused]] const char* level, [[maybe_unused]] const std::string& className,
          [[maybe_unused]] const std::string& text) {
#ifndef NDEBUG
  platform::log(platform::LogLevel::Debug, className, std::string(level) + text);
#endif
}
}  // namespace

BaseClass::BaseClass(std::string name, bool /*enableDebugLog*/) : main(Main::getInstance()), name(std::move(name)) {}

void BaseClass::logInfo(const std::string& className, const std::string& text) { sink("", className, text); }
void BaseClass::logWarning(const std::string& className, const std::string& text) {
  sink("warning: ", className, text);
}
void BaseClass::logError(const std::string& className, const std::string& text) { sink("error: ", className, text); }

void BaseClass::logDebug(const std::string& text) const {
  if (isEnabledDebugLog) logInfo(name, text);
}

Value BaseClass::getFromDB(const std::string& key, const Value& defaultValue) {
  std::shared_ptr<MySqlLite> store = MySqlLite::getInstance();
  // A missing key and, below, a stored null or undefined all give the default, so a caller gets
  // null back only if that was its default.
  if (!store || !store->data.has(key)) return defaultValue;
  Value value = store->data.get(key);
  if (value.isNull() || value.isUndefined()) return defaultValue;
  return value;
}

void BaseClass::setForDB(const std::string& key, const Value& value, bool flush) {
  std::shared_ptr<MySqlLite> store = MySqlLite::getInstance();
  if (!store) return;
  store->data.set(key, value);
  // With flush false this call leaves the store unflushed, so several writes can share one
  // flushDB() at the end.
  if (flush) store->flush();
}

void BaseClass::flushDB() {
  if (std::shared_ptr<MySqlLite> store = MySqlLite::getInstance()) store->flush();
}

void BaseClass::exit() {
  logDebug("exit");
  // Derived code that can still run after exit() must check main for null.
  main = nullptr;
}

void BaseClass::onActivate() {
  logDebug("onActivate");
  isActive = true;
}

void BaseClass::onDeactivate() {
  logDebug("onDeactivate");
  isActive = false;
}

}  // namespace mellowcap
