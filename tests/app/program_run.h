#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/temp_folder.h"

namespace velkor::test {

// One run of a program with its standard output and error output caught,
// started without a display (no X11, Wayland or runtime folder) and with a
// data folder of its own, as on a headless machine.
struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;

  static ProgramRun of(const std::string& program, const std::vector<std::string>& args) {
    TempFolder folder;
    const std::string out_path = folder.file("out").string();
    const std::string err_path = folder.file("err").string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
      setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
      dup2(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
      dup2(open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    run.out = read(out_path);
    run.err = read(err_path);
    return run;
  }

 private:
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

}  // namespace velkor::test
