/*
 * Trades one JSON file per mail with the mail process: post writes a request, collect reads and
 * deletes the replies, and withdraw removes a request that is settled or too old. The class holds
 * only the folder path, so the caller must remember the ids from post and hand them to collect.
 * prepare has to succeed before the folders can be relied on.
 */
#include "server/mailbox.h"

#include <system_error>

#include "base/crypto.h"
#include "base/file_io.h"
#include "core/value.h"

namespace velkor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view JSON = ".json";
constexpr std::size_t HEARTBEAT_CAP = 64;

// The permissions are replaced even when the folder already existed, so one made earlier with
// wider access is narrowed too.
Error owner_only_folder(const fs::path& path) {
  if (FileIO::ensure_folder(path) != Error::ok) return Error::io_failed;
  std::error_code failed;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, failed);
  return failed ? Error::io_failed : Error::ok;
}

}  // namespace

// The fixed length and alphabet leave no room for a dot or a path separator, so a valid id cannot
// lead out of the folder.
bool Mailbox::valid_id(std::string_view id) {
  if (id.size() != 2 * ID_BYTES) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

Error Mailbox::prepare() const {
  for (const fs::path& path : {_folder, requests(), replies()}) {
    if (const Error failed = owner_only_folder(path); failed != Error::ok) return failed;
  }
  return Error::ok;
}

std::string Mailbox::post(std::string_view kind, std::string_view to, std::string_view code) const {
  const std::string id = Crypto::random_hex(ID_BYTES);
  if (id.empty()) return std::string();
  Value request = make_dict();
  request["id"] = id;
  request["kind"] = std::string(kind);
  request["to"] = std::string(to);
  request["code"] = std::string(code);
  request["minutes"] = CODE_MINUTES;
  const fs::path path = requests() / (id + std::string(JSON));
  if (FileIO::write_atomic(path, request.dump(), FileIO::Access::owner_only) != Error::ok) {
    // Clears the target after a failed write, since the file would hold the address and the code.
    FileIO::remove(path);
    return std::string();
  }
  return id;
}

void Mailbox::withdraw(const std::string& id) const {
  if (valid_id(id)) FileIO::remove(requests() / (id + std::string(JSON)));
}

std::optional<int64_t> Mailbox::heartbeat() const {
  std::string text;
  if (FileIO::read(heartbeat_path(), HEARTBEAT_CAP, text) != Error::ok) return std::nullopt;
  int64_t second = 0;
  bool digits = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      // Stops before the next digit could overflow: at or below this bound, ten times the value
      // plus 9 still fits in int64_t.
      if (second > (INT64_MAX - 9) / 10) return std::nullopt;
      second = second * 10 + (c - '0');
      digits = true;
    } else if (c != '\n' && c != '\r' && c != ' ') {
      return std::nullopt;
    }
  }
  // An empty or blank file gives no heartbeat instead of second 0.
  if (!digits) return std::nullopt;
  return second;
}

std::vector<Mailbox::Reply> Mailbox::collect(const std::set<std::string>& issued) const {
  std::vector<Reply> replies_found;
  std::vector<std::string> names;
  if (FileIO::list(replies(), names) != Error::ok) return replies_found;
  for (const std::string& name : names) {
    // The mail process's own replacement in progress.
    if (name.ends_with(".tmp")) continue;
    const fs::path path = replies() / name;
    const std::string id = name.ends_with(JSON) ? name.substr(0, name.size() - JSON.size()) : std::string();
    // The name must be an id plus ".json" and still be awaited; "x.json" is removed without being
    // opened.
    if (!valid_id(id) || !issued.contains(id)) {
      FileIO::remove(path);
      continue;
    }
    std::string text;
    const Error read = FileIO::read(path, REPLY_CAP, text);
    // The file is left in place, so a later pass can try it again.
    if (read == Error::unavailable) continue;
    // Deleted before parsing, so a malformed reply is not read on every pass. Its id is then not
    // reported, and the caller's own time limit ends the wait.
    FileIO::remove(path);
    if (read != Error::ok) continue;
    // Parsing without exceptions: bad JSON gives a discarded value, which fails the is_object
    // test.
    const Value reply = Value::parse(text, nullptr, false);
    if (!reply.is_object() || get_string(reply, "id", "") != id) continue;
    replies_found.push_back(Reply{id, get_bool(reply, "ok", false), get_string(reply, "error", "")});
    withdraw(id);
  }
  return replies_found;
}

}  // namespace velkor
