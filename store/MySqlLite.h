#pragma once
#include <map>
#include <memory>
#include <string>

#include "store/OneSQL.h"
#include "store/SaveTransfer.h"
#include "store/Value.h"
#include "store/ValueMap.h"

namespace platform {
class SqlStatement;
}

namespace mellowcap {

// The save store: every value the game keeps from one run to the next, by key, in `data`.
// Components read and write `data` directly and call flush() at their save points; a flush
// writes only the keys whose value changed since the last write, in one transaction, under
// their type tags (see StoreCodec). Setting a key to null deletes its row at the next flush;
// removing a key from `data` deletes nothing (the row comes back at the next start).
// Collections in `data` are shared with their owners: a vector changed in place is written at
// the next flush, because the store compares against deep copies of what it last wrote.
class MySqlLite {
 public:
  // Opens (or creates) the database through the layer and loads every stored row.
  MySqlLite(std::shared_ptr<OneSQL> layer, std::string appPrefix);
  ~MySqlLite();
  MySqlLite(const MySqlLite&) = delete;
  MySqlLite& operator=(const MySqlLite&) = delete;

  // The store of that prefix, made on the first call (over OneSQL::getInstance) and remembered.
  static std::shared_ptr<MySqlLite> getLocal(const std::string& appPrefix);
  // The first store made, or null before any.
  static std::shared_ptr<MySqlLite> getInstance();
  // Forgets every store and the layer (tests only).
  static void resetForTest();

  ValueMap data;
  // Set once the server has accepted an import that replaces the database: from then on flush()
  // writes nothing until the application restarts.
  bool torikomiSaikidou = false;
  std::string appPrefix;

  void flush();
  // Copies the database over its backup if anything was written since the last copy (and the
  // database passes its check: a damaged one never overwrites the backup).
  void backupEXE();
  // Where the data transfer finds the game server (the application sets it at start-up).
  void setTransferServer(SaveTransfer::Server server) { transferServer_ = std::move(server); }
  const SaveTransfer::Server& transferServer() const { return transferServer_; }
  // The data transfer's operations (SaveTransfer), on a client made at the first of them.
  void sendSaveData(SaveTransfer::SendHandler handler) { transfer().sendSaveData(std::move(handler)); }
  void sendSaveCan(const std::string& savekey, const std::string& rand_id, SaveTransfer::ResultHandler handler) {
    transfer().sendSaveCan(savekey, rand_id, std::move(handler));
  }
  void getSaveData(const std::string& savekey, const std::string& rand_id, SaveTransfer::ResultHandler handler) {
    transfer().getSaveData(savekey, rand_id, std::move(handler));
  }
  SaveTransfer& transfer();
  // Whether a transfer request is open.
  bool transferBusy() const { return transfer_ && transfer_->client() && transfer_->client()->setuzokuchu == 1; }

  // The backup after the save points of a suspend or an exit, so that a restore gives back the
  // last session and not the first: backupEXE, but never while an import waits for the restart.
  void refreshBackup();
  void _close() { layer_->_close(); }
  void _open() { layer_->_open(); }

  OneSQL& layer() { return *layer_; }
  const std::shared_ptr<OneSQL>& layerPtr() const { return layer_; }
  std::string tableName() const { return "etc_data_" + appPrefix; }

 private:
  void load();

  std::shared_ptr<OneSQL> layer_;
  // What each key held when it was last written or read: deep copies, never shared with `data`.
  std::map<std::string, Value> dataLast_;
  std::unique_ptr<platform::SqlStatement> insert_;
  std::unique_ptr<platform::SqlStatement> update_;
  std::unique_ptr<platform::SqlStatement> delete_;
  SaveTransfer::Server transferServer_;
  std::unique_ptr<SaveTransfer> transfer_;
};

}  // namespace mellowcap
