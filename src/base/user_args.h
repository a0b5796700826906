#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// The program's user arguments (the command line without the program's own
// name). The entry point sets them once from argv; touch mode, the audio
// service and the shop read them on every call, and tests set their own.
class UserArgs {
 public:
  static void set(std::vector<std::string> args);
  static void set(int argc, const char* const* argv);
  static const std::vector<std::string>& all();
  // Whether `arg` is one of the arguments, exactly.
  static bool has(std::string_view arg);
};

}  // namespace velkor
