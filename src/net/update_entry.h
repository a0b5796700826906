#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// The hand-off of an installed Windows copy to its desktop launcher, and the
// start-up marker the launcher waits for. Only Windows builds outside an
// edition channel ever act; everywhere else every answer is "no". The
// platform facts come through `Platform`, so the rules run anywhere with a
// fake. Every failure falls back to starting the game normally, and every
// failure of the marker is silent.
class UpdateEntry {
 public:
  UpdateEntry() = delete;

  static constexpr std::string_view LAUNCHER = "VelkorLauncher.exe";
  static constexpr std::string_view SERVER_FILE = "server.txt";
  static constexpr std::string_view LAUNCHED = "--velkor-launched";
  static constexpr std::string_view BOOT_ID = "VELKOR_BOOT_ID";
  static constexpr std::string_view LOCAL_DATA = "LOCALAPPDATA";
  static constexpr std::string_view MARKER_FOLDER = "VelkorQuorvTormane/Startup";

  class Platform {
   public:
    virtual ~Platform() = default;
    virtual bool windows() const = 0;
    // A development run (the editor), or an edition build: never hands off.
    virtual bool development() const = 0;
    virtual bool edition() const = 0;
    virtual bool has_display() const = 0;
    virtual std::vector<std::string> user_args() const = 0;
    virtual std::vector<std::string> program_args() const = 0;
    virtual std::optional<std::string> environment(std::string_view name) const = 0;
    virtual std::filesystem::path executable_folder() const = 0;
    virtual bool file_exists(const std::filesystem::path& path) const = 0;
    // Starts `program` (an absolute path, no search) without arguments.
    virtual bool start_process(const std::filesystem::path& program) = 0;
  };
  // The machine this process runs on.
  static Platform& system();

  // The launcher beside the executable, when this copy hands off; else "".
  static std::string launcher(const Platform& platform = system());
  static bool restart(Platform& platform = system());
  // True when the start went to the launcher; `quit` has then been called.
  static bool route(const std::function<void()>& quit, Platform& platform = system());
  // Leaves the start-up marker with the build label.
  static void started(const Platform& platform = system());
  // 32 hexadecimal characters.
  static bool valid_boot_id(std::string_view id);
};

}  // namespace velkor
