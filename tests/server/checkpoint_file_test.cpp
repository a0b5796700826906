#include "server/checkpoint_file.h"

#include <string>

#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/file_io.h"
#include "base/temp_folder.h"

namespace velkor {
namespace {

Value sample() {
  Value value = make_dict();
  value["version"] = "1.9.9";
  value["accounts"] = make_dict();
  value["accounts"]["k"] = {{"nick", "Имя"}, {"rating", 1000}, {"mean", 0.5}};
  value["tables"] = make_dict();
  value["tables"]["t"] = {{"mystery_key", Value::binary(Bytes(32, 7))}, {"left", 3.0}};
  return value;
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
  EXPECT_FALSE(FileIO::exists(FileIO::tmp_path(path)));
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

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

TEST(CheckpointFile, AFrameAroundSomethingOtherThanADictionaryIsRefused) {
  TempFolder folder;
  const auto path = folder.file("velkor_server.bin");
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
  for (const auto point : {FileIO::FaultPoint::open_tmp, FileIO::FaultPoint::write, FileIO::FaultPoint::sync,
                           FileIO::FaultPoint::rename}) {
    FileIO::inject_fault(point);
    EXPECT_EQ(CheckpointFile::write(path, Value::object({{"other", 1}})), Error::io_failed);
    FileIO::clear_fault();
    EXPECT_EQ(read_bytes(path), before);
  }
}

}  // namespace
}  // namespace velkor
