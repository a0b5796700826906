// MessagePack as the server's frames, checkpoint and journal carry it.
#include <cstdlib>

#include "base/value_codec.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  Value value;
  if (ValueCodec::decode({data, size}, value) != Error::ok) return 0;
  const Bytes encoded = ValueCodec::encode(value);
  // Compared as bytes: a NaN read from the input never equals itself.
  Value again;
  if (encoded.empty() || ValueCodec::decode(encoded, again) != Error::ok || ValueCodec::encode(again) != encoded) {
    std::abort();
  }
  return 0;
}
