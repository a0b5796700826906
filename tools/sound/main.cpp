// velkor_sound: renders the game's sound bank from its recipe tables.
//
//   velkor_sound --out <folder> [--group <name>]... [--stamp <file>]
//
// Without --group every group is written. The stamp file is touched after a
// group has been written whole, for the build's dependency tracking.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "sound_generator.h"

int main(int argc, char** argv) {
  std::string out, stamp;
  std::vector<std::string> groups;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--out" && has_value) {
      out = argv[++i];
    } else if (arg == "--group" && has_value) {
      groups.emplace_back(argv[++i]);
    } else if (arg == "--stamp" && has_value) {
      stamp = argv[++i];
    } else {
      std::fprintf(stderr, "velkor_sound: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: velkor_sound --out <folder> [--group <name>]... [--stamp <file>]\n");
    return 2;
  }
  if (groups.empty()) groups = velkor::SoundGenerator::groups();
  for (const std::string& group : groups) {
    const auto report = velkor::SoundGenerator::write_group(group, out);
    for (const std::string& problem : report.problems) std::fprintf(stderr, "velkor_sound: %s\n", problem.c_str());
    if (!report.ok) return 1;
  }
  if (!stamp.empty()) {
    std::ofstream touch(stamp, std::ios::trunc);
    touch << "written\n";
    if (!touch) {
      std::fprintf(stderr, "velkor_sound: cannot write %s\n", stamp.c_str());
      return 1;
    }
  }
  return 0;
}
