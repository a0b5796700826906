/*
 * Keeps an active device secret for each server address in a settings file, and beside it at most
 * one set-aside profile. Methods that change the file follow one order: take its revision, load
 * it, check the entries, edit the loaded copy, then commit through rewrite, which refuses when it
 * finds the file changed. A return before the commit therefore leaves the file as it was. Entries
 * are found by the hash of the address; apart from device_token, the methods work on those of the
 * current endpoint.
 */
#include "net/recovery_devices.h"

#include <system_error>

#include "base/crypto.h"
#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/settings_file.h"
#include "core/text_trim.h"
#include "net/beta_channel.h"
#include "net/link_environment.h"
#include "net/protocol.h"

namespace velkor {

namespace {

constexpr std::string_view kClient = "client";
constexpr std::string_view kAccounts = "accounts";
constexpr std::string_view kLocal = "local_profiles";
constexpr std::string_view kUnreadable = "unreadable";

// The file as settings: false when it exists but cannot be read as a whole.
bool load(const std::filesystem::path& path, SettingsFile& settings) {
  const Error error = settings.load(path);
  // An unavailable file is accepted as well, which lets device_token start a new profile from
  // empty settings.
  return error == Error::ok || error == Error::unavailable;
}

}  // namespace

// Writes `settings` over `path` unless the file changed since revision
// `before` was taken: a temporary file beside it, read back and compared,
// then renamed over the path after the revision check.
struct RecoveryDevicesRewrite {
  static bool run(SettingsFile& settings, const std::filesystem::path& path, const std::string& before);
};

bool RecoveryDevicesRewrite::run(SettingsFile& settings, const std::filesystem::path& path, const std::string& before) {
  // An unreadable file has no contents to compare with later, so it is not overwritten.
  if (before == kUnreadable) return false;
  // The random suffix keeps two writers from sharing a temporary file. Placing it beside the
  // target keeps both on one file system, where a rename can replace the target in one step.
  const std::string suffix = Crypto::random_hex(8);
  if (suffix.empty()) return false;
  std::filesystem::path temporary = path;
  temporary += std::string(".").append(suffix).append(".tmp");
  const std::string text = settings.to_text();
  bool done = false;
  if (FileIO::write_atomic(temporary, text, FileIO::Access::owner_only) == Error::ok) {
    std::string written;
    SettingsFile reread;
    const bool same = FileIO::read(temporary, FileIO::DEFAULT_READ_CAP, written) == Error::ok &&
                      reread.parse(written) == Error::ok && reread.to_text() == text;
    // The hook runs between the verification and the revision check, so a change it makes to the
    // file is noticed by that check.
    if (same && RecoveryDevices::_before_commit) RecoveryDevices::_before_commit();
    // For a file that did not exist both revisions are empty and the rename may create it; if one
    // has appeared meanwhile, its digest differs and it is kept.
    if (same && RecoveryDevices::revision(path) == before) {
      std::error_code error;
      std::filesystem::rename(temporary, path, error);
      done = !error;
      // The rename has already taken effect, so the result of the sync does not alter `done`. A
      // bare file name has an empty parent, for which "." stands in.
      if (done) FileIO::sync_folder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
    }
  }
  // Also runs after a failed write, which may have left a partial temporary file holding secrets.
  if (!done) FileIO::remove(temporary);
  return done;
}

namespace {

bool rewrite(SettingsFile& settings, const std::filesystem::path& path, const std::string& before) {
  return RecoveryDevicesRewrite::run(settings, path, before);
}

// Anything but text becomes "", which can never equal a valid 64-character secret.
std::string text_of(const Value& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// The active secret and the kept entry of the endpoint.
struct EndpointProfiles {
  std::string id;
  Value active;
  // Null when nothing is set aside; otherwise a dictionary with `device` and `nick`, and
  // `unlinked` when accept_verified made it.
  Value kept;
};

// Reads the current endpoint's entries and takes no address, so methods that receive one compare
// it with endpoint() first.
EndpointProfiles endpoint_profiles(const SettingsFile& settings) {
  EndpointProfiles profiles;
  profiles.id = RecoveryDevices::address_id(RecoveryDevices::endpoint());
  profiles.active = settings.get(kAccounts, profiles.id);
  profiles.kept = settings.get(kLocal, profiles.id);
  return profiles;
}

std::string kept_device(const Value& kept) { return text_of(member(kept, "device")); }

}  // namespace

std::filesystem::path RecoveryDevices::PROFILE() { return DataFolder::file(FILE_NAME); }

std::string RecoveryDevices::PUBLIC_URL() {
  const std::string host = LinkEnvironment::setting("velkor/public_host");
  // An unset host gives "" and not a bare scheme, so an empty result means there is no address.
  return host.empty() ? std::string() : std::string("wss://").append(host);
}

std::string RecoveryDevices::endpoint() {
  return BetaChannel::enabled() ? BetaChannel::address() : PUBLIC_URL();
}

bool RecoveryDevices::valid_secret(const Value& secret) {
  return secret.is_string() && Protocol::valid_token(secret.get_ref<const std::string&>());
}

// The address is hashed as written, without normalizing: the same server with and without a final
// slash would have two separate entries.
std::string RecoveryDevices::address_id(std::string_view address) { return Crypto::sha256_hex(address); }

// Gives "" for a missing file, "unreadable" for one that cannot be read, and otherwise a digest of
// its bytes. The digest is 64 hexadecimal characters, so the three results cannot be confused.
std::string RecoveryDevices::revision(const std::filesystem::path& path) {
  if (!FileIO::exists(path)) return {};
  std::string bytes;
  if (FileIO::read(path, FileIO::DEFAULT_READ_CAP, bytes) != Error::ok) return std::string(kUnreadable);
  return Crypto::sha256_hex(bytes);
}

// Finds or creates the secret for an address. A new secret is returned only after the rewrite
// succeeded, so a caller never signs in with one that would be lost at the next start.
std::string RecoveryDevices::device_token(std::string_view address, const std::filesystem::path& path) {
  if (BetaChannel::enabled() && (address.empty() || address != endpoint())) return {};
  if (BetaChannel::zorna()) return BetaChannel::key();
  if (path.empty()) return {};
  // Taken before the load: a change between the two steps then shows up at the commit. In the
  // opposite order it would go unnoticed and be overwritten.
  const std::string before = revision(path);
  SettingsFile settings;
  if (!load(path, settings)) return {};
  const std::string id = address_id(address);
  std::string secret;
  if (settings.has(kAccounts, id)) {
    const Value stored = settings.get(kAccounts, id);
    // A damaged entry is left in place and reported as failure; creating a new secret here would
    // silently replace the player's profile.
    if (!valid_secret(stored)) return {};
    secret = stored.get<std::string>();
    // When the address is already the saved one nothing needs to change, and the file is not
    // rewritten.
    if (text_of(settings.get(kClient, "address")) == address) return secret;
  } else {
    // Yields the 64 hexadecimal characters that valid_secret expects.
    secret = Crypto::random_hex(32);
    if (secret.empty() || settings.set(kAccounts, id, secret) != Error::ok) return {};
  }
  if (settings.set(kClient, "address", std::string(address)) != Error::ok) return {};
  if (FileIO::ensure_folder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path()) !=
      Error::ok) {
    return {};
  }
  return rewrite(settings, path, before) ? secret : std::string();
}

bool RecoveryDevices::has_remote(std::string_view address, const std::filesystem::path& path) {
  if (address != endpoint()) return false;
  SettingsFile settings;
  if (!load(path, settings)) return false;
  const EndpointProfiles profiles = endpoint_profiles(settings);
  if (!valid_secret(profiles.active)) return false;
  const Value& device = member(profiles.kept, "device");
  // A set-aside secret equal to the active one is not another profile, so it does not count.
  return valid_secret(device) && device != profiles.active;
}

std::string RecoveryDevices::previous(std::string_view address, const std::filesystem::path& path) {
  if (address != endpoint()) return {};
  SettingsFile settings;
  if (!load(path, settings)) return {};
  const EndpointProfiles profiles = endpoint_profiles(settings);
  const Value& device = member(profiles.kept, "device");
  const Value& nick = member(profiles.kept, "nick");
  if (!valid_secret(device) || !nick.is_string() || device == profiles.active) return {};
  return nick.get<std::string>();
}

// Switches the active secret. A given `device` becomes active and the current one is set aside; an
// empty `device` returns to the one set aside. From A, activating B keeps A; activating C next
// still keeps A, because an existing entry is not replaced; an empty `device` then restores A and
// removes the entry.
bool RecoveryDevices::activate(std::string_view address, std::string_view current_nick, std::string_view device,
                               const std::filesystem::path& path) {
  const std::string before = revision(path);
  SettingsFile settings;
  if (address != endpoint() || !load(path, settings)) return false;
  const EndpointProfiles profiles = endpoint_profiles(settings);
  const bool has_kept = !profiles.kept.is_null();
  if (!valid_secret(profiles.active) || (has_kept && !profiles.kept.is_object())) return false;
  std::string chosen(device);
  if (chosen.empty()) {
    if (!valid_secret(member(profiles.kept, "device"))) return false;
    chosen = kept_device(profiles.kept);
    settings.erase(kLocal, profiles.id);
  } else if (!has_kept) {
    Value entry = make_dict();
    entry["device"] = profiles.active;
    entry["nick"] = std::string(current_nick);
    if (settings.set(kLocal, profiles.id, std::move(entry)) != Error::ok) return false;
  } else if (!valid_secret(member(profiles.kept, "device"))) {
    return false;
  }
  // Checked after the edits above, which is harmless because they touched only the loaded copy.
  // Choosing the secret that is already active counts as failure.
  if (!valid_secret(chosen) || chosen == text_of(profiles.active)) return false;
  if (settings.set(kAccounts, profiles.id, chosen) != Error::ok) return false;
  if (settings.set(kClient, "address", std::string(address)) != Error::ok) return false;
  return rewrite(settings, path, before);
}

bool RecoveryDevices::accept_verified(std::string_view expected, std::string_view secret, std::string_view guest,
                                      const std::filesystem::path& path) {
  const std::string before = revision(path);
  SettingsFile settings;
  if (!valid_secret(std::string(expected)) || !load(path, settings)) return false;
  const EndpointProfiles profiles = endpoint_profiles(settings);
  // The answer belongs to the secret it was requested for; if another has become active meanwhile,
  // it must not be applied.
  if (text_of(profiles.active) != expected) return false;
  // With no new secret this is a pure check that `expected` is still active, and nothing is
  // written.
  if (secret.empty()) return true;
  if (!valid_secret(std::string(secret)) || secret == expected) return false;
  // A guest name sets the old secret aside, replacing an earlier entry. Without one, the entry
  // already there stays unchanged.
  if (!guest.empty()) {
    Value entry = make_dict();
    entry["device"] = std::string(expected);
    entry["nick"] = std::string(guest);
    entry["unlinked"] = true;
    if (settings.set(kLocal, profiles.id, std::move(entry)) != Error::ok) return false;
  }
  if (settings.set(kAccounts, profiles.id, std::string(secret)) != Error::ok) return false;
  return rewrite(settings, path, before);
}

// Replaces the active secret with a fresh random one, so the device continues as a new profile.
// `expected` must still be active.
bool RecoveryDevices::sign_out(std::string_view expected, const std::filesystem::path& path) {
  const std::string before = revision(path);
  SettingsFile settings;
  if (!valid_secret(std::string(expected)) || !load(path, settings)) return false;
  const EndpointProfiles profiles = endpoint_profiles(settings);
  if (text_of(profiles.active) != expected) return false;
  const std::string fresh = Crypto::random_hex(32);
  // If the set-aside entry holds the secret being signed out, it goes too; otherwise activate
  // could bring it back. An entry for a different secret stays.
  if (kept_device(profiles.kept) == expected) settings.erase(kLocal, profiles.id);
  if (!valid_secret(fresh) || fresh == expected) return false;
  if (settings.set(kAccounts, profiles.id, fresh) != Error::ok) return false;
  return rewrite(settings, path, before);
}

std::string RecoveryDevices::guest_candidate(std::string_view expected, const std::filesystem::path& path) {
  SettingsFile settings;
  if (!load(path, settings)) return {};
  const EndpointProfiles profiles = endpoint_profiles(settings);
  // The offer holds only while `expected` is active, so a caller with an outdated secret gets "".
  if (!valid_secret(profiles.active) || text_of(profiles.active) != expected) return {};
  const Value& device = member(profiles.kept, "device");
  if (!valid_secret(device) || device == profiles.active) return {};
  return device.get<std::string>();
}

// Settles which profile remains after a preview of the set-aside one, and returns the secret then
// active or "" on refusal. With `expected` A and candidate B: a linked B leaves A active, an
// unlinked B with a nick becomes active, and both cases drop the entry. An unlinked B without a
// nick returns A and writes nothing.
std::string RecoveryDevices::resolve_guest(std::string_view expected, std::string_view candidate,
                                           const Value& preview, const std::filesystem::path& path) {
  const Value& mail = member(preview, "mail");
  // A missing nick counts as an empty one, while a nick that is present but not text is refused
  // below. The conditional yields a new value whose life the reference extends.
  const Value& nick = has_member(preview, "nick") ? member(preview, "nick") : Value("");
  if (!valid_secret(std::string(candidate)) || get_string(preview, "type", "") != "lobby" ||
      !get_bool(preview, "access", false) || get_string(preview, "status", "") != "preview" || !mail.is_object() ||
      !member(mail, "linked").is_boolean() || !nick.is_string()) {
    return {};
  }
  const std::string before = revision(path);
  SettingsFile settings;
  // guest_candidate reads the file a second time. Both reads follow `before`, so a change between
  // them makes the rewrite refuse.
  if (!load(path, settings) || guest_candidate(expected, path) != candidate) return {};
  const bool linked = member(mail, "linked").get<bool>();
  const std::string name(TextTrim::edges(nick.get<std::string>()));
  if (!linked && name.empty()) return std::string(expected);
  const EndpointProfiles profiles = endpoint_profiles(settings);
  const std::string active = linked ? std::string(expected) : std::string(candidate);
  settings.erase(kLocal, profiles.id);
  if (settings.set(kAccounts, profiles.id, active) != Error::ok) return {};
  return rewrite(settings, path, before) ? active : std::string();
}

}  // namespace velkor
