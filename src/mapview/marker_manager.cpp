/*
 * Markers live in a vector in creation order, with a map from each marker's address to its slot,
 * so Remove finds its target without a search. Removal only empties the slot, and Items() closes
 * the gaps and renumbers the map. Changes are announced after the state is updated, so handlers
 * already see the new state.
 */
#include "mapview/marker_manager.h"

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
  // Empty slots still count: with three slots, one of them empty, the new marker gets index 3.
  slots_.emplace(&marker, markers_.size() - 1);
  Changed();
  return marker;
}

void MarkerManager::Remove(const Marker& marker) {
  const auto slot = slots_.find(&marker);
  if (slot == slots_.end()) return;
  // The marker is freed here and the parameter dangles afterwards, so the map entry is erased
  // through the iterator, not by key.
  markers_[slot->second].reset();
  slots_.erase(slot);
  ++emptySlots_;
  Changed();
}

const std::vector<std::unique_ptr<Marker>>& MarkerManager::Items() const {
  if (emptySlots_ == 0) return markers_;
  // Erasing keeps the order but shifts later markers: with A, B, C and B removed, C moves from
  // slot 2 to 1, so the indexes are written again.
  std::erase(markers_, nullptr);
  for (std::size_t i = 0; i < markers_.size(); ++i) slots_[markers_[i].get()] = i;
  emptySlots_ = 0;
  return markers_;
}

void MarkerManager::SetDefaultPicture(std::shared_ptr<engine::Texture> picture) {
  defaultPicture_ = std::move(picture);
  Changed();
}

}  // namespace mapview
