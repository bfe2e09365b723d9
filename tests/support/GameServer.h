#pragma once
#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestCertificate.h"

namespace mellowcap::testing {

// The game server's data-transfer paths on loopback, over http or https (with a certificate
// made for the run), keeping the uploads in memory. Each path can be told to misbehave.
class GameServer {
 public:
  enum class Scheme { Http, Https };

  // How one path answers.
  struct Behaviour {
    enum class Kind {
      Normal,
      Refuse,      // res_stat=ng
      HttpError,   // status 500
      Body,        // the body below, as it stands
      Late,        // the normal answer after `delayMs` of real time
    };
    Kind kind = Kind::Normal;
    std::string body;
    int delayMs = 0;
  };

  // One request as the server saw it.
  struct Seen {
    std::string path;    // without the query
    std::string target;  // as sent: the path and its query
    std::map<std::string, std::string> params;
  };

  explicit GameServer(Scheme scheme = Scheme::Http);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // "127.0.0.1:port", the game's `domain`.
  std::string host() const;
  const char* scheme() const { return scheme_ == Scheme::Https ? "https" : "http"; }
  // The certificate a client must trust (https only).
  std::string caFile() const { return cert_.certificate; }

  // The paths are the file names: "get_savekey.php", "save_json.php", ...
  void behave(const std::string& file, Behaviour behaviour);
  void behaveNormally();
  // save_get.php hands out this Base64 text instead of the uploaded one.
  void handOut(std::optional<std::string> jsonStr);

  std::vector<Seen> seen();
  void clearSeen();
  // The uploads waiting under their save key.
  size_t uploads();
  // The Base64 text uploaded under a save key ("" when none).
  std::string uploaded(const std::string& savekey);

 private:
  struct Upload {
    std::string rand_id;
    std::string jsonStr;
  };
  void route(const std::string& file, const httplib::Request& req, const std::string& body, httplib::Response& res);
  std::string answer(const std::string& file, const std::map<std::string, std::string>& p);

  Scheme scheme_;
  std::string folder_;
  testcert::Files cert_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, Behaviour> behaviour_;
  std::optional<std::string> handOut_;
  std::map<std::string, Upload> uploads_;
  std::vector<Seen> seen_;
  int issued_ = 0;
};

}  // namespace mellowcap::testing
