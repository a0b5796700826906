// The game's entry point. Until the window layer exists it only reports the
// build it is.
#include <cstdio>

#include "base/project_settings.h"

int main() {
  std::printf("Velkor Quorv Tormane %s\n", velkor::ProjectSettings::version().c_str());
  return 0;
}
