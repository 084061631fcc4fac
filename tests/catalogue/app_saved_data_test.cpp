/*
 * Checks how the settings are kept on disk: a JSON text wrapped in one binary string record, and
 * the object that loads, saves, erases and deletes that file. The first tests pin the record's
 * bytes; the later ones use the same encoder to prepare files and to state what a save must write.
 * These share a fixture that points the platform at a temporary folder and captures the log, so a
 * test can look at the values, the file and the logged errors together. A restart is played by
 * constructing a second object on the same platform, because construction reads the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/app_saved_data.h"
#include "catalogue/nrbf_string_record.h"
#include "engine/log.h"
#include "engine/testing/doubles/temp_data_folder.h"

using catalogue::AppSavedData;

namespace {

using namespace std::string_literals;

// Header record, then the string object record's type and id.
const std::string kHeader = "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00"s;

TEST(NrbfStringRecord, AShortTextHasAOneByteLength) {
  const std::string json = R"({"language":"pt-PT","isSatellite":true})";
  // Guards the length byte written by hand below: 39 is 0x27.
  ASSERT_EQ(json.size(), 39U);
  EXPECT_EQ(catalogue::EncodeNrbfString(json), kHeader + "\x27"s + json + "\x0B"s);
}

TEST(NrbfStringRecord, LongTextsCarrySevenBitsPerLengthByte) {
  // The low seven bits come first, and a set high bit says that another byte follows. 300 is 2 *
  // 128 + 44, so it becomes 44 + 128 = 0xAC and then 0x02. The other sizes lie at the edges: 127
  // is the last to fit one byte, 16384 the first to need three.
  const std::vector<std::pair<std::size_t, std::string>> cases{
      {127, "\x7F"s}, {128, "\x80\x01"s}, {300, "\xAC\x02"s}, {16384, "\x80\x80\x01"s}};
  for (const auto& [size, prefix] : cases) {
    const std::string text(size, 'a');
    const std::string bytes = catalogue::EncodeNrbfString(text);
    EXPECT_EQ(bytes, kHeader + prefix + text + "\x0B"s) << size;
    EXPECT_EQ(catalogue::DecodeNrbfString(bytes), text) << size;
  }
}

TEST(NrbfStringRecord, TheLengthCountsUtf8Bytes) {
  const std::string text = "Câmara \U0001F6A4";  // 8 bytes, then 4 for the boat
  // The prefix is 12, although the text has 8 characters.
  EXPECT_EQ(catalogue::EncodeNrbfString(text), kHeader + "\x0C"s + text + "\x0B"s);
  EXPECT_EQ(catalogue::DecodeNrbfString(catalogue::EncodeNrbfString(text)), text);
}

TEST(NrbfStringRecord, DamagedMessagesAreRejected) {
  const std::string good = catalogue::EncodeNrbfString("abc");
  // The offsets follow kHeader's 22 bytes: 0 is the first record's type, 9 the start of the
  // version, 17 the string object's type. In the fourth entry "ab" stands under a length of 3, so
  // the end byte is taken for text and no end record is left. The last length decodes to
  // 0xFFFFFFFF, above the largest signed value, 0x7FFFFFFF.
  std::vector<std::string> damaged{
      "",
      good.substr(0, 10),
      good.substr(0, good.size() - 1),                 // no end record
      good.substr(0, good.size() - 2) + "\x0B"s,       // text shorter than its length
      "\x01"s + good.substr(1),                        // not a header record
      good.substr(0, 9) + "\x02"s + good.substr(10),   // another format version
      good.substr(0, 17) + "\x07"s + good.substr(18),  // root is not a string object
      kHeader + "\xFF\xFF\xFF\xFF\xFF\x01"s,           // length of more than five bytes
      kHeader + "\xFF\xFF\xFF\xFF\x0F"s,               // length beyond a 32-bit signed count
  };
  for (const std::string& bytes : damaged)
    EXPECT_THROW((void)catalogue::DecodeNrbfString(bytes), catalogue::NrbfFormatError) << bytes.size();
}

class AppSavedDataTest : public ::testing::Test {
 protected:
  // The platform holds just the address of the folder. The folder is declared before it and is
  // therefore destroyed after it.
  AppSavedDataTest() { platform.dataFolder = &folder; }

  [[nodiscard]] std::filesystem::path File() const { return folder.Path() / "AppSavedData.data"; }

  // Binary mode keeps the record's bytes from being translated as line ends. The stream closes
  // with the statement, so the file is complete for the next read.
  void WriteFile(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }

  // A missing file reads as an empty string, the same as an empty one; tests that care about the
  // difference ask the file system.
  [[nodiscard]] std::string ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  engine::testing::TempDataFolder folder;
  engine::Platform platform;
  engine::LogCapture log;
};

TEST_F(AppSavedDataTest, WithoutAFileTheDefaultsHold) {
  const AppSavedData data(platform);
  EXPECT_EQ(data.dataFullPath, folder.Path().string() + "/AppSavedData.data");
  EXPECT_EQ(data.language, "pt-PT");
  EXPECT_TRUE(data.isSatellite);
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AppSavedDataTest, SaveWritesTheExactBytesAndARestartReadsThem) {
  AppSavedData data(platform);
  data.SaveData();
  EXPECT_EQ(ReadFile(), catalogue::EncodeNrbfString(R"({"language":"pt-PT","isSatellite":true})"));

  data.isSatellite = false;
  data.language = "en-GB";
  data.SaveData();
  const AppSavedData restarted(platform);
  EXPECT_FALSE(restarted.isSatellite);
  EXPECT_EQ(restarted.language, "en-GB");
  // Counts the folder's entries: after two saves just the settings file may be there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "a temporary file was left";
}

TEST_F(AppSavedDataTest, TheDockListChoicesAreWrittenOnlyOnceMadeAndSurviveARestart) {
  AppSavedData data(platform);
  EXPECT_FALSE(data.listInNauticalMiles);
  EXPECT_FALSE(data.listNearestFirst);
  data.listNearestFirst = true;
  data.SaveData();
  // The choice in nautical miles is still false here and so must not appear in the text at all.
  EXPECT_EQ(ReadFile(),
            catalogue::EncodeNrbfString(R"({"language":"pt-PT","isSatellite":true,"listNearestFirst":true})"));
  data.listInNauticalMiles = true;
  data.SaveData();
  AppSavedData restarted(platform);
  EXPECT_TRUE(restarted.listInNauticalMiles);
  EXPECT_TRUE(restarted.listNearestFirst);
  restarted.Erase();
  EXPECT_FALSE(restarted.listInNauticalMiles);
  EXPECT_FALSE(restarted.listNearestFirst);

  // A string where a boolean belongs is a fault: the choice stays false and one error is logged.
  WriteFile(catalogue::EncodeNrbfString(R"({"listNearestFirst":"yes","listInNauticalMiles":true})"));
  const AppSavedData damaged(platform);
  EXPECT_FALSE(damaged.listNearestFirst);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(AppSavedDataTest, ReadingTakesTheFieldsPresentAndIgnoresOthers) {
  WriteFile(catalogue::EncodeNrbfString(R"({"language":"en-US","theme":3})"));
  AppSavedData data(platform);
  EXPECT_EQ(data.language, "en-US");
  EXPECT_TRUE(data.isSatellite);

  // Loading into an object already in use changes the fields present and leaves the others as they
  // are: the language stays "en-US" and does not fall back to the default.
  WriteFile(catalogue::EncodeNrbfString(R"({"isSatellite":false})"));
  data.LoadData();
  EXPECT_FALSE(data.isSatellite);
  EXPECT_EQ(data.language, "en-US");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AppSavedDataTest, ADamagedFileLogsAnErrorAndKeepsTheDefaults) {
  // An empty file counts as damaged, unlike a missing one, which logs nothing. Several entries
  // carry false, the opposite of the default, so accepting them would show. The cut at 30 bytes
  // leaves the header, the length and seven characters of JSON.
  const std::vector<std::string> files{
      "",
      catalogue::EncodeNrbfString("not json"),
      catalogue::EncodeNrbfString("[true]"),
      catalogue::EncodeNrbfString(R"({"isSatellite":"no"})"),
      catalogue::EncodeNrbfString(R"({"isSatellite":false})").substr(0, 30),
      catalogue::EncodeNrbfString(R"({"isSatellite":1e999})"),
      // Well formed, but far larger than the settings can be.
      catalogue::EncodeNrbfString(R"({"isSatellite":false,"pad":")" + std::string(100000, 'x') + "\"}"),
  };
  for (const std::string& bytes : files) {
    WriteFile(bytes);
    // Makes the count below that of this file alone.
    log.Clear();
    const AppSavedData data(platform);
    EXPECT_TRUE(data.isSatellite) << bytes.size();
    EXPECT_EQ(data.language, "pt-PT");
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << bytes.size();
    EXPECT_NE(log.Entries()[0].text.find(data.dataFullPath), std::string::npos) << log.Entries()[0].text;
    EXPECT_EQ(ReadFile(), bytes) << "the damaged file was changed";
  }
}

TEST_F(AppSavedDataTest, FieldsReadBeforeAFaultAreKept) {
  // The language is valid and is taken before the fault, a number for isSatellite, is met. Reading
  // the fields in another order could change this result.
  WriteFile(catalogue::EncodeNrbfString(R"({"language":"en-US","isSatellite":1})"));
  const AppSavedData data(platform);
  EXPECT_EQ(data.language, "en-US");
  EXPECT_TRUE(data.isSatellite);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// A folder that vanished stands for any write the system refuses.
class VanishedFolder final : public engine::IDataFolder {
 public:
  explicit VanishedFolder(std::filesystem::path path) : path_(std::move(path)) {}
  // Hands out the path without creating it, which is what makes a write below it fail.
  [[nodiscard]] std::filesystem::path Path() const override { return path_; }

 private:
  std::filesystem::path path_;
};

TEST_F(AppSavedDataTest, AFailedWriteIsLoggedAndLeavesNothingBehind) {
  VanishedFolder vanished(folder.Path() / "gone");
  platform.dataFolder = &vanished;
  const AppSavedData data(platform);
  data.SaveData();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot save the settings file \"" + data.dataFullPath +
                                                        "\": No such file or directory"));
  // The parent is checked, so neither the missing folder nor a temporary file may have been
  // created.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(AppSavedDataTest, ATemporaryFileLeftByAKilledSaveIsRemovedAtTheStart) {
  AppSavedData data(platform);
  data.isSatellite = false;
  data.SaveData();
  // The temporary name is the full file name plus ".tmp". Its content is no valid record, so the
  // value false and the empty error log show that the settings came from the real file.
  std::ofstream(File().string() + ".tmp", std::ios::binary) << "half";
  const AppSavedData restarted(platform);
  EXPECT_FALSE(restarted.isSatellite);
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AppSavedDataTest, DeleteRemovesTheFileAndEraseOnlyTheValues) {
  AppSavedData data(platform);
  data.isSatellite = false;
  data.SaveData();
  data.Erase();
  // Erase puts the value back to its default in memory, while the saved file stays until
  // DeleteData.
  EXPECT_TRUE(data.isSatellite);
  EXPECT_TRUE(std::filesystem::exists(File()));
  data.DeleteData();
  EXPECT_FALSE(std::filesystem::exists(File()));
  // Deleting again with no file there must not count as an error.
  data.DeleteData();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AppSavedDataTest, TheFileNameIsSettable) {
  // The name is given without its ending; ".data" is added to it.
  AppSavedData data(platform, "Other");
  data.SaveData();
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Other.data"));
}

}  // namespace
