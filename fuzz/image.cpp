// Pictures of the resource tree, as the game loads its own files: a cut or
// hostile PNG, JPEG or WebP gives no picture, never a crash.
#include <cstdlib>

#include "engine/image.h"
#include "engine/resource_tree.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  static const engine::ResourceTree tree(fuzz::scratch_folder());
  fuzz::write_scratch("picture.png", data, size);
  const engine::Image picture = tree.load_image("picture.png");
  if (!picture.is_empty() && (picture.width() > engine::Image::MAX_SIDE || picture.height() > engine::Image::MAX_SIDE)) {
    std::abort();
  }
  return 0;
}
