/*
 * Stamps the install date once and the latest start's date each time, as local calendar days, then
 * flushes both together.
 */
#include "store/MyDB.h"

#include <cstdio>
#include <ctime>

#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "store/MySqlLite.h"

namespace mellowcap {

void MyDB::_install(MySqlLite& store) {
  auto* loop = platform::FrameLoop::current();
  // Without a frame loop the real clock gives the day.
  _install(store, loop ? loop->clock().wallMs() : platform::RealClock().wallMs());
}

void MyDB::_install(MySqlLite& store, int64_t wallMs) {
  const std::string label = dateLabel(wallMs);
  if (store.data.get("install").toInt() == 0) {
    store.data.set("install", Value(1));
    store.data.set("install_date_label", Value(label));
  }
  store.data.set("active_label", Value(label));
  store.flush();
}

std::string MyDB::dateLabel(int64_t wallMs) {
  std::time_t secs = static_cast<std::time_t>(wallMs / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[32];
  // tm_year counts from 1900 and tm_mon from 0, so 126, 2 and 7 give "2026-03-07".
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

}  // namespace mellowcap
