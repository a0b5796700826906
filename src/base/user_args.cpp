/*
 * Keeps one argument list for the whole process in a function-local static, which set() replaces
 * as a whole. all() hands out a reference to that list, so a later set() changes what its holders
 * see.
 */
#include "base/user_args.h"

#include <algorithm>

namespace velkor {

namespace {

std::vector<std::string>& stored() {
  static std::vector<std::string> args;
  return args;
}

}  // namespace

void UserArgs::set(std::vector<std::string> args) { stored() = std::move(args); }

void UserArgs::set(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc && argv; ++i) {
    if (argv[i]) args.emplace_back(argv[i]);
  }
  set(std::move(args));
}

const std::vector<std::string>& UserArgs::all() { return stored(); }

bool UserArgs::has(std::string_view arg) {
  const auto& args = stored();
  return std::find(args.begin(), args.end(), arg) != args.end();
}

}  // namespace velkor
