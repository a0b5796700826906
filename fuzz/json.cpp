// JSON text as the game's files and the wire carry it.
#include <cstdlib>

#include "base/value_codec.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  Value value;
  if (ValueCodec::parse_json(fuzz::as_text(data, size), value) != Error::ok) return 0;
  // What was read writes back and reads again as the same value.
  Value again;
  if (ValueCodec::parse_json(ValueCodec::to_json(value), again) != Error::ok || again != value) std::abort();
  return 0;
}
