// figure_guides <folder>: writes <folder>/<hero>.svg, the drawing guide of
// every hero picture. Exits 2 on a wrong call, 1 when a file cannot be
// written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "arena/figure_guide.h"
#include "catalog/game_database.h"

int main(int argc, char** argv) {
  // An empty folder name is a wrong call too, and exits before anything is created.
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: figure_guides <folder>\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  // With an error code this reports failure instead of throwing; a folder that already exists is
  // no error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "figure_guides: cannot make %s (%s)\n", folder.string().c_str(), error.message().c_str());
    return 1;
  }
  int written = 0;
  for (const std::string_view hero : velkor::GameDatabase::HERO_ORDER) {
    const std::filesystem::path path = folder / std::string(hero).append(".svg");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << velkor::FigureGuide::svg(hero);
    // Closed before the check because closing flushes the last bytes: a failed open, write or
    // flush then all show in the stream's state. Guides written before a failure stay in the
    // folder.
    out.close();
    if (!out) {
      std::fprintf(stderr, "figure_guides: cannot write %s\n", path.string().c_str());
      return 1;
    }
    ++written;
  }
  std::printf("figure_guides: %d guides in %s\n", written, folder.string().c_str());
  return 0;
}
