// The table journal replayed onto its checkpoint at start-up. Inputs starting
// with an odd byte are record payloads framed here as the journal frames them
// (length, its complement, the payload, its SHA-256), so that the fuzzer also
// reaches the replay behind the digests.
#include "base/crypto.h"
#include "fuzz_file.h"
#include "server/table_journal.h"

namespace {

void put_u32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  if (size == 0) return 0;
  std::string file(fuzz::as_text(data + 1, size - 1));
  if (data[0] & 1) {
    const std::string payload = file;
    file.clear();
    put_u32(file, static_cast<uint32_t>(payload.size()));
    put_u32(file, static_cast<uint32_t>(payload.size()) ^ 0xFFFFFFFFu);
    file += payload;
    const Crypto::Digest digest = Crypto::sha256(payload);
    file.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  }
  Value state = make_dict();
  state["generation"] = "fuzz-generation";
  state["tables"] = make_dict();
  TableJournal journal;
  std::string why;
  const auto path =
      fuzz::write_scratch("velkor_server.bin.wal", reinterpret_cast<const uint8_t*>(file.data()), file.size());
  (void)journal.recover(path, state, why);
  return 0;
}
