/*
 * Runs an in-memory web server on its own thread for data-transfer tests. Each request goes
 * through route, which records it, applies the behaviour set for its file and otherwise asks
 * answer for the reply. An upload starts as a savekey and rand_id pair, gains its jsonStr, and is
 * erased on cancelling or completion. One mutex guards what the test's calls and the request
 * handlers share.
 */
#include "tests/support/GameServer.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/io/UrlCoding.h"

namespace mellowcap::testing {

namespace {
const char* const kFiles[] = {"get_savekey.php", "save_json.php", "save_can.php",
                              "save_get.php",    "save_check.php", "save_comp.php"};
}

GameServer::GameServer(Scheme scheme) : scheme_(scheme) {
  if (scheme_ == Scheme::Https) {
    // The process id keeps parallel test programs apart, the counter keeps servers within one
    // program apart.
    static std::atomic<int> serial{0};
    folder_ = (std::filesystem::temp_directory_path() /
               ("mellowcap-server-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                  .string();
    // The files must be on disk before the SSL server is built from their paths.
    cert_ = testcert::make(folder_);
    server_ = std::make_unique<httplib::SSLServer>(cert_.certificate.c_str(), cert_.key.c_str());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  // Stopping need not wait for an idle kept-alive connection.
  server_->set_keep_alive_max_count(1);
  // 64 << 20 bytes is 64 MiB.
  server_->set_payload_max_length(size_t{64} << 20);
  for (const char* file : kFiles) {
    // Copied into the handler, which outlives this loop.
    const std::string name = file;
    // The form is read here: the library's own form parser refuses bodies above 8 KiB, and a
    // whole save is larger.
    server_->Post("/ikou_ver2/" + name, [this, name](const httplib::Request& req, httplib::Response& res,
                                                     const httplib::ContentReader& read) {
      std::string body;
      read([&](const char* data, size_t n) {
        body.append(data, n);
        // True asks for the next chunk; false would break off the read.
        return true;
      });
      route(name, req, body, res);
    });
  }
  // The system picks a free port. Binding before the thread starts means port_ is set before
  // anyone calls host().
  port_ = server_->bind_to_any_port("127.0.0.1");
  // Listening blocks until stop, hence the thread. The wait below keeps the constructor from
  // returning before the server runs.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

GameServer::~GameServer() {
  // Stopping makes the listening call return; without it the join would wait forever. Both come
  // before the members used by the handlers are destroyed.
  server_->stop();
  thread_.join();
  if (!folder_.empty()) {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

std::string GameServer::host() const { return "127.0.0.1:" + std::to_string(port_); }

void GameServer::behave(const std::string& file, Behaviour behaviour) {
  std::lock_guard lock(mutex_);
  behaviour_[file] = std::move(behaviour);
}

void GameServer::behaveNormally() {
  std::lock_guard lock(mutex_);
  behaviour_.clear();
}

void GameServer::handOut(std::optional<std::string> jsonStr) {
  std::lock_guard lock(mutex_);
  handOut_ = std::move(jsonStr);
}

std::vector<GameServer::Seen> GameServer::seen() {
  // Returns a copy, so the caller can go through it while new requests arrive.
  std::lock_guard lock(mutex_);
  return seen_;
}

void GameServer::clearSeen() {
  std::lock_guard lock(mutex_);
  seen_.clear();
}

size_t GameServer::uploads() {
  std::lock_guard lock(mutex_);
  return uploads_.size();
}

std::string GameServer::uploaded(const std::string& savekey) {
  std::lock_guard lock(mutex_);
  auto it = uploads_.find(savekey);
  return it == uploads_.end() ? std::string() : it->second.jsonStr;
}

void GameServer::route(const std::string& file, const httplib::Request& req, const std::string& body,
                       httplib::Response& res) {
  Seen seen{req.path, req.target, {}};
  for (const auto& [k, v] : req.params) seen.params[k] = v;
  if (auto form = platform::UrlCoding::decodePairs(body)) {
    // Form fields are written after the query's, so a name found in both keeps the form's value. A
    // body that does not decode leaves just the query.
    for (auto& [k, v] : *form) seen.params[k] = std::move(v);
  }
  Behaviour b;
  {
    // The behaviour is copied out and the lock released before the switch, so a late answer sleeps
    // without holding up other requests or the test's own calls.
    std::lock_guard lock(mutex_);
    seen_.push_back(seen);
    if (auto it = behaviour_.find(file); it != behaviour_.end()) b = it->second;
  }
  switch (b.kind) {
    case Behaviour::Kind::Refuse:
      res.set_content("res_stat=ng", "text/plain");
      return;
    case Behaviour::Kind::HttpError:
      res.status = 500;
      // The body still says ok, so the status alone tells the client of the failure.
      res.set_content("res_stat=ok", "text/plain");
      return;
    case Behaviour::Kind::Body:
      res.set_content(b.body, "text/plain");
      return;
    case Behaviour::Kind::Late:
      std::this_thread::sleep_for(std::chrono::milliseconds(b.delayMs));
      break;
    case Behaviour::Kind::Normal:
      break;
  }
  // Taken after any delay, so a late answer reflects the uploads as they are then.
  std::lock_guard lock(mutex_);
  res.set_content(answer(file, seen.params), "text/plain");
}

// The server's own rules, as the game relies on them. Called under the lock.
std::string GameServer::answer(const std::string& file, const std::map<std::string, std::string>& p) {
  // A field that was not sent reads as empty text, so the checks below treat both alike.
  auto get = [&](const char* name) {
    auto it = p.find(name);
    return it == p.end() ? std::string() : it->second;
  };
  using platform::UrlCoding;
  const std::string ng = "res_stat=ng\n";
  if (get("app_id") != "154") return ng;
  if (file == "get_savekey.php") {
    if (get("qf_user_id").size() != 16) return ng;
    ++issued_;
    char key[16], id[8];
    // The first key is K0000001 with id 7919, the second K0000002 with 15838 % 10000 = 5838. The
    // key's eight characters and its end mark fit the buffer.
    std::snprintf(key, sizeof key, "K%07d", issued_);
    std::snprintf(id, sizeof id, "%04d", (issued_ * 7919) % 10000);
    uploads_[key] = Upload{id, ""};
    return UrlCoding::encodeForm({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}}) + "\n";
  }
  auto it = uploads_.find(get("savekey"));
  // From here on a request must name a known savekey with its matching rand_id.
  if (it == uploads_.end() || it->second.rand_id != get("rand_id")) return ng;
  if (file == "save_json.php") {
    if (get("jsonStr").empty()) return ng;
    // A repeated upload under the same key replaces the earlier text.
    it->second.jsonStr = get("jsonStr");
    return UrlCoding::encodeForm({{"res_stat", "ok"}, {"savekey", it->first}, {"rand_id", it->second.rand_id}});
  }
  if (file == "save_can.php") {
    uploads_.erase(it);
    return "res_stat=ok";
  }
  // Cancelling works on a key with nothing uploaded yet; fetching, checking and completing do not.
  if (it->second.jsonStr.empty()) return ng;
  if (file == "save_get.php") {
    const std::string json = handOut_ ? *handOut_ : it->second.jsonStr;
    return UrlCoding::encodeForm(
        {{"res_stat", "ok"}, {"savekey", it->first}, {"rand_id", it->second.rand_id}, {"jsonStr", json}});
  }
  if (file == "save_check.php") {
    // The check compares with the same text save_get.php hands out, so a replaced text passes when
    // the client sends it back unchanged.
    const std::string json = handOut_ ? *handOut_ : it->second.jsonStr;
    return get("jsonStr") == json ? "res_stat=ok" : ng;
  }
  if (file == "save_comp.php") {
    // The key is gone afterwards, so completing twice gets ng the second time.
    uploads_.erase(it);
    return "res_stat=ok";
  }
  return ng;
}

}  // namespace mellowcap::testing
