/*
 * Carries the save database between devices through a server, as chains of HTTP requests where
 * each reply starts the next step. An upload stores a new code pair in the save, makes a backup
 * and sends that backup. An import checks the download, rebuilds it beside the database, asks the
 * server to confirm it and only then copies it over the database. The reply callbacks capture this
 * object and share savekey_ and rand_id_, so an upload and an import must not overlap. The backup
 * is the way back once the database file has been touched.
 */
#include "store/SaveTransfer.h"

#include <random>

#include "platform/io/Base64.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlStatement.h"
#include "store/MySqlLite.h"
#include "store/SaveFileCheck.h"

namespace mellowcap {

namespace {

constexpr const char* kTag = "SaveTransfer";
using Folder = platform::Files::Folder;

}  // namespace

SaveTransfer::SaveTransfer(MySqlLite& store, Server server) : store_(store), server_(std::move(server)) {}

SaveTransfer::~SaveTransfer() = default;

MyHTTP& SaveTransfer::http() {
  if (!http_) {
    // Made once and reused by the later requests; the authorities' file is set before the first of
    // them goes out.
    http_ = std::make_unique<MyHTTP>(server_.scheme, server_.host, server_.appId);
    http_->caFile = server_.caFile;
  }
  return *http_;
}

// Derived from the scratch name so that the two files never share one: "tmp" would give "tmpnew".
std::string SaveTransfer::rebuiltName() const { return store_.layer().scratchName() + "new"; }

std::string SaveTransfer::text(const std::string& key) const {
  const Value v = store_.data.get(key);
  // Null and undefined become the empty text, so callers need to test only for empty.
  return v.isNull() || v.isUndefined() ? std::string() : v.toString();
}

void SaveTransfer::setText(const std::string& key, const std::string& value) { store_.data.set(key, Value(value)); }

std::string SaveTransfer::newUserId() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::random_device os;  // the system's own source, not the game's seeded one
  std::string id;
  while (id.size() < 16) {
    const unsigned draw = os() & 0xFFu;
    // Of the byte values 0 to 255, 208 to 255 are drawn again. Kept, they would give the first 48
    // letters five chances each and the last four only four. A draw of 60 gives 60 % 52 = 8, the
    // letter i.
    if (draw >= 52u * 4u) continue;  // 208 of 256: every letter equally likely
    id.push_back(kLetters[draw % 52u]);
  }
  return id;
}

void SaveTransfer::reportSend(int ok, const std::string& savekey, const std::string& rand_id) {
  platform::logInfo(kTag, ok ? "upload or withdrawal done" : "upload or withdrawal failed");
  // The slot is emptied before the call, so a handler may start another operation without its new
  // handler being wiped afterwards. A second report for the same operation finds the slot empty
  // and calls nothing.
  SendHandler handler = std::move(sendHandler_);
  sendHandler_ = nullptr;
  if (handler) handler(ok, savekey, rand_id);
}

void SaveTransfer::reportGet(int ok) {
  platform::logInfo(kTag, ok ? "import done" : "import failed");
  ResultHandler handler = std::move(getHandler_);
  getHandler_ = nullptr;
  if (handler) handler(ok);
}

// --- upload ------------------------------------------------------------------------------------

void SaveTransfer::sendSaveData(SendHandler handler) {
  // Stored before the first test, because even an immediate refusal is reported through the slot.
  sendHandler_ = std::move(handler);
  // Under the storage error page nothing reaches the database: the backup would be stale and
  // lack the new key, so no import of it could ever pass.
  if (store_.layer().pageShown()) return reportSend(0);
  // The codes of an earlier upload are cleared here and in the database, so a failed request
  // leaves no outdated pair behind.
  savekey_.clear();
  rand_id_.clear();
  setText("savekey", "");
  setText("rand_id", "");
  store_.flush();
  // The id is made once and kept for later uploads. It is flushed before the request that tells
  // the server about it.
  if (text("qf_user_id").empty()) {
    setText("qf_user_id", newUserId());
    store_.flush();
  }
  http()._request(PATH_GET_SAVEKEY, {{"qf_user_id", text("qf_user_id")}}, [this](const MyHTTP::Record& r) {
    if (!r.ok()) return reportSend(0);
    // The code goes into the save itself because install() on the receiving device looks up this
    // row and rejects a file whose savekey differs from the one in the reply.
    savekey_ = r.field("savekey");
    rand_id_ = r.field("rand_id");
    setText("savekey", savekey_);
    setText("rand_id", rand_id_);
    store_.flush();
    // The backup must hold the key just written: a page, or a copy that did not happen, means
    // it does not.
    if (store_.layer().pageShown()) return reportSend(0);
    store_.backupEXE();
    if (store_.layer().backUpupdFlg() != 0 || store_.layer().pageShown()) return reportSend(0);
    auto bytes = store_.layer().files().readBytes(Folder::Storage, store_.layer().backupName());
    if (!bytes) return reportSend(0);
    http()._request(PATH_SAVE_JSON,
                    {{"jsonStr", platform::Base64::encode(bytes.value)}, {"savekey", savekey_}, {"rand_id", rand_id_}},
                    [this](const MyHTTP::Record& done) {
                      if (!done.ok()) return reportSend(0);
                      // The handler receives the codes of this second reply, not the members
                      // filled from the first.
                      reportSend(1, done.field("savekey"), done.field("rand_id"));
                    });
  });
}

// --- withdrawal --------------------------------------------------------------------------------

void SaveTransfer::sendSaveCan(const std::string& savekey, const std::string& rand_id, ResultHandler handler) {
  // Adapts the one-argument handler to the slot shared with the upload by dropping the two codes.
  // The codes to withdraw come from the caller, and savekey_ and rand_id_ are left alone.
  sendHandler_ = [handler = std::move(handler)](int ok, const std::string&, const std::string&) {
    if (handler) handler(ok);
  };
  http()._request(PATH_SAVE_CAN, {{"savekey", savekey}, {"rand_id", rand_id}},
                  [this](const MyHTTP::Record& r) { reportSend(r.ok() ? 1 : 0); });
}

// --- import ------------------------------------------------------------------------------------

void SaveTransfer::getSaveData(const std::string& savekey, const std::string& rand_id, ResultHandler handler) {
  getHandler_ = std::move(handler);
  // The size passed last comes to 3 * 16777216 + 65536 = 50397184 bytes; takeDownloaded() puts the
  // tighter limit on the jsonStr field itself.
  http()._request(
      PATH_SAVE_GET, {{"savekey", savekey}, {"rand_id", rand_id}},
      [this](const MyHTTP::Record& r) {
        if (!r.ok()) return reportGet(0);
        takeDownloaded(r);
      },
      MAX_SAVE_REPLY_BYTES);
}

void SaveTransfer::removeScratch() {
  platform::Files& files = store_.layer().files();
  // Each file is looked for first, so this can be called at stages where the rebuilt file has not
  // been made yet.
  for (const std::string& name : {store_.layer().scratchName(), rebuiltName()}) {
    if (files.exists(Folder::Storage, name)) files.remove(Folder::Storage, name);
  }
}

void SaveTransfer::takeDownloaded(const MyHTTP::Record& reply) {
  // The codes of the reply, not those the caller passed in, are used for the remaining requests
  // and for the key comparison in install().
  savekey_ = reply.field("savekey");
  rand_id_ = reply.field("rand_id");
  OneSQL& layer = store_.layer();
  platform::Files& files = layer.files();
  // Taken while the store is still open, because restoreBackup() copies this file back if
  // install() fails.
  store_.backupEXE();

  // Every failure here leaves the database file as it is: nothing has been written to it, and
  // the store's connections are still open on it.
  auto it = reply.fields.find("jsonStr");
  // The length is tested before decoding, so an oversized text never costs the memory of a decoded
  // copy.
  if (it == reply.fields.end() || it->second.size() > MAX_JSON_CHARS) {
    platform::logWarning(kTag, "import: the save text is missing or too long");
    return reportGet(0);
  }
  auto decoded = platform::Base64::decode(it->second);
  if (!decoded) return reportGet(0);
  const std::string bytes(decoded->begin(), decoded->end());
  // The string now holds the data, so the vector is released before the longer steps that follow.
  decoded.reset();
  // A cheap test made before anything is written, which is why this return has no scratch file to
  // remove.
  if (!SaveFileCheck::hasHeader(bytes)) {
    platform::logWarning(kTag, "import: the file is no database");
    return reportGet(0);
  }
  if (files.writeBytes(Folder::Storage, layer.scratchName(), bytes) != platform::FileError::None) {
    platform::logWarning(kTag, "import: the scratch file cannot be written");
    return reportGet(0);
  }
  const std::string scratchPath = files.path(Folder::Storage, layer.scratchName()).value;
  SaveFileCheck::Result checked = SaveFileCheck::check(scratchPath, store_.tableName());
  if (!checked.ok) {
    platform::logWarning(kTag, "import: the file is refused: " + checked.why);
    removeScratch();
    return reportGet(0);
  }
  // The server is sent the scratch file as it stands on disk after the check, not the string in
  // memory.
  auto readBack = files.readBytes(Folder::Storage, layer.scratchName());
  if (!readBack) {
    platform::logWarning(kTag, "import: the scratch file cannot be read back");
    removeScratch();
    return reportGet(0);
  }
  // The rebuilt save gets a file of its own; the database itself is not touched before install().
  if (!SaveFileCheck::rebuild(files.path(Folder::Storage, rebuiltName()).value, store_.tableName(), checked.rows)) {
    platform::logWarning(kTag, "import: the save cannot be rebuilt");
    removeScratch();
    return reportGet(0);
  }

  // The server checks the file as it was received.
  store_._close();
  // The store is closed while the server decides, because install() replaces the file under it.
  // Every failure up to that point must therefore reopen it with _open().
  const bool sent = http()._request(
      PATH_SAVE_CHECK,
      {{"jsonStr", platform::Base64::encode(readBack.value)}, {"savekey", savekey_}, {"rand_id", rand_id_}},
      [this](const MyHTTP::Record& r) {
        if (!r.ok()) {
          store_._open();
          removeScratch();
          return reportGet(0);
        }
        install();
      });
  // A false return is taken to mean that the request did not start, so the failure is handled here
  // instead of in the callback.
  if (!sent) {
    removeScratch();
    store_._open();
    reportGet(0);
  }
}

void SaveTransfer::install() {
  OneSQL& layer = store_.layer();
  platform::Files& files = layer.files();
  // Raised before the database file is touched, and lowered in this class only by a
  // restoreBackup() whose copy succeeded. After a successful import it stays up, and this class
  // does not reopen the store.
  store_.torikomiSaikidou = true;
  const std::string db = layer.databaseName();
  const bool copied = files.copy(Folder::Storage, rebuiltName(), Folder::Storage, db) == platform::FileError::None;
  auto dbSize = files.size(Folder::Storage, db);
  auto rebuiltSize = files.size(Folder::Storage, rebuiltName());
  // The sizes are compared as well as the copy's own result: a rebuilt file of 40960 bytes against
  // a database of 36864 sends the backup back. The presence tests come first because the values
  // mean something only after them.
  if (!copied || !dbSize || !rebuiltSize || dbSize.value != rebuiltSize.value) {
    platform::logWarning(kTag, "import: the database file was not replaced whole");
    removeScratch();
    restoreBackup();
    return reportGet(0);
  }
  // The new database must hold the key the server handed out with it.
  bool keyMatches = false;
  {
    // The scope ends this connection before restoreBackup() may copy another file over the
    // database.
    platform::SqlConnection c;
    if (c.open(files.path(Folder::Storage, db).value, platform::SqlConnection::Mode::ReadWriteCreate)) {
      platform::SqlStatement q(c, "select * from " + store_.tableName() + " WHERE KEY = 'savekey'");
      std::string last;
      bool any = false;
      platform::SqlStatement::Step st;
      while ((st = q.step()) == platform::SqlStatement::Step::Row) {
        any = true;
        last = q.columnText(q.columnIndex("value"));
      }
      if (st == platform::SqlStatement::Step::Error) {
        // A row read before the error does not count as a match.
        layer.showStatementError(q.status());
        any = false;
      }
      // Without `any`, a missing row would match an empty savekey_.
      keyMatches = any && last == savekey_;
    }
  }
  if (!keyMatches) {
    platform::logWarning(kTag, "import: the file does not hold its save key");
    removeScratch();
    restoreBackup();
    return reportGet(0);
  }
  removeScratch();
  // No handler is given: the new database is already in place, so success is reported without
  // waiting for this reply.
  http()._request(PATH_SAVE_COMP, {{"savekey", savekey_}, {"rand_id", rand_id_}}, nullptr);
  reportGet(1);
}

void SaveTransfer::restoreBackup() {
  OneSQL& layer = store_.layer();
  platform::Files& files = layer.files();
  // The store is reopened only over a backup that was copied back; otherwise it stays closed.
  if (files.copy(Folder::Storage, layer.backupName(), Folder::Storage, layer.databaseName()) !=
      platform::FileError::None) {
    // Nothing may be written over a database in an unknown state: saving stays off until the
    // next start, which restores from the backup by itself if it must.
    platform::logError(kTag, "import: the backup could not be copied back; saving stays off until a restart");
    return;
  }
  store_.torikomiSaikidou = false;
  store_._open();
}

}  // namespace mellowcap
