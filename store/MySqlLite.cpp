#include "store/MySqlLite.h"

#include <utility>
#include <vector>

#include "platform/io/Log.h"
#include "platform/sql/SqlStatement.h"
#include "store/SaveFileCheck.h"
#include "store/StoreCodec.h"

namespace mellowcap {

namespace {
constexpr const char* kTag = "MySqlLite";
std::map<std::string, std::shared_ptr<MySqlLite>> g_stores;
std::shared_ptr<MySqlLite> g_first;
}  // namespace

MySqlLite::MySqlLite(std::shared_ptr<OneSQL> layer, std::string prefix)
    : appPrefix(std::move(prefix)), layer_(std::move(layer)) {
  load();
}

MySqlLite::~MySqlLite() {
  // Flushes on the layer's worker still use this store's statements.
  layer_->settle();
}

std::shared_ptr<MySqlLite> MySqlLite::getLocal(const std::string& prefix) {
  auto it = g_stores.find(prefix);
  if (it != g_stores.end()) return it->second;
  auto store = std::make_shared<MySqlLite>(OneSQL::getInstance(prefix), prefix);
  g_stores[prefix] = store;
  if (!g_first) g_first = store;
  return store;
}

std::shared_ptr<MySqlLite> MySqlLite::getInstance() { return g_first; }

void MySqlLite::resetForTest() {
  g_stores.clear();
  g_first.reset();
  OneSQL::resetInstanceForTest();
}

void MySqlLite::load() {
  platform::SqlConnection& w = layer_->writeConnection();
  const std::string table = tableName();
  insert_ = std::make_unique<platform::SqlStatement>(w, "INSERT INTO " + table + " (key,value,type) VALUES (:key,:value,:type)");
  update_ = std::make_unique<platform::SqlStatement>(w, "UPDATE " + table + " SET value = :value, type = :type WHERE key = :key");
  delete_ = std::make_unique<platform::SqlStatement>(w, "DELETE FROM " + table + " WHERE key = :key");
  if (layer_->pageShown()) return;

  layer_->execute(SaveFileCheck::createTableSql(table));
  if (!layer_->selectAction("select * from " + table)) return;
  while (auto row = layer_->fetchRow()) {
    if (row->oversized) {
      // No save comes near this size: a damaged row, which would cost the memory of every start.
      platform::logWarning(kTag, "row " + platform::logExcerpt(row->key) + " holds " + std::to_string(row->valueBytes) +
                                     " bytes, more than any save: skipped as damage");
      continue;
    }
    size_t garbage = 0;
    Value stored = StoreCodec::decode(row->type, row->value, &garbage);
    if (garbage > 0) {
      platform::logWarning(kTag, "row " + platform::logExcerpt(row->key) + " (" + platform::logExcerpt(row->type) +
                                     "): " + std::to_string(garbage) + " entries that are no number");
    }
    data.set(row->key, stored.deepCopy());
    dataLast_[row->key] = std::move(stored);
  }
}

void MySqlLite::flush() {
  if (torikomiSaikidou || layer_->pageShown()) return;

  std::vector<OneSQL::Write> writes;
  std::vector<std::pair<std::string, Value>> baselines;  // null: no baseline any more
  for (auto& [key, value] : data) {
    const std::string text = StoreCodec::encode(value);
    const std::string tag = StoreCodec::tagOf(value);
    auto last = dataLast_.find(key);
    const bool hadValue = last != dataLast_.end() && !last->second.isNull();
    if (!hadValue && !value.isNull()) {
      writes.push_back({insert_.get(), {{":key", key}, {":value", text}, {":type", tag}}});
      baselines.emplace_back(key, value.deepCopy());
    } else if (value.isNull()) {
      writes.push_back({delete_.get(), {{":key", key}}});
      baselines.emplace_back(key, Value());
    } else if (StoreCodec::changed(last->second, value)) {
      writes.push_back({update_.get(), {{":value", text}, {":type", tag}, {":key", key}}});
      baselines.emplace_back(key, value.deepCopy());
    }
  }
  // A failed flush keeps the old baselines, so everything it meant to write is tried again. A
  // flush handed to the store's worker counts as written when handed: a failure the worker meets
  // shows the error page, which stops every later write, so no baseline moved here is relied on.
  if (writes.empty() || !layer_->flush(writes)) return;
  for (auto& [key, baseline] : baselines) {
    if (baseline.isNull()) {
      dataLast_.erase(key);
    } else {
      dataLast_[key] = std::move(baseline);
    }
  }
}

void MySqlLite::backupEXE() { layer_->backupEXE(); }

SaveTransfer& MySqlLite::transfer() {
  if (!transfer_) transfer_ = std::make_unique<SaveTransfer>(*this, transferServer_);
  return *transfer_;
}

void MySqlLite::refreshBackup() {
  if (torikomiSaikidou) return;
  layer_->backupEXE();
}

}  // namespace mellowcap
