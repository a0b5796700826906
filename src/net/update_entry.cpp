/*
 * Decides at start-up whether this program should hand over to the launcher in its own folder, and
 * reports back when the launcher started it. route() starts the launcher and then quits, but only
 * for a plain start without arguments. started() handles the other direction by writing a marker
 * file named after the boot id. Both ask a Platform for facts about the system, so the decisions
 * themselves hold no system calls apart from writing the marker.
 */
#include "net/update_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/features.h"
#include "base/file_io.h"
#include "base/project_settings.h"
#include "base/user_args.h"
#include "net/beta_channel.h"
#include "net/link_environment.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace velkor {

namespace {

class SystemPlatform final : public UpdateEntry::Platform {
 public:
  bool windows() const override {
#if defined(_WIN32)
    return true;
#else
    return false;
#endif
  }
  bool development() const override { return Features::has("editor"); }
  bool edition() const override { return BetaChannel::enabled(); }
  bool has_display() const override { return windows(); }
  std::vector<std::string> user_args() const override { return UserArgs::all(); }
  // This program takes no switches of its own besides the user's.
  std::vector<std::string> program_args() const override { return {}; }
  std::optional<std::string> environment(std::string_view name) const override {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy. Null
    // means unset and differs from a variable set to "".
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }
  std::filesystem::path executable_folder() const override { return LinkEnvironment::executable_folder(); }
  bool file_exists(const std::filesystem::path& path) const override {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    return std::filesystem::is_regular_file(path, error);
  }
  bool start_process(const std::filesystem::path& program) override {
#if defined(_WIN32)
    // The absolute path is the application name, so no search path is used;
    // the command line holds the same path quoted.
    const std::wstring application = program.wstring();
    // CreateProcessW may write into the command line, so it gets a mutable buffer of its own.
    std::wstring command = L"\"" + application + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        program.parent_path().wstring().c_str(), &startup, &process)) {
      return false;
    }
    // Closing the handles does not end the new process; keeping them would leak both.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
#else
    (void)program;
    return false;
#endif
  }
};

}  // namespace

UpdateEntry::Platform& UpdateEntry::system() {
  static SystemPlatform platform;
  return platform;
}

// The id becomes part of a file name, and hex digits alone leave no room for separators or dots.
// The cast matters because isxdigit is undefined for negative char values.
bool UpdateEntry::valid_boot_id(std::string_view id) {
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Returns the launcher's path, or "" when there is nothing to start. The folder must be absolute
// so that the result does not depend on the working folder.
std::string UpdateEntry::launcher(const Platform& platform) {
  if (!platform.windows() || platform.development() || platform.edition()) return {};
  const std::filesystem::path folder = platform.executable_folder();
  if (folder.empty() || !folder.is_absolute()) return {};
  const std::filesystem::path program = folder / LAUNCHER;
  // A launcher without the server file beside it is treated as no launcher at all.
  if (!platform.file_exists(program) || !platform.file_exists(folder / SERVER_FILE)) return {};
  return program.string();
}

bool UpdateEntry::restart(Platform& platform) {
  const std::string program = launcher(platform);
  return !program.empty() && platform.start_process(program);
}

bool UpdateEntry::route(const std::function<void()>& quit, Platform& platform) {
  if (!platform.windows() || platform.development() || platform.edition() || !platform.has_display()) return false;
  // Any argument keeps this process running. That includes LAUNCHED, so a program the launcher
  // started with it does not start the launcher again.
  if (!platform.user_args().empty() || !platform.program_args().empty()) return false;
  // quit comes only after a successful start; if the launcher cannot be started, this program
  // carries on.
  if (!restart(platform)) return false;
  if (quit) quit();
  return true;
}

// Each unmet condition ends this silently, since a missing marker must not stop the program from
// starting.
void UpdateEntry::started(const Platform& platform) {
  if (!platform.windows() || platform.edition()) return;
  const std::vector<std::string> args = platform.user_args();
  if (std::find(args.begin(), args.end(), LAUNCHED) == args.end()) return;
  const std::string id = platform.environment(BOOT_ID).value_or("");
  if (!valid_boot_id(id)) return;
  // An unset variable gives an empty path, which the next check turns away together with relative
  // ones.
  const std::filesystem::path local(platform.environment(LOCAL_DATA).value_or(""));
  if (local.empty() || !local.is_absolute()) return;
  const std::filesystem::path folder = local / MARKER_FOLDER;
  if (FileIO::ensure_folder(folder) != Error::ok) return;
  (void)FileIO::write_atomic(folder / (id + ".ready"), ProjectSettings::version());
}

}  // namespace velkor
