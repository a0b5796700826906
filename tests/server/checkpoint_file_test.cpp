/*
 * Checks that a checkpoint survives the trip to the disk and back, that damage to it is noticed,
 * and that a refused or failed write leaves the disk as it was. Values are encoded by ValueCodec,
 * the bytes are cut into segments (packed, or kept as they are), and frame() joins those into one
 * file that unframe() turns back into the payload. The tests enter this path at two depths:
 * write() and read() with whole values in a temporary folder, and frame(), unframe() and
 * write_buffer() with bytes built here.
 */
#include "server/checkpoint_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/crypto.h"
#include "base/deflate.h"
#include "base/file_io.h"
#include "base/temp_folder.h"
#include "base/value_codec.h"

namespace velkor {
namespace {

// The shared value mixes what an encoding could lose: text outside ASCII, a whole number, a
// fraction, 32 raw bytes, and 3.0, a real without a fraction that could come back as the whole
// number 3.
Value sample() {
  Value value = make_dict();
  value["version"] = "1.9.9";
  value["accounts"] = make_dict();
  value["accounts"]["k"] = {{"nick", "Имя"}, {"rating", 1000}, {"mean", 0.5}};
  value["tables"] = make_dict();
  value["tables"]["t"] = {{"mystery_key", Value::binary(Bytes(32, 7))}, {"left", 3.0}};
  return value;
}

// The value both golden files below hold, the first tagged "1.9.8".
Value golden_value(std::string_view version) {
  Value value = make_dict();
  value["version"] = std::string(version);
  value["generation"] = "00112233445566778899aabbccddeeff";
  value["accounts"] = make_dict();
  value["accounts"]["k"] = {{"nick", "Имя"}, {"rating", 1010}, {"crowns", 2}, {"history", Value::array({Value{{"place", 1}}})}};
  // The segmented file alone holds the second account, so neither golden file can pass for the
  // other.
  if (version == "1.9.9") {
    value["accounts"]["m"] = {{"nick", "Мира"}, {"rating", 990}, {"crowns", 0}, {"history", make_array()}};
  }
  value["tables"] = make_dict();
  return value;
}

// A file the previous version wrote (one payload and its digest).
const char* const FIRST_FRAME_FILE =
    "565154434b505431800000000000000084a776657273696f6ea5312e392e38aa67656e65726174696f6ed920303031313232"
    "3333343435353636373738383939616162626363646465656666a86163636f756e747381a16b84a46e69636ba6d098d0bcd1"
    "8fa6726174696e67cd03f2a663726f776e7302a7686973746f72799181a5706c61636501a67461626c657380fdd359d58d35"
    "97a9abc140b67a369d17171fc763a569ed6707c6eead4f4ec08c";

// A file of the present frame in three segments: the keys up to the
// accounts as they are, the two accounts compressed, the rest as it is.
const char* const SEGMENTED_FILE =
    "565154434b5054320300000000000000ac00000000000000000000000000000046000000000000004600000000000000c0af"
    "53faafad6ea698ef391e4de6829750f6950228bede1001bfa1871b072ef501000000000000005e0000000000000053000000"
    "000000000c2eecfc4d0880d1b2500b3ffbfb7637b0b1d9998236e03168ab4306d6273a7c0000000000000000080000000000"
    "00000800000000000000eee62f89a528ed0a46d2fb00203774b0cded188d975956ff78d32308575475852619201273a6e2ff"
    "f6258b5fde20ca726daa82e8652c0644fc221085e0dcca6a84a776657273696f6ea5312e392e39aa67656e65726174696f6e"
    "d9203030313132323333343435353636373738383939616162626363646465656666a86163636f756e74738278015b98ddb2"
    "242f33397bd9851917f65cec5f5694589299977e96f9d3b2e4a2fcf2bc62a6e51999c525f94595131b9716e42426a7322ecc"
    "85e8587161ce851d171b2e6c80ebb907d5c300d3330100ed8c2f27a67461626c657380";

// A failed decoding is recorded but does not stop the test; the caller then gets whatever
// from_hex() left in the buffer.
std::string unhex(std::string_view hex) {
  Bytes bytes;
  EXPECT_EQ(Crypto::from_hex(hex, bytes), Error::ok);
  return std::string(bytes.begin(), bytes.end());
}

std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

CheckpointFile::Segment packed(std::string_view raw) {
  CheckpointFile::Segment segment;
  EXPECT_TRUE(CheckpointFile::pack(raw, CheckpointFile::KEPT_LEVEL, segment));
  return segment;
}

// The loop takes the segments by reference, because frame() is given pointers. With a copy in the
// loop each pointer would outlive the segment it points to.
std::string framed(const std::vector<CheckpointFile::Segment>& segments) {
  std::vector<const CheckpointFile::Segment*> pointers;
  for (const CheckpointFile::Segment& segment : segments) pointers.push_back(&segment);
  std::string file;
  CheckpointFile::frame(pointers, file);
  return file;
}

CheckpointFile::Segment kept(std::string raw) {
  CheckpointFile::Segment segment;
  CheckpointFile::keep(std::move(raw), segment);
  return segment;
}

// The encoded sample cut into an empty piece and three others, one of them
// kept as it is.
std::vector<CheckpointFile::Segment> sample_segments() {
  // The pieces must follow one another without a gap, since joined they have to decode as one
  // value. The division rounds down and the last piece takes the remainder: 100 bytes are cut into
  // 0, 33, 33 and 34.
  const std::string bytes = text_of(ValueCodec::encode(sample()));
  const std::size_t third = bytes.size() / 3;
  return {packed(""), packed(bytes.substr(0, third)), kept(bytes.substr(third, third)),
          packed(bytes.substr(2 * third))};
}

// Refused with a reason (read() refuses whatever unframe() refuses).
void expect_refused(const std::string& file) {
  // Both checks only record a failure, so a loop over many damaged files goes on and reports each
  // one that was accepted.
  std::string payload;
  std::string why;
  EXPECT_FALSE(CheckpointFile::unframe(file, payload, why));
  EXPECT_FALSE(why.empty());
}

// Every cut, every byte changed by `flip`, and one byte more.
void expect_every_damage_refused(const std::string& file, char flip) {
  // Starts at length 0, so the empty file is tried too, and stops one byte short of the whole
  // file, which is valid.
  for (std::size_t length = 0; length < file.size(); ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    expect_refused(file.substr(0, length));
  }
  for (std::size_t at = 0; at < file.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at));
    std::string changed = file;
    // An exclusive or with a flip other than zero changes the byte whatever it held, while writing
    // a fixed value could leave some bytes as they were.
    changed[at] = static_cast<char>(changed[at] ^ flip);
    expect_refused(changed);
  }
  // The added byte is built by count, because a "\0" literal would be read as an empty string and
  // add nothing.
  expect_refused(file + std::string(1, '\0'));
}

TEST(CheckpointFile, WritesAndReadsBackTheSameValue) {
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
  ASSERT_EQ(CheckpointFile::write(path, sample()), Error::ok);
  Value back;
  std::string why;
  ASSERT_EQ(CheckpointFile::read(path, back, why), Error::ok) << why;
  EXPECT_EQ(back, sample());
  // Whole numbers stay apart from reals.
  EXPECT_TRUE(back["accounts"]["k"]["rating"].is_number_integer());
  EXPECT_TRUE(back["tables"]["t"]["left"].is_number_float());
  // The temporary file has to be gone after a good write: it was renamed over the target, not
  // copied.
  EXPECT_FALSE(FileIO::exists(FileIO::tmp_path(path)));
  // Only the owner may read and write the file, mode 0600. The mask leaves the nine permission
  // bits and drops special ones such as setuid.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A missing file has an error of its own, so that a caller can tell a first start from a file that
// exists but is damaged (corrupt_file).
TEST(CheckpointFile, MissingFileIsUnavailableNotEmpty) {
  TempFolder folder;
  Value back;
  std::string why;
  EXPECT_EQ(CheckpointFile::read(folder.file("none.bin"), back, why), Error::unavailable);
}

TEST(CheckpointFile, EveryCutAndEveryChangedByteIsRefused) {
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
  ASSERT_EQ(CheckpointFile::write(path, sample()), Error::ok);
  const std::string whole = read_bytes(path);
  // The damaged copies go to a path of their own and are made from the bytes in memory, so no
  // round builds on the damage of the one before.
  const auto damaged = folder.file("damaged.bin");
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    write_bytes(damaged, whole.substr(0, length));
    Value back;
    std::string why;
    EXPECT_EQ(CheckpointFile::read(damaged, back, why), Error::corrupt_file);
    EXPECT_FALSE(why.empty());
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at));
    // Takes a fresh copy for each position, so exactly one byte differs from the valid file.
    // Keeping the earlier changes would let one noticed byte hide another that is not.
    std::string changed = whole;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    write_bytes(damaged, changed);
    Value back;
    std::string why;
    EXPECT_EQ(CheckpointFile::read(damaged, back, why), Error::corrupt_file);
  }
  write_bytes(damaged, whole + "x");
  Value back;
  std::string why;
  EXPECT_EQ(CheckpointFile::read(damaged, back, why), Error::corrupt_file);
}

TEST(CheckpointFile, SegmentsJoinIntoThePayloadInTheirOrder) {
  const std::vector<CheckpointFile::Segment> segments = sample_segments();
  const std::string file = framed(segments);
  EXPECT_EQ(file.substr(0, CheckpointFile::MAGIC.size()), CheckpointFile::MAGIC);
  std::string payload;
  std::string why;
  ASSERT_TRUE(CheckpointFile::unframe(file, payload, why)) << why;
  EXPECT_EQ(payload, text_of(ValueCodec::encode(sample())));
  // No segment at all is an empty payload, which is no dictionary.
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
  ASSERT_EQ(CheckpointFile::write_buffer(path, framed({})), Error::ok);
  // The payload string still holds the sample's bytes from the call above, so this also shows that
  // unframe() replaces what it is given and does not append to it.
  ASSERT_TRUE(CheckpointFile::unframe(read_bytes(path), payload, why));
  EXPECT_TRUE(payload.empty());
  Value back;
  EXPECT_EQ(CheckpointFile::read(path, back, why), Error::corrupt_file);
}

// Pins both layouts to fixed bytes. A round trip alone would still pass if writer and reader
// changed together, and files already on a disk could then no longer be read.
TEST(CheckpointFile, GoldenFilesOfBothFramesAreRead) {
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
  const struct {
    const char* hex;
    const char* version;
  } files[] = {{FIRST_FRAME_FILE, "1.9.8"}, {SEGMENTED_FILE, "1.9.9"}};
  for (const auto& golden : files) {
    SCOPED_TRACE(golden.version);
    const std::string file = unhex(golden.hex);
    write_bytes(path, file);
    Value back;
    std::string why;
    ASSERT_EQ(CheckpointFile::read(path, back, why), Error::ok) << why;
    EXPECT_EQ(back, golden_value(golden.version));
    // Flips the lowest bit of each byte, the smallest change a number can have; the test below
    // flips the highest.
    expect_every_damage_refused(file, 0x01);
  }
}

TEST(CheckpointFile, EveryDamageToAManySegmentFileIsRefused) {
  expect_every_damage_refused(framed(sample_segments()), 0x80);
}

// Files whose every digest is right but whose lengths lie: the lengths
// themselves must be checked, not only the bytes they cover.
TEST(CheckpointFile, WrongLengthsUnderRightDigestsAreRefused) {
  const std::string bytes = text_of(ValueCodec::encode(sample()));
  const std::size_t half = bytes.size() / 2;
  // One segment's entry as the forger writes it. The raw length is stated apart from the stored
  // bytes so that it can lie; form 0 means bytes kept as they are.
  struct Row {
    uint64_t raw;
    std::string stored;
    uint64_t form = 1;  // a zlib stream
  };
  // Builds a file by hand, independently of frame(): the magic, the count, the payload length,
  // then for each row its form, raw length, stored length and digest, then a digest of the index,
  // then the stored bytes. Count and payload length are parameters and not derived from the rows,
  // so each can be wrong alone.
  const auto forged = [](const std::vector<Row>& rows, uint64_t payload, uint64_t count) {
    std::string file(CheckpointFile::MAGIC);
    // Numbers take eight bytes, lowest byte first: 258 is written as 02 01 and six zero bytes.
    const auto put = [&file](uint64_t value) {
      for (int i = 0; i < 8; ++i) file.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(count);
    put(payload);
    for (const Row& row : rows) {
      put(row.form);
      put(row.raw);
      put(row.stored.size());
      const Crypto::Digest digest = Crypto::sha256(row.stored);
      file.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    }
    // Taken before it is appended, so it covers the magic, both totals and the rows, but neither
    // itself nor the stored bytes, which have their digests in the rows.
    const Crypto::Digest index = Crypto::sha256(std::string_view(file));
    file.append(reinterpret_cast<const char*>(index.data()), index.size());
    for (const Row& row : rows) file.append(row.stored);
    return file;
  };
  const std::string first = packed(bytes.substr(0, half)).stored;
  const std::string second = packed(bytes.substr(half)).stored;
  const uint64_t a = half;
  const uint64_t b = bytes.size() - half;
  // Where a raw length lies, the payload length is moved with it, as in a + 1 with a + b + 1. The
  // sum then agrees, and the refusal has to come from the segment itself and not from the check of
  // the total.
  const struct {
    const char* what;
    std::vector<Row> rows;
    uint64_t payload;
    uint64_t count;
  } cases[] = {
      {"the forger's own control: all lengths right", {{a, first}, {b, second}}, a + b, 2},
      {"a segment said one byte longer than it inflates", {{a + 1, first}, {b, second}}, a + b + 1, 2},
      {"a segment said one byte shorter than it inflates", {{a - 1, first}, {b, second}}, a + b - 1, 2},
      {"a payload length that is not the segments' sum", {{a, first}, {b, second}}, a + b - 1, 2},
      {"a count of more segments than the file holds", {{a, first}, {b, second}}, a + b, 3},
      {"a count of fewer segments than the file holds", {{a, first}, {b, second}}, a, 1},
      {"a segment above what a start can hold", {{a, first}, {uint64_t{1} << 62, second}}, a + (uint64_t{1} << 62), 2},
      {"bytes after a segment's stream", {{a, first + "x"}, {b, second}}, a + b, 2},
      {"a segment that is no stream", {{a, bytes.substr(0, half)}, {b, second}}, a + b, 2},
      {"a segment of an unknown form", {{a, first, 2}, {b, second}}, a + b, 2},
      {"a segment as it is, but said longer", {{a + 1, bytes.substr(0, half), 0}, {b, second}}, a + b + 1, 2},
  };
  for (const auto& forgery : cases) {
    SCOPED_TRACE(forgery.what);
    const std::string file = forged(forgery.rows, forgery.payload, forgery.count);
    // The control has to be accepted, or the refusals below could all stem from a mistake in the
    // forger. It is recognised by its address, which works because the loop takes the cases by
    // reference.
    if (&forgery == &cases[0]) {
      std::string payload;
      std::string why;
      ASSERT_TRUE(CheckpointFile::unframe(file, payload, why)) << why;
      EXPECT_EQ(payload, bytes);
      continue;
    }
    expect_refused(file);
  }
}

TEST(CheckpointFile, WritingRefusesWhatAStartCouldNotReadAndWhatIsNoFrame) {
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
  Value large = sample();
  large["accounts"]["k"]["blob"] = std::string(100000, 'z');  // compresses to a few hundred bytes
  const std::string file = framed({packed(text_of(ValueCodec::encode(large)))});
  // Sets up the gap the caps rely on: the file is under 2000 bytes and its payload over 100000. A
  // cap of 50000 would let the file through and must refuse the payload; 200000 admits both.
  ASSERT_LT(file.size(), 2000u);
  // The cap holds for the payload as well as for the file.
  EXPECT_EQ(CheckpointFile::write_buffer(path, file, 50000), Error::too_large);
  EXPECT_EQ(CheckpointFile::write(path, large, 50000), Error::too_large);
  EXPECT_FALSE(FileIO::exists(path));
  EXPECT_EQ(CheckpointFile::write_buffer(path, file, 200000), Error::ok);
  // The older frame can still be read, as the golden test shows, but must not be written any more.
  EXPECT_EQ(CheckpointFile::write_buffer(path, unhex(FIRST_FRAME_FILE)), Error::invalid_data);
  EXPECT_EQ(CheckpointFile::write_buffer(path, "VQTCKPT2"), Error::invalid_data);
  // Neither refused buffer may have touched the file that the accepted write left.
  EXPECT_EQ(read_bytes(path), file);
}

TEST(CheckpointFile, AFrameAroundSomethingOtherThanADictionaryIsRefused) {
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
  // write() takes an array without complaint, so the frame and its digests are right, and read()
  // has to refuse it by the kind of value it finds inside.
  ASSERT_EQ(CheckpointFile::write(path, Value::array({1, 2})), Error::ok);
  Value back;
  std::string why;
  EXPECT_EQ(CheckpointFile::read(path, back, why), Error::corrupt_file);
  write_bytes(path, CheckpointFile::frame("\xc1"));  // framed, but no valid encoding
  EXPECT_EQ(CheckpointFile::read(path, back, why), Error::corrupt_file);
}

TEST(CheckpointFile, AFailedReplacementKeepsTheOldFile) {
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
  ASSERT_EQ(CheckpointFile::write(path, sample()), Error::ok);
  const std::string before = read_bytes(path);
  // Fails the write at one stage after another. The rename is the step that replaces the target,
  // so a fault up to and including it must leave the old bytes in place.
  for (const auto point : {FileIO::FaultPoint::open_tmp, FileIO::FaultPoint::write, FileIO::FaultPoint::sync,
                           FileIO::FaultPoint::rename}) {
    FileIO::inject_fault(point);
    // Writes a value unlike the sample, since a replacement by equal bytes would go unnoticed in
    // the comparison below.
    EXPECT_EQ(CheckpointFile::write(path, Value::object({{"other", 1}})), Error::io_failed);
    FileIO::clear_fault();
    EXPECT_EQ(read_bytes(path), before);
  }
}

}  // namespace
}  // namespace velkor
