/*
 * Resolves each store setting from the source set in the struct, else from the process, project or
 * user default, and parses comma-separated lists of store ids.
 */
#include "server/store_setup.h"

#include <cstdlib>

#include "base/data_folder.h"
#include "base/project_settings.h"
#include "core/value.h"
#include "net/beta_channel.h"
#include "server/https_store_verifier.h"

namespace velkor {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Text of blanks only ends here, so the search from the back always finds a character.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> StoreSetup::variable(std::string_view name) const {
  std::optional<std::string> value;
  // A lookup that is set replaces the process environment entirely: a name it does not know is not
  // looked up there.
  if (environment) {
    value = environment(name);
  } else if (const char* found = std::getenv(std::string(name).c_str())) {
    value = std::string(found);
  }
  if (value && value->empty()) value.reset();
  return value;
}

std::unique_ptr<StoreVerifier> StoreSetup::make_verifier(const std::string& secret) const {
  if (verifier) return verifier(secret);
  return HttpsStoreVerifier::make(ProjectSettings::get(HttpsStoreVerifier::URL_SETTING), secret);
}

std::filesystem::path StoreSetup::folder() const { return data_folder.empty() ? DataFolder::path() : data_folder; }

std::vector<std::string> StoreSetup::items(std::string_view text) {
  std::vector<std::string> found;
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = text.find(',', begin);
    // For "a, b," the commas at 1 and 4 give "a" and "b"; then `begin` is 5, the text's length,
    // and the rest is one last empty item.
    found.emplace_back(trimmed(text.substr(begin, comma == std::string_view::npos ? comma : comma - begin)));
    if (comma == std::string_view::npos) return found;
    begin = comma + 1;
  }
}

bool StoreSetup::read_uids(std::string_view text, std::set<std::string>& out) {
  // Collected apart, so that a bad item halfway leaves `out` alone; repeated ids collapse into
  // one.
  std::set<std::string> uids;
  for (std::string& uid : items(text)) {
    if (!BetaChannel::valid(Value(uid), Value("x"))) return false;
    uids.insert(std::move(uid));
  }
  if (uids.empty()) return false;
  out = std::move(uids);
  return true;
}

}  // namespace velkor
