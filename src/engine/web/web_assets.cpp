#include "engine/web/web_assets.h"

#include <utility>

extern "C" int brelmo_assets_request(const char* folder, const char* name);

namespace engine::web {

WebAssets::WebAssets(std::filesystem::path folder) : folder_(folder), root_(std::move(folder)) {}

bool WebAssets::Request(std::string_view name) const {
  return brelmo_assets_request(root_.c_str(), std::string(name).c_str()) != 0;
}

}  // namespace engine::web
