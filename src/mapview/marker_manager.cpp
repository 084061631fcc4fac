#include "mapview/marker_manager.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace mapview {

Marker::Marker(MarkerManager& manager, GeoPosition position, std::shared_ptr<engine::Texture> picture, std::string label)
    : manager_(manager), position_(position), picture_(std::move(picture)), label_(std::move(label)) {}

void Marker::SetPosition(GeoPosition position) {
  position_ = position;
  manager_.Changed();
}

void Marker::SetPicture(std::shared_ptr<engine::Texture> picture) {
  picture_ = std::move(picture);
  manager_.Changed();
}

const std::shared_ptr<engine::Texture>& Marker::ShownPicture() const {
  return picture_ ? picture_ : manager_.DefaultPicture();
}

int Marker::PixelHeight() const {
  const auto& picture = ShownPicture();
  return picture ? picture->Height() : 0;
}

Marker& MarkerManager::Create(GeoPosition position, std::shared_ptr<engine::Texture> picture, std::string label) {
  markers_.push_back(std::make_unique<Marker>(*this, position, std::move(picture), std::move(label)));
  Marker& marker = *markers_.back();
  Changed();
  return marker;
}

void MarkerManager::Remove(const Marker& marker) {
  // Markers go mostly newest first (a redraw of every dock pointer): look from the end.
  const auto it = std::find_if(markers_.rbegin(), markers_.rend(), [&marker](const auto& m) { return m.get() == &marker; });
  if (it == markers_.rend()) return;
  markers_.erase(std::next(it).base());
  Changed();
}

void MarkerManager::SetDefaultPicture(std::shared_ptr<engine::Texture> picture) {
  defaultPicture_ = std::move(picture);
  Changed();
}

}  // namespace mapview
