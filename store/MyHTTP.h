#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mellowcap {

// The data transfer's client for the game server: form-encoded POST requests, one at a time,
// each with its own 5-second time-out on the loop clock, and each reply turned into a record.
//
// Every address is `url_header`, the path as the caller gives it, then "?xram=" with a random
// number from 1 to 10000 and "&xtime=" with the wall clock in milliseconds: the server relies
// on that shape, so a path that ends in "?" keeps its two question marks. Every request also
// sends `app_id`. Nothing of a request's fields or of a reply's body is logged.
class MyHTTP {
 public:
  static constexpr int64_t TIMEOUT_MS = 5000;
  static constexpr int AS_REPLY = 1;
  static constexpr int AS_TIMEOUT = 8;
  static constexpr int AS_ERROR = 9;

  // What a request ended with.
  struct Record {
    int as_stat = AS_ERROR;         // 1 a reply arrived, 8 the time-out ran out, 9 it failed
    std::string http_stat = "error";  // "complete", "timeout" or "error"
    // With a reply: the body's name/value pairs (the server's res_stat, savekey, rand_id, jsonStr).
    std::map<std::string, std::string> fields;

    // A reply whose res_stat is "ok".
    bool ok() const;
    // A field of the reply, or the empty text.
    std::string field(const std::string& name) const;
  };
  using Handler = std::function<void(const Record&)>;
  using Fields = std::vector<std::pair<std::string, std::string>>;

  // `scheme` is "https" or "http"; `host` the game server's host (with a port where needed).
  MyHTTP(const std::string& scheme, const std::string& host, int appId);
  ~MyHTTP();
  MyHTTP(const MyHTTP&) = delete;
  MyHTTP& operator=(const MyHTTP&) = delete;

  std::string url_header;
  // The address of the last request.
  std::string url;
  // 1 while a request is open.
  int setuzokuchu = 0;

  // The authorities to trust instead of the system's (a PEM file; empty: the system's).
  std::string caFile;

  // Sends a request; false, with nothing sent and the handler never called, while another is
  // open. The handler is called once, from a later frame. A reply body may be as long as
  // `maxReplyBytes` (a whole save is much larger than an ordinary reply).
  bool _request(const std::string& path, const Fields& fields, Handler handler,
                size_t maxReplyBytes = DEFAULT_MAX_REPLY_BYTES);

  static constexpr size_t DEFAULT_MAX_REPLY_BYTES = 64 * 1024;

 private:
  void end(Record record);

  int appId_;
  Handler handler_;
  uint64_t requestId_ = 0;
  uint64_t timer_ = 0;
  std::string path_;
  // Tells a request's late callbacks from the current one's.
  uint64_t serial_ = 0;
};

}  // namespace mellowcap
