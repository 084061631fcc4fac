/*
 * Forwards picture requests and size queries to the page's script, with names copied into
 * null-terminated strings for the call.
 */
#include "engine/web/web_assets.h"

#include <utility>

extern "C" int brelmo_assets_request(const char* folder, const char* name);
extern "C" int brelmo_assets_size(const char* name, int* width, int* height);

namespace engine::web {

// folder_ is declared before root_ and so is initialised first: it copies the path before root_
// moves it away.
WebAssets::WebAssets(std::filesystem::path folder) : folder_(folder), root_(std::move(folder)) {}

bool WebAssets::Request(std::string_view name) const {
  return brelmo_assets_request(root_.c_str(), std::string(name).c_str()) != 0;
}

std::optional<std::pair<int, int>> WebAssets::PendingSize(std::string_view name) const {
  std::pair<int, int> size;
  if (brelmo_assets_size(std::string(name).c_str(), &size.first, &size.second) == 0) return std::nullopt;
  return size;
}

}  // namespace engine::web
