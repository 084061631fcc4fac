// Stored files in a data folder that someone else has been at: a named pipe, a link (to a pipe, to
// a file outside the folder, dangling) or a folder where a file should be reads at once as no
// regular file, and a temporary file of any of these kinds neither stops a write nor is written
// through.
#include "engine/stored_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/testing/doubles/temp_data_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::StoredFileStatus;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoredFileTest : public ::testing::Test {
 protected:
  StoredFileTest() {
    fs::create_directories(outside_.Path());
    std::ofstream(Outside()) << "not the app's";
    EXPECT_EQ(::mkfifo(Pipe().c_str(), 0600), 0);
  }

  fs::path Outside() const { return outside_.Path() / "secret.txt"; }
  fs::path Pipe() const { return outside_.Path() / "pipe"; }
  fs::path File() const { return data_.Path() / "settings.json"; }

  // The things a file's place can hold instead of a file.
  struct Intruder {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  std::vector<Intruder> Intruders() const {
    return {
        {"a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a link to a named pipe", [this](const fs::path& at) { fs::create_symlink(Pipe(), at); }},
        {"a link to a file outside", [this](const fs::path& at) { fs::create_symlink(Outside(), at); }},
        {"a dangling link", [this](const fs::path& at) { fs::create_symlink(outside_.Path() / "none", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }},
    };
  }
  void Clear(const fs::path& at) const { fs::remove_all(at); }

  engine::testing::TempDataFolder data_;
  engine::testing::TempDataFolder outside_;
};

TEST_F(StoredFileTest, OnlyARegularFileOfTheFolderIsReadAndNothingWaitsOnAPipe) {
  for (const Intruder& intruder : Intruders()) {
    intruder.make(File());
    EXPECT_EQ(engine::ReadStoredFile(File(), 1024).status, StoredFileStatus::NotAFile) << intruder.what;
    Clear(File());
  }
  EXPECT_EQ(engine::ReadStoredFile(File(), 1024).status, StoredFileStatus::Missing);
  std::ofstream(File()) << "{}";
  const engine::StoredFile read = engine::ReadStoredFile(File(), 1024);
  EXPECT_EQ(read.status, StoredFileStatus::Read);
  EXPECT_EQ(read.bytes, "{}");
  EXPECT_EQ(engine::ReadStoredFile(File(), 1).status, StoredFileStatus::TooLarge);
}

TEST_F(StoredFileTest, AStaleTemporaryOfAnyKindIsRemovedAtTheStartAndNeverWrittenThrough) {
  const fs::path temporary = engine::TemporaryPathOf(File());
  for (const Intruder& intruder : Intruders()) {
    // Removed by the start's clean-up; what a link names stays as it was.
    intruder.make(temporary);
    engine::RemoveStaleTemporaryFile(File());
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary))) << intruder.what;
    // Put back after the start: the write replaces it rather than following it or waiting on it,
    // except for a folder, which it cannot replace and leaves.
    intruder.make(temporary);
    const engine::FileWriteResult result =
        engine::WriteFileAtomically(File(), "{\"a\":1}", engine::Durability::Durable);
    const bool folder = fs::is_directory(fs::symlink_status(temporary));
    EXPECT_EQ(result.written, !folder) << intruder.what << ": " << result.problem;
    if (result.written) {
      EXPECT_EQ(ReadText(File()), "{\"a\":1}") << intruder.what;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File()))) << intruder.what;
    }
    EXPECT_EQ(ReadText(Outside()), "not the app's") << intruder.what;
    EXPECT_TRUE(fs::is_fifo(Pipe())) << intruder.what;
    Clear(temporary);
    Clear(File());
  }
}

}  // namespace
