/*
 * Runs whole save transfers between simulated devices and a local GameServer, then checks the
 * callbacks, the requests the server saw and the rows left in each database file. A test makes the
 * server first, then its devices, calls upload() on one and import() on the other, and compares
 * the live store with the file on disk. Replies arrive while the frame loop is pumped in real
 * time, but request time-outs run on a virtual clock that a test advances by hand. A successful
 * import replaces the receiver's file at once, yet its values show in the store after restart().
 * Failing cases end by saving once more, to prove the store still works.
 */
#include "store/SaveTransfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/io/Base64.h"
#include "platform/io/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlFaults.h"
#include "platform/sql/SqlStatement.h"
#include "store/MySqlLite.h"
#include "store/SaveFileCheck.h"
#include "tests/support/GameServer.h"

namespace mellowcap {
namespace {

using namespace std::chrono_literals;
using testing::GameServer;
using Kind = GameServer::Behaviour::Kind;
using Folder = platform::Files::Folder;
namespace fs = std::filesystem;

// One device: its own folders and its save store.
struct Device {
  // In this body `server` names the parameter, which has been moved from; restart() reads the
  // member instead. The folders come first because SQLite creates a database file but not its
  // directory, and the master must hold its table before restart() builds a layer over these
  // files.
  explicit Device(const std::string& root, SaveTransfer::Server server) : root(root), server(std::move(server)) {
    fs::create_directories(root + "/app");
    fs::create_directories(root + "/data");
    platform::SqlConnection master;
    master.open(root + "/app/ruvoDB_Master.db", platform::SqlConnection::Mode::ReadWriteCreate);
    master.exec(SaveFileCheck::createTableSql("etc_data_ruvo"));
    files = std::make_shared<platform::Files>(root + "/app", root + "/data");
    // A fixed figure for free space keeps the results independent of the disk the tests run on.
    files->setFreeSpaceOverride(8'000'000'000ULL);
    restart();
  }
  // The application ends and starts again over the same files.
  MySqlLite& restart() {
    // The old store goes before the layer it was built on, and this device lets go of both before
    // a new layer opens the same files. References returned by an earlier restart() dangle from
    // here on, so go through `store` or the latest result.
    store.reset();
    layer.reset();
    layer = std::make_shared<OneSQL>(files, "ruvo");
    store = std::make_unique<MySqlLite>(layer, "ruvo");
    // The server belongs to the store object, not to the files, so each new store has to be told
    // again.
    store->setTransferServer(server);
    return *store;
  }
  std::string db() const { return root + "/data/ruvoDB.db"; }
  // A stored row's value straight from the file, or "<none>".
  std::string row(const std::string& key) const {
    // A separate read-only connection sees what has been committed to the file, not what merely
    // sits in store->data. That is how the tests tell a flushed value from a pending one.
    platform::SqlConnection c;
    if (!c.open(db(), platform::SqlConnection::Mode::ReadOnly)) return "<no db>";
    platform::SqlStatement q(c, "SELECT value FROM etc_data_ruvo WHERE key = :key");
    q.bind(":key", key);
    return q.step() == platform::SqlStatement::Step::Row ? q.columnText(0) : "<none>";
  }
  // The value in memory, flushed or not; compare with row().
  std::string text(const std::string& key) const { return store->data.get(key).toString(); }

  std::string root;
  SaveTransfer::Server server;
  std::shared_ptr<platform::Files> files;
  std::shared_ptr<OneSQL> layer;
  // Declared last so that it is destroyed first, before the layer and the files it works on.
  std::unique_ptr<MySqlLite> store;
};

// Gives the devices of a test one temporary root, one virtual clock and one frame loop, and
// collects the log so that tests can search it for secrets.
class SaveTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Proxy settings of the machine could send requests for the local server elsewhere, so both
    // spellings are cleared. This holds for the whole test process.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(v);
    // mkdtemp writes the chosen name over the X's, so it needs a writable array and not a string
    // literal.
    char tmpl[] = "/tmp/mellowcap-transfer-XXXXXX";
    root_ = mkdtemp(tmpl);
    // The sink captures `this`, so TearDown() has to put the previous one back before the fixture
    // is destroyed.
    previousSink_ = platform::setLogSink([this](platform::LogLevel, std::string_view tag, std::string_view text) {
      logged += std::string(tag) + ": " + std::string(text) + "\n";
    });
  }
  void TearDown() override {
    // The devices close first, while the sink still collects what they log and their folders still
    // exist. Resetting the faults keeps a failure armed by one test out of the next.
    devices_.clear();
    platform::SqlFaults::reset();
    platform::setLogSink(previousSink_);
    if (HasFailure() || getenv("SHOW_LOG")) std::cerr << logged;
    fs::remove_all(root_);
  }

  // The number is the count before the insertion, so the first device lives in /d0 and the second
  // in /d1. The vector holds pointers, so a returned reference stays valid when later devices make
  // it grow. The 154 reappears as app_id in the requests.
  Device& device(GameServer& server, const std::string& caFile = {}) {
    SaveTransfer::Server s{server.scheme(), server.host(), 154, caFile};
    devices_.push_back(std::make_unique<Device>(root_ + "/d" + std::to_string(devices_.size()), s));
    return *devices_.back();
  }

  // Runs the network step until `done` holds (real time, at most 5 s).
  void pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    // The deadline uses the real clock because the replies cross a real connection; clock_ is not
    // advanced here, so waiting does not use up a request's time-out. Running out of time is not
    // reported, so callers must check their own result.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      loop_.pump();
      std::this_thread::sleep_for(1ms);
    }
  }

  // An `ok` of -1 means that no callback came, as opposed to 0 for a reported failure. `calls`
  // lets a test notice a callback made twice.
  struct Sent {
    int calls = 0;
    int ok = -1;
    std::string savekey, rand_id;
  };
  Sent upload(Device& d) {
    Sent s;
    d.store->sendSaveData([&s](int ok, const std::string& key, const std::string& id) {
      ++s.calls;
      s.ok = ok;
      s.savekey = key;
      s.rand_id = id;
    });
    // The condition is tested before the first pump, so a callback made inside sendSaveData()
    // itself ends the wait at once.
    pumpUntil([&] { return s.calls > 0; });
    return s;
  }
  // Returns 1 or 0 as reported, or -1 when no answer came. The result arrives before the transfer
  // is over, so a second wait lasts until transferBusy() ends; tests that read server.uploads() or
  // server.seen() right afterwards rely on this.
  int import(Device& d, const std::string& key, const std::string& id) {
    int calls = 0, result = -1;
    d.store->getSaveData(key, id, [&](int ok) {
      ++calls;
      result = ok;
    });
    pumpUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    pumpUntil([&] { return !d.store->transferBusy(); });  // the completion report
    return result;
  }

  // A player with a little progress.
  void play(Device& d, const std::string& money) {
    d.store->data.set("money", Value(money));
    // A vector beside the plain text value, so that a transfer also has to preserve a value's
    // kind.
    d.store->data.set("board", Value(std::make_shared<VI>(VI{3, 0, 12})));
    d.store->flush();
  }
  // A new device on the server with a game played on it.
  Device& playedDevice(GameServer& server, const std::string& money) {
    Device& d = device(server);
    play(d, money);
    return d;
  }

  std::string root_;
  platform::LogSink previousSink_;
  std::string logged;
  // The order of these three matters: the loop is constructed from the clock and the client from
  // the loop, and destruction runs the other way.
  platform::VirtualClock clock_;
  platform::FrameLoop loop_{clock_};
  platform::HttpClient http_{loop_};
  std::vector<std::unique_ptr<Device>> devices_;
};

TEST_F(SaveTransferTest, ASaveMovesToAnotherDeviceAndComesUpAtItsNextStart) {
  GameServer server;
  Device& a = playedDevice(server, "123456");
  // The receiver has a game of its own, so finding 123456 later proves that the import replaced a
  // save and did not just fill an empty one.
  Device& b = playedDevice(server, "7");

  const Sent sent = upload(a);
  ASSERT_EQ(sent.ok, 1);
  EXPECT_EQ(sent.calls, 1);
  EXPECT_EQ(sent.savekey.size(), 8u);
  EXPECT_EQ(sent.rand_id.size(), 4u);
  // The issued key is both in memory and in the file although the test never flushed after the
  // upload.
  EXPECT_EQ(a.text("savekey"), sent.savekey);
  EXPECT_EQ(a.row("savekey"), sent.savekey);
  EXPECT_EQ(a.text("qf_user_id").size(), 16u);

  ASSERT_EQ(import(b, sent.savekey, sent.rand_id), 1);
  EXPECT_TRUE(b.store->torikomiSaikidou);
  // Nothing more is written until the restart; the restart loads the sender's save.
  b.store->data.set("money", Value("999"));
  // The file already holds the imported save while memory still holds the receiver's old game. A
  // flush that got through would write 999 over the sender's 123456.
  b.store->flush();
  EXPECT_EQ(b.row("money"), "123456");
  EXPECT_FALSE(fs::exists(b.root + "/data/ruvoDB.dbtmp"));
  EXPECT_FALSE(fs::exists(b.root + "/data/ruvoDB.dbtmpnew"));
  MySqlLite& again = b.restart();
  EXPECT_EQ(again.data.get("money").toString(), "123456");
  EXPECT_EQ(again.data.get("savekey").toString(), sent.savekey);
  // The sender's id travels inside the save, so the receiver takes it over along with the
  // progress.
  EXPECT_EQ(again.data.get("qf_user_id").toString(), a.text("qf_user_id"));
  ASSERT_TRUE(again.data.get("board").kind() == Value::Kind::VI);
  EXPECT_EQ(again.data.get("board").toString(), a.store->data.get("board").toString());
  EXPECT_EQ(server.uploads(), 0u);  // reported complete

  // Nothing of the codes or the file reached the log.
  EXPECT_EQ(logged.find(sent.savekey), std::string::npos) << logged;
  EXPECT_EQ(logged.find(a.text("qf_user_id")), std::string::npos) << logged;
  // A SQLite file begins with these six letters, and six bytes fill exactly eight Base64
  // characters, so this text would open any encoded save whatever follows it.
  EXPECT_EQ(logged.find("U1FMaXRl"), std::string::npos) << logged;  // "SQLite" in Base64
}

TEST_F(SaveTransferTest, TheSixAddressesKeepTheirShape) {
  GameServer server;
  Device& a = device(server);
  Device& b = device(server);
  const Sent sent = upload(a);
  ASSERT_EQ(sent.ok, 1);
  int withdrawn = -1;
  // Withdrawing the first upload brings in save_can.php, the one script that an upload and an
  // import do not call.
  a.store->sendSaveCan(sent.savekey, sent.rand_id, [&](int ok) { withdrawn = ok; });
  pumpUntil([&] { return withdrawn >= 0; });
  EXPECT_EQ(withdrawn, 1);
  const Sent again = upload(a);
  ASSERT_EQ(import(b, again.savekey, again.rand_id), 1);

  // Two requests for the first upload, one to withdraw it, two for the second upload and three for
  // the import make eight. save_get.php alone is called with a single question mark.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"get_savekey.php", "??"}, {"save_json.php", "??"}, {"save_can.php", "??"}, {"get_savekey.php", "??"},
      {"save_json.php", "??"},   {"save_get.php", "?"},   {"save_check.php", "??"}, {"save_comp.php", "??"},
  };
  const auto seen = server.seen();
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    const std::regex shape("/ikou_ver2/" + std::regex_replace(expected[i].first, std::regex("\\."), "\\.") +
                           (expected[i].second == "??" ? "\\?\\?" : "\\?") + "xram=([0-9]+)&xtime=([0-9]+)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(seen[i].target, m, shape)) << seen[i].target;
    const int xram = std::stoi(m[1]);
    EXPECT_GE(xram, 1);
    EXPECT_LE(xram, 10000);
    // Nothing advances the clock in this test, so all eight requests must carry the same time.
    EXPECT_EQ(m[2], std::to_string(clock_.wallMs()));
    EXPECT_EQ(seen[i].params.at("app_id"), "154");
  }
  EXPECT_EQ(seen[0].params.at("qf_user_id"), seen[3].params.at("qf_user_id"));  // made once, reused
  // Request 4 is the second upload and request 6 the receiver's check, which has to send back
  // exactly the text the sender uploaded.
  EXPECT_EQ(seen[4].params.at("jsonStr"), seen[6].params.at("jsonStr"));
}

TEST_F(SaveTransferTest, OneRequestAtATimeEachWithItsOwnTimeOut) {
  GameServer server;
  // The reply is held back by 400, which the 700 ms wait further down outlasts.
  server.behave("get_savekey.php", {Kind::Late, "", 400});
  MyHTTP client("http", server.host(), 154);
  std::vector<MyHTTP::Record> first;
  int second = 0;
  EXPECT_TRUE(client._request("ikou_ver2/get_savekey.php?", {{"qf_user_id", "abcdefghijklmnop"}},
                              [&](const MyHTTP::Record& r) { first.push_back(r); }));
  EXPECT_EQ(client.setuzokuchu, 1);
  EXPECT_FALSE(client._request("ikou_ver2/save_can.php?", {}, [&](const MyHTTP::Record&) { ++second; }));
  loop_.pump();
  // The limit is tested on both sides: after 4999 virtual milliseconds there is no answer, and one
  // more, 5000 in all, brings the time-out.
  clock_.advance(4999);
  loop_.pump();
  EXPECT_TRUE(first.empty());
  clock_.advance(1);
  loop_.pump();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].as_stat, MyHTTP::AS_TIMEOUT);
  EXPECT_EQ(first[0].http_stat, "timeout");
  EXPECT_EQ(client.setuzokuchu, 0);
  // The late reply comes and goes unheard; the refused request was never answered.
  pumpUntil([] { return false; }, 700ms);
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second, 0);

  // The next request has its own five seconds.
  server.behaveNormally();
  std::vector<MyHTTP::Record> next;
  client._request("ikou_ver2/get_savekey.php?", {{"qf_user_id", "abcdefghijklmnop"}},
                  [&](const MyHTTP::Record& r) { next.push_back(r); });
  // By now 9000 virtual milliseconds have passed since the first request but 4000 since this one,
  // so a limit counted from the earlier request would strike here.
  clock_.advance(4000);
  pumpUntil([&] { return !next.empty(); });
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].as_stat, MyHTTP::AS_REPLY);
  EXPECT_TRUE(next[0].ok());
  EXPECT_EQ(next[0].field("savekey").size(), 8u);
}

TEST_F(SaveTransferTest, EveryBadReplyIsAFailureWithNothingWritten) {
  // 'A' is a valid Base64 letter and four make one whole group, so this text breaks the size limit
  // without a wrong character in it.
  const std::string big(SaveTransfer::MAX_JSON_CHARS + 4, 'A');
  struct Case {
    const char* name;
    const char* file;
    GameServer::Behaviour behaviour;
  };
  // `file` names the script that misbehaves while the others answer normally. Faults in
  // get_savekey.php and save_json.php stop the sender; those in save_get.php and save_check.php
  // let the upload succeed and stop the receiver. In the case with pairs, a%20b is a proper escape
  // for "a b", so the reply can be parsed and fails over the space.
  const Case cases[] = {
      {"empty", "get_savekey.php", {Kind::Body, "", 0}},
      {"blank lines", "get_savekey.php", {Kind::Body, " \r\n", 0}},
      {"not pairs", "get_savekey.php", {Kind::Body, "<html>ok</html>", 0}},
      {"no res_stat", "get_savekey.php", {Kind::Body, "savekey=K0000001&rand_id=0001", 0}},
      {"refused", "save_json.php", {Kind::Refuse, "", 0}},
      {"server error", "save_json.php", {Kind::HttpError, "", 0}},
      {"get: empty", "save_get.php", {Kind::Body, "", 0}},
      {"get: refused", "save_get.php", {Kind::Refuse, "", 0}},
      {"get: not Base64", "save_get.php", {Kind::Body, "res_stat=ok&savekey=K&rand_id=1&jsonStr=%%%", 0}},
      {"get: not Base64 but pairs", "save_get.php", {Kind::Body, "res_stat=ok&savekey=K&rand_id=1&jsonStr=a%20b", 0}},
      {"get: no jsonStr", "save_get.php", {Kind::Body, "res_stat=ok&savekey=K&rand_id=1", 0}},
      {"get: over 16 MiB", "save_get.php", {Kind::Body, "res_stat=ok&savekey=K&rand_id=1&jsonStr=" + big, 0}},
      {"check: refused", "save_check.php", {Kind::Refuse, "", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameServer server;
    Device& a = playedDevice(server, "500");
    Device& b = playedDevice(server, "8");
    server.behave(c.file, c.behaviour);
    const Sent sent = upload(a);
    // A failed upload issues no key, so these cases end without an import.
    const bool uploadCase = std::string(c.file) == "get_savekey.php" || std::string(c.file) == "save_json.php";
    if (uploadCase) {
      EXPECT_EQ(sent.calls, 1);
      EXPECT_EQ(sent.ok, 0);
      EXPECT_EQ(sent.savekey, "");
      EXPECT_EQ(sent.rand_id, "");
      continue;
    }
    ASSERT_EQ(sent.ok, 1);
    EXPECT_EQ(import(b, sent.savekey, sent.rand_id), 0);
    EXPECT_FALSE(b.store->torikomiSaikidou);
    EXPECT_EQ(b.row("money"), "8");
    // A refused import must not leave saving switched off as a successful one does, so the new
    // value has to reach the file.
    b.store->data.set("money", Value("9"));
    b.store->flush();
    EXPECT_EQ(b.row("money"), "9");
  }
}

// A save file made by hand, then spoilt by `spoil`.
std::string craftedSave(const std::string& path, const std::string& savekey, const std::function<void(platform::SqlConnection&)>& spoil) {
  {
    // The inner block closes this connection before the file is read back as bytes.
    platform::SqlConnection c;
    c.open(path, platform::SqlConnection::Mode::ReadWriteCreate);
    c.exec(SaveFileCheck::createTableSql("etc_data_ruvo"));
    c.exec("INSERT INTO etc_data_ruvo VALUES ('savekey', '" + savekey + "', 'P')");
    c.exec("INSERT INTO etc_data_ruvo VALUES ('money', '1e+30', 'P')");
    if (spoil) spoil(c);
  }
  // Both folders are set to the file's own directory, so the bare file name is found under
  // Storage. The file stays on disk, and removing it is up to the caller.
  platform::Files f(fs::path(path).parent_path().string(), fs::path(path).parent_path().string());
  return f.readBytes(Folder::Storage, fs::path(path).filename().string()).value;
}

TEST_F(SaveTransferTest, AHostileFileIsRefusedBeforeAnythingIsWritten) {
  using Conn = platform::SqlConnection;
  // `spoil` works through SQL before the file is closed, `damage` on the finished bytes. Either
  // may be empty and is then skipped.
  struct Case {
    const char* name;
    std::function<void(Conn&)> spoil;
    std::function<void(std::string&)> damage;
  };
  // For the damaged page: with pages of 4096 bytes the schema fills page 1, the table page 2 and
  // its key index page 3, 12288 bytes in all. Offset 4096 is therefore the first byte of the
  // table's page, where SQLite keeps the page type.
  const Case cases[] = {
      {"a trigger", [](Conn& c) { c.exec("CREATE TRIGGER t AFTER INSERT ON etc_data_ruvo BEGIN DELETE FROM etc_data_ruvo; END"); }, {}},
      {"a view", [](Conn& c) { c.exec("CREATE VIEW v AS SELECT * FROM etc_data_ruvo"); }, {}},
      {"an extra table", [](Conn& c) { c.exec("CREATE TABLE extra (x)"); }, {}},
      {"an extra index", [](Conn& c) { c.exec("CREATE INDEX i ON etc_data_ruvo (value)"); }, {}},
      {"a wrong column",
       [](Conn& c) {
         // Dropping the table takes the savekey row with it, so a row is put back after the third
         // column has been renamed from type to kind.
         c.exec("DROP TABLE etc_data_ruvo");
         c.exec("CREATE TABLE etc_data_ruvo (key TEXT NOT NULL, value TEXT, kind TEXT, PRIMARY KEY (key ASC))");
         c.exec("INSERT INTO etc_data_ruvo VALUES ('savekey', 'K0000001', 'P')");
       },
       {}},
      {"a fourth column", [](Conn& c) { c.exec("ALTER TABLE etc_data_ruvo ADD COLUMN more TEXT"); }, {}},
      {"a bad tag", [](Conn& c) { c.exec("INSERT INTO etc_data_ruvo VALUES ('x', '1', 'EVIL')"); }, {}},
      {"a damaged page", {}, [](std::string& bytes) {
         // The table's leaf page gets a page type the engine does not know.
         if (bytes.size() > 8192) bytes[4096] = 0x7F;
       }},
      {"no database", {}, [](std::string& bytes) { bytes = "not a database at all, only text"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameServer server;
    Device& a = device(server);
    Device& b = playedDevice(server, "8");
    // A real upload comes first so that the import asks with a key the server has issued; only the
    // file handed out is exchanged.
    const Sent sent = upload(a);
    ASSERT_EQ(sent.ok, 1);
    std::string bytes = craftedSave(root_ + "/crafted.db", sent.savekey, c.spoil);
    // Without this the next case would open the same file and its rows would collide with the old
    // ones.
    fs::remove(root_ + "/crafted.db");
    if (c.damage) c.damage(bytes);
    server.handOut(platform::Base64::encode(bytes));
    // Forgets the upload's requests, so the loop below looks at the import alone. Finding no
    // save_check.php there shows that the device refused the file before asking the server about
    // it.
    server.clearSeen();
    EXPECT_EQ(import(b, sent.savekey, sent.rand_id), 0);
    for (const auto& s : server.seen()) EXPECT_NE(s.path, "/ikou_ver2/save_check.php");
    EXPECT_FALSE(b.store->torikomiSaikidou);
    EXPECT_EQ(b.row("money"), "8");
    EXPECT_FALSE(fs::exists(b.root + "/data/ruvoDB.dbtmpnew"));
    b.store->data.set("money", Value("10"));
    b.store->flush();
    EXPECT_EQ(b.row("money"), "10");
    EXPECT_EQ(b.restart().data.get("money").toString(), "10");
  }
}

// Failures of the import at each of its steps: the database afterwards, the result, and that
// saving goes on.
TEST_F(SaveTransferTest, AFailedImportLeavesTheDatabaseAndSavingGoesOn) {
  // `before` runs between the upload and the import. `whileChecking` runs once the receiver has
  // closed its database for writing, and `timeOutTheCheck` then moves the clock past the request's
  // limit.
  struct Case {
    const char* name;
    std::function<void(GameServer&, Device& sender, Device& receiver)> before;
    std::function<void(Device& receiver)> whileChecking;
    bool timeOutTheCheck = false;
  };
  // Hands out a well-formed save whose only flaw is a key other than the one asked for.
  const auto handOutWithKey = [this](GameServer& s, const std::string& key) {
    std::string bytes = craftedSave(root_ + "/crafted.db", key, {});
    fs::remove(root_ + "/crafted.db");
    s.handOut(platform::Base64::encode(bytes));
  };
  const Case cases[] = {
      {"failed write", [](GameServer&, Device&, Device& r) { fs::create_directories(r.root + "/data/ruvoDB.dbtmp"); }, {}},
      {"check refused", [](GameServer& s, Device&, Device&) { s.behave("save_check.php", {Kind::Refuse, "", 0}); }, {}},
      {"check timed out", [](GameServer& s, Device&, Device&) { s.behave("save_check.php", {Kind::Late, "", 300}); }, {}, true},
      {"missing savekey row",
       [this](GameServer& s, Device&, Device&) {
         std::string bytes = craftedSave(root_ + "/crafted.db", "x", [](platform::SqlConnection& c) {
           c.exec("DELETE FROM etc_data_ruvo WHERE key = 'savekey'");
         });
         fs::remove(root_ + "/crafted.db");
         s.handOut(platform::Base64::encode(bytes));
       },
       {}},
      {"wrong savekey row", [handOutWithKey](GameServer& s, Device&, Device&) { handOutWithKey(s, "K9999999"); }, {}},
      {"database not replaced",
       {},
       [](Device& r) {
         // The rebuilt file cannot be copied over the database.
         fs::remove(r.root + "/data/ruvoDB.dbtmpnew");
         // The entry inside keeps the folder from being empty, so neither a plain remove nor a
         // rename over it can clear the way.
         fs::create_directories(r.root + "/data/ruvoDB.dbtmpnew/x");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameServer server;
    Device& a = playedDevice(server, "500");
    Device& b = playedDevice(server, "8");
    const Sent sent = upload(a);
    ASSERT_EQ(sent.ok, 1);
    if (c.before) c.before(server, a, b);
    int calls = 0, result = -1;
    b.store->getSaveData(sent.savekey, sent.rand_id, [&](int ok) {
      ++calls;
      result = ok;
    });
    if (c.whileChecking || c.timeOutTheCheck) {
      // writeOpen() turning false marks the point where the import waits for the server. The test
      // on `calls` ends the wait if the import fails earlier.
      pumpUntil([&] { return calls > 0 || !b.layer->writeOpen(); });
      if (c.whileChecking) c.whileChecking(b);
      // Saving waits while the server checks the file; nothing is lost.
      b.store->data.set("money", Value("9"));
      b.store->flush();
      if (c.timeOutTheCheck) {
        clock_.advance(MyHTTP::TIMEOUT_MS);
        loop_.pump();
      }
    }
    pumpUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(b.store->torikomiSaikidou);
    EXPECT_TRUE(b.layer->writeOpen());
    // Only the sender's 500 is ruled out, because the receiver's own value may be 8, or 9 where it
    // was set during the check.
    EXPECT_NE(b.row("money"), "500");
    // No copy of the downloaded save stays in the storage folder.
    EXPECT_FALSE(fs::is_regular_file(b.root + "/data/ruvoDB.dbtmp"));
    // Asks for a regular file because some cases put a folder under one of these names, and that
    // folder may remain.
    EXPECT_FALSE(fs::is_regular_file(b.root + "/data/ruvoDB.dbtmpnew"));
    b.store->data.set("money", Value("11"));
    b.store->flush();
    EXPECT_EQ(b.row("money"), "11");
    EXPECT_EQ(b.restart().data.get("money").toString(), "11");
    // Lets a transfer that is still finishing run on for up to half a second before this round's
    // server is destroyed.
    pumpUntil([&] { return !b.store->transferBusy(); }, 500ms);
  }
}

TEST_F(SaveTransferTest, WhenTheBackupCannotGoBackSavingStaysOffUntilARestart) {
  GameServer server;
  Device& a = playedDevice(server, "500");
  Device& b = playedDevice(server, "8");
  const Sent sent = upload(a);
  ASSERT_EQ(sent.ok, 1);
  // The wrong key makes the import fail after the database has been closed for writing, when the
  // backup is needed.
  std::string bytes = craftedSave(root_ + "/crafted.db", "K9999999", {});
  server.handOut(platform::Base64::encode(bytes));
  int result = -1;
  b.store->getSaveData(sent.savekey, sent.rand_id, [&](int ok) { result = ok; });
  // Stops in the gap between closing the database and settling the result, the moment in which the
  // backup can be spoilt.
  pumpUntil([&] { return result >= 0 || !b.layer->writeOpen(); });
  // The backup turns into something that cannot be copied.
  fs::remove(b.root + "/data/ruvoDB_BACKUP.db");
  fs::create_directories(b.root + "/data/ruvoDB_BACKUP.db/x");
  pumpUntil([&] { return result >= 0; });
  EXPECT_EQ(result, 0);
  // The same flag is set after a good import. Here it stands beside a result of 0, so the result
  // alone does not tell whether saving goes on.
  EXPECT_TRUE(b.store->torikomiSaikidou);
  b.store->data.set("money", Value("12"));
  b.store->flush();
  EXPECT_NE(b.row("money"), "12");
}

TEST_F(SaveTransferTest, AnUploadUnderTheErrorPageReportsFailureAndSendsNoFile) {
  GameServer server;
  Device& a = playedDevice(server, "500");
  // The flush that writes the issued key fails: the page goes up.
  platform::SqlFaults::failStatement("etc_data_ruvo", SQLITE_IOERR, -1, 2);
  const Sent sent = upload(a);
  EXPECT_EQ(sent.calls, 1);
  EXPECT_EQ(sent.ok, 0);
  EXPECT_EQ(sent.savekey, "");
  for (const auto& s : server.seen()) EXPECT_NE(s.path, "/ikou_ver2/save_json.php");
  // A page that stands already: nothing is asked of the server at all.
  server.clearSeen();
  // The fault is still armed and the page still up, so this upload has to fail before its first
  // request.
  EXPECT_EQ(upload(a).ok, 0);
  EXPECT_TRUE(server.seen().empty());
}

TEST_F(SaveTransferTest, EveryInstallationDrawsItsOwnId) {
  GameServer server;
  Device& a = device(server);
  Device& b = device(server);
  ASSERT_EQ(upload(a).ok, 1);
  ASSERT_EQ(upload(b).ok, 1);
  const std::string ida = a.text("qf_user_id"), idb = b.text("qf_user_id");
  EXPECT_NE(ida, idb);
  // Sixteen letters of either case, without digits. The device makes the id itself, since it
  // already goes out with the request for a key.
  for (const std::string& id : {ida, idb}) {
    EXPECT_TRUE(std::regex_match(id, std::regex("[a-zA-Z]{16}"))) << id;
  }
  EXPECT_EQ(a.row("qf_user_id"), ida);  // flushed at once
}

TEST_F(SaveTransferTest, OverHttpsTheServerMustProveWhoItIs) {
  GameServer server(GameServer::Scheme::Https);
  // The first device is given the server's authority file and the second is not, which is the one
  // difference between them.
  Device& trusting = device(server, server.caFile());
  Device& other = device(server);
  const Sent sent = upload(trusting);
  EXPECT_EQ(sent.ok, 1);
  // The device imports its own save, as the other one cannot reach the server at all.
  ASSERT_EQ(import(trusting, sent.savekey, sent.rand_id), 1);
  // A device that does not trust the test's authority sends nothing.
  server.clearSeen();
  // The connection fails before any request is sent, so the server's list must stay empty.
  EXPECT_EQ(upload(other).ok, 0);
  EXPECT_TRUE(server.seen().empty());
}

}  // namespace
}  // namespace mellowcap
