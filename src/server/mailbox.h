#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"

namespace velkor {

// The folder through which the server and the outside mail process trade
// files. The server writes "requests/<id>.json" {id, kind "code" |
// "no_profile", to, code, minutes}; the mail process answers with
// "replies/<id>.json" {id, ok, error} and keeps "heartbeat", the Unix
// second of its last write. Ids are 16 secure random bytes in hex, made
// here: no file name ever comes from an address or anything a client sent.
// The folder and its files are readable by their owner only.
class Mailbox {
 public:
  static constexpr std::size_t REPLY_CAP = 64 * 1024;
  static constexpr std::size_t ID_BYTES = 16;
  static constexpr int CODE_MINUTES = 10;

  struct Reply {
    std::string id;
    bool ok = false;
    std::string error;
  };

  explicit Mailbox(std::filesystem::path folder) : _folder(std::move(folder)) {}

  const std::filesystem::path& folder() const { return _folder; }
  std::filesystem::path requests() const { return _folder / "requests"; }
  std::filesystem::path replies() const { return _folder / "replies"; }
  std::filesystem::path heartbeat_path() const { return _folder / "heartbeat"; }

  // Creates the folder and its two subfolders, owner-only.
  Error prepare() const;
  // Writes one request by atomic replacement; answers its id, "" on failure.
  std::string post(std::string_view kind, std::string_view to, std::string_view code) const;
  // Removes a request that will not be answered any more.
  void withdraw(const std::string& id) const;
  // The Unix second of the mail process's last write, when it left one.
  std::optional<int64_t> heartbeat() const;
  // The replies to `issued` ids; both files of each are deleted. Any other
  // reply, and one above REPLY_CAP, is deleted unread.
  std::vector<Reply> collect(const std::set<std::string>& issued) const;

  // A name the server could have made: 32 lower-case hex characters.
  static bool valid_id(std::string_view id);

 private:
  std::filesystem::path _folder;
};

}  // namespace velkor
