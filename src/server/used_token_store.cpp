/*
 * Remembers used uid and otp pairs as files in one folder, so the marks outlive a restart. Marking
 * writes a file named after the pair's hash with the time of use inside, and the check only asks
 * whether that file exists. Pruning deletes old files, after which the pair counts as unused
 * again. prepare creates the folder, so it comes first.
 */
#include "server/used_token_store.h"

#include <charconv>
#include <chrono>
#include <vector>

#include "base/crypto.h"
#include "base/file_io.h"

namespace velkor {

namespace {

bool token_file(std::string_view name) {
  return name.size() == 2 * Crypto::DIGEST_SIZE &&
         name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

// The colon keeps the parts apart: "ab" with "c" and "a" with "bc" hash differently.
std::string UsedTokenStore::file_name(std::string_view uid, std::string_view otp) {
  std::string joined(uid);
  joined.append(":").append(otp);
  return Crypto::sha256_hex(joined);
}

bool UsedTokenStore::prepare(int64_t now) {
  if (_folder.empty() || FileIO::ensure_folder(_folder) != Error::ok) return false;
  prune(now, true);
  return true;
}

bool UsedTokenStore::used(std::string_view uid, std::string_view otp) const {
  return FileIO::exists(_folder / file_name(uid, otp));
}

Error UsedTokenStore::mark(std::string_view uid, std::string_view otp, int64_t now) {
  if (FileIO::write_atomic(_folder / file_name(uid, otp), std::to_string(now), FileIO::Access::owner_only) !=
      Error::ok) {
    return Error::io_failed;
  }
  return Error::ok;
}

// Text that is not entirely a number falls back on the file's write time. The file clock may have
// another epoch, so only the age is carried over: 90 seconds old at 1000 gives 910.
int64_t UsedTokenStore::_used_at(const std::filesystem::path& file) const {
  std::string text;
  int64_t second = 0;
  if (FileIO::read(file, 32, text) == Error::ok) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), second);
    if (error == std::errc() && end == text.data() + text.size()) return second;
  }
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  // Zero makes the file look very old to prune.
  if (error) return 0;
  const auto age = std::filesystem::file_time_type::clock::now() - written;
  return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) -
         std::chrono::duration_cast<std::chrono::seconds>(age).count();
}

std::size_t UsedTokenStore::prune(int64_t now, bool force) {
  if (!force && now < _next_prune) return 0;
  // Set before listing, so a failed listing also waits for the next interval.
  _next_prune = now + PRUNE_EVERY;
  std::vector<std::string> names;
  if (FileIO::list(_folder, names) != Error::ok) return 0;
  std::size_t removed = 0;
  for (const std::string& name : names) {
    // Only token files are ever removed here, whatever else the folder holds.
    if (!token_file(name)) continue;
    const std::filesystem::path file = _folder / name;
    if (now - _used_at(file) < KEEP_SECONDS) continue;
    if (FileIO::remove(file) == Error::ok) ++removed;
  }
  return removed;
}

}  // namespace velkor
