// DEFLATE streams, inflated with a cap on what they may grow to.
#include <cstdlib>

#include "base/deflate.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  constexpr size_t CAP = 1 << 20;
  Bytes out;
  if (Deflate::decompress({data, size}, CAP, out) == Error::ok && out.size() > CAP) std::abort();
  return 0;
}
