// The dedicated server's checkpoint file, as a crash or a disk may leave it.
// Inputs starting with an odd byte are payloads framed here first, so that the
// fuzzer also reaches the decoding behind the integrity frame.
#include "fuzz_file.h"
#include "server/checkpoint_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  if (size == 0) return 0;
  std::string file(fuzz::as_text(data + 1, size - 1));
  if (data[0] & 1) file = CheckpointFile::frame(file);
  Value state;
  std::string why;
  const auto path =
      fuzz::write_scratch("velkor_server.bin", reinterpret_cast<const uint8_t*>(file.data()), file.size());
  (void)CheckpointFile::read(path, state, why);
  return 0;
}
