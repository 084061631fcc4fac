// The settings file (AppSavedData.data): any text survives the string record's encoding, a
// record that decodes encodes back to the same text, and whatever the file holds, the values the
// app keeps after reading it are saved and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/app_saved_data.h"
#include "catalogue/nrbf_string_record.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::testing::TempDataFolder folder;
  const std::string_view bytes = fuzz::AsText(data, size);

  fuzz::Expect(catalogue::DecodeNrbfString(catalogue::EncodeNrbfString(bytes)) == bytes,
               "a text survives its encoding");
  try {
    const std::string text = catalogue::DecodeNrbfString(bytes);
    fuzz::Expect(catalogue::DecodeNrbfString(catalogue::EncodeNrbfString(text)) == text,
                 "a decoded record encodes back to its text");
  } catch (const catalogue::NrbfFormatError&) {
  }

  fuzz::Clear(folder);
  fuzz::Write(folder, "AppSavedData.data", bytes);
  const engine::Platform platform{nullptr, &folder, nullptr, nullptr, nullptr};
  const catalogue::AppSavedData read(platform);
  read.SaveData();
  const catalogue::AppSavedData reread(platform);
  fuzz::Expect(reread.language == read.language, "the saved language reads back");
  fuzz::Expect(reread.isSatellite == read.isSatellite, "the saved map style reads back");
  return 0;
}
