/*
 * Compares a journal record built in place with one assembled independently, byte for byte, and
 * checks when the builder refuses. The journal holds the generation, set by rotate, and the
 * sequence, which moves on with append_record; the caller owns the buffer and passes it through
 * begin_record, its own append of the encoded tables, and finish_record, in that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/crypto.h"
#include "base/temp_folder.h"
#include "base/value_codec.h"
#include "server/table_journal.h"

namespace velkor {
namespace {

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A record as the file format defines it, built the plain way: the length,
// its complement, the encoded {generation, sequence, tables} and its SHA-256.
std::string plain_record(const std::string& generation, int64_t sequence, const Value& tables) {
  Value payload = make_dict();
  payload["generation"] = generation;
  payload["sequence"] = sequence;
  payload["tables"] = tables;
  const std::string body = text(ValueCodec::encode(payload));
  std::string out;
  // Least significant byte first, whatever the machine's byte order: 70000 is 0x00011170 and goes
  // out as 70 11 01 00.
  const auto put = [&out](uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(static_cast<uint32_t>(body.size()));
  put(static_cast<uint32_t>(body.size()) ^ 0xFFFFFFFFu);
  out += body;
  // The digest covers the payload alone, not the two length words before it.
  const Crypto::Digest digest = Crypto::sha256(body);
  out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  return out;
}

Value tables_of(int step, std::size_t filler) {
  Value tables = make_dict();
  tables["t1"] = {{"table", {{"id", "t1"}, {"step", step}, {"notes", std::string(filler, 'x')}}},
                  {"game", {{"round", step}}}};
  return tables;
}

// The journal record built in place, in a buffer reused from record to
// record, holds exactly the bytes of the plain construction.
TEST(JournalRecordInPlace, MatchesThePlainRecordInAReusedBuffer) {
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin.wal");
  TableJournal journal;
  journal.rotate(path, "gen-a");
  std::string buffer = "left over from an earlier record, longer than its header";
  // The small record after the 70000-byte one shows that no tail of a longer record survives in
  // the reused buffer.
  for (const std::size_t filler : {std::size_t{0}, std::size_t{70000}, std::size_t{12}}) {
    const Value tables = tables_of(static_cast<int>(filler % 97), filler);
    ASSERT_TRUE(journal.begin_record(buffer));
    buffer += text(ValueCodec::encode(tables));
    ASSERT_TRUE(journal.finish_record(buffer));
    // A record carries the number it will have once appended, hence the + 1; three appends leave
    // the sequence at 3.
    EXPECT_EQ(buffer, plain_record("gen-a", journal.sequence() + 1, tables)) << "filler " << filler;
    EXPECT_EQ(journal.record(tables), buffer);
    ASSERT_TRUE(journal.append_record(path, buffer));
  }
  EXPECT_EQ(journal.sequence(), 3);
}

TEST(JournalRecordInPlace, RefusesWithoutAGenerationOrPastTheLimit) {
  TempFolder folder;
  TableJournal journal;
  std::string buffer;
  EXPECT_FALSE(journal.begin_record(buffer));
  EXPECT_TRUE(buffer.empty());
  EXPECT_FALSE(journal.finish_record(buffer));
  journal.rotate(folder.file("velkor_server.bin.wal"), "gen-b");
  ASSERT_TRUE(journal.begin_record(buffer));
  // The header from begin_record is already in the buffer, so LIMIT more bytes put it past the
  // limit.
  buffer.append(TableJournal::LIMIT, '\0');
  EXPECT_FALSE(journal.finish_record(buffer));
}

}  // namespace
}  // namespace velkor
