#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "store/MyHTTP.h"

namespace mellowcap {

class MySqlLite;

// The data transfer's three sequences over the save store: the upload of the whole database
// under a code pair the server issues, its withdrawal, and the import of an uploaded save on
// another device. Each sequence chains its requests from the previous reply and ends in exactly
// one call of its handler. Upload and withdrawal share one handler slot, the import has its own;
// starting an operation replaces the handler in its slot.
//
// The file an import downloads is hostile input: it is decoded strictly, checked by
// SaveFileCheck and rebuilt by our own code before anything of it reaches the database.
class SaveTransfer {
 public:
  // Where the server is.
  struct Server {
    std::string scheme = "https";
    std::string host;
    int appId = 154;
    std::string caFile;  // the authorities to trust instead of the system's (empty: the system's)
  };
  using SendHandler = std::function<void(int ok, const std::string& savekey, const std::string& rand_id)>;
  using ResultHandler = std::function<void(int ok)>;

  // The longest Base64 text of a save taken from the server; a real save is tens of kilobytes.
  static constexpr size_t MAX_JSON_CHARS = 16u << 20;
  // Request 4's reply: the text above, URL-encoded at worst three bytes a character, and a
  // little more for the other fields.
  static constexpr size_t MAX_SAVE_REPLY_BYTES = 3 * MAX_JSON_CHARS + (64u << 10);

  static constexpr const char* PATH_GET_SAVEKEY = "ikou_ver2/get_savekey.php?";
  static constexpr const char* PATH_SAVE_JSON = "ikou_ver2/save_json.php?";
  static constexpr const char* PATH_SAVE_CAN = "ikou_ver2/save_can.php?";
  static constexpr const char* PATH_SAVE_GET = "ikou_ver2/save_get.php";
  static constexpr const char* PATH_SAVE_CHECK = "ikou_ver2/save_check.php?";
  static constexpr const char* PATH_SAVE_COMP = "ikou_ver2/save_comp.php?";

  SaveTransfer(MySqlLite& store, Server server);
  ~SaveTransfer();
  SaveTransfer(const SaveTransfer&) = delete;
  SaveTransfer& operator=(const SaveTransfer&) = delete;

  void sendSaveData(SendHandler handler);
  void sendSaveCan(const std::string& savekey, const std::string& rand_id, ResultHandler handler);
  void getSaveData(const std::string& savekey, const std::string& rand_id, ResultHandler handler);

  // The client, made at the first operation (null before).
  MyHTTP* client() { return http_.get(); }
  // The file the import rebuilds the downloaded save into, beside the scratch file.
  std::string rebuiltName() const;

  // 16 letters of a-z and A-Z, each drawn with equal chance from the system's random source.
  static std::string newUserId();

 private:
  MyHTTP& http();
  void reportSend(int ok, const std::string& savekey = {}, const std::string& rand_id = {});
  void reportGet(int ok);
  // Import, step 3: the downloaded text, checked, written, read back and rebuilt.
  void takeDownloaded(const MyHTTP::Record& reply);
  // Import, step 6: the server has confirmed the file.
  void install();
  // A failure after the database file was replaced: the backup goes back over it.
  void restoreBackup();
  void removeScratch();
  std::string text(const std::string& key) const;
  void setText(const std::string& key, const std::string& value);

  MySqlLite& store_;
  Server server_;
  std::unique_ptr<MyHTTP> http_;
  SendHandler sendHandler_;
  ResultHandler getHandler_;
  // The codes of the operation under way.
  std::string savekey_;
  std::string rand_id_;
};

}  // namespace mellowcap
