// Draws every picture of the skin sheet into DATA_FOLDER/images/ui/<EnumeratorName>.png (see
// README.md).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app_icons.h"
#include "common/write_bytes.h"
#include "drawers.h"
#include "engine/image/image_codec.h"

// Three families fill one map from sprite to drawing function, then the skin's image table drives
// the loop: an entry's picture is drawn on a fresh canvas of its size, encoded as PNG and written.
// With --app-icons it returns before any of that. Wrong arguments exit with 2, failures with 1.
int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--app-icons") {
    return icons::WriteAppIcons(argv[2], argv[3]) ? 0 : 1;
  }
  if (argc != 2) {
    std::cerr << "usage: brelmo_icons DATA_FOLDER\n       brelmo_icons --app-icons PACKAGING_ICONS WEB_ICONS\n";
    return 2;
  }
  const std::filesystem::path data = argv[1];
  icons::Drawers drawers;
  icons::AddTintedPictures(drawers);
  icons::AddColouredPictures(drawers);
  icons::AddSurfaces(drawers);

  int failed = 0;
  for (const skin::SkinImage& image : skin::SkinImages()) {
    const auto drawer = drawers.find(image.sprite);
    // Failures are counted and the loop goes on, so one run reports them all.
    if (drawer == drawers.end()) {
      std::cerr << "no drawing for " << image.name << '\n';
      ++failed;
      continue;
    }
    icons::Canvas canvas(image.width, image.height);
    drawer->second(canvas);
    const std::filesystem::path file = data / skin::SkinImagePath(image);
    if (!tools::WriteBytes(file, engine::EncodePng(canvas.ToTexture()))) {
      std::cerr << "cannot write " << file.string() << '\n';
      ++failed;
    }
  }
  // An image adds at most one to failed, so this unsigned subtraction cannot wrap: 40 images with
  // 2 failures print 38.
  std::cout << "drew " << skin::SkinImages().size() - static_cast<std::size_t>(failed) << " pictures under "
            << (data / "images/ui").string() << '\n';
  return failed == 0 ? 0 : 1;
}
