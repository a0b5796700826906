#pragma once

#include "engine/font_library.h"

namespace velkor::engine {

// A font library that sees the project's bundled faces only, whatever the
// machine has installed, as every test that draws real text needs.
inline FontLibrary& bundled_fonts() {
  static FontLibrary library(FontLibrary::Options{FontLibrary::default_font_folder(), false});
  return library;
}

}  // namespace velkor::engine
