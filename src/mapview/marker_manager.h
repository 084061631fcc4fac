// The map's markers: pictures standing on geographic positions, the bottom centre of the picture
// on the point, drawn by the tile map above its tiles. The manager holds them in creation order
// and owns them; a marker that is removed is freed at once, and references to it (WeakRef) see it
// gone. Any change (a marker added, removed, moved or given a picture) is announced, so the map
// redraws.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/texture.h"
#include "mapview/web_mercator.h"

namespace mapview {

class MarkerManager;

class Marker {
 public:
  Marker(MarkerManager& manager, GeoPosition position, std::shared_ptr<engine::Texture> picture, std::string label);
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;

  [[nodiscard]] GeoPosition Position() const { return position_; }
  void SetPosition(GeoPosition position);

  // The marker's own picture; none means it shows the manager's default picture.
  [[nodiscard]] const std::shared_ptr<engine::Texture>& Picture() const { return picture_; }
  // Setting it, even to the same picture, makes the map read the picture again and redraw.
  void SetPicture(std::shared_ptr<engine::Texture> picture);
  // What the marker is drawn with: its own picture, or the manager's default.
  [[nodiscard]] const std::shared_ptr<engine::Texture>& ShownPicture() const;
  // The height of the shown picture in pixels; 0 when there is none.
  [[nodiscard]] int PixelHeight() const;

  [[nodiscard]] const std::string& Label() const { return label_; }

  [[nodiscard]] const engine::LifeToken& Life() const { return life_; }
  [[nodiscard]] engine::WeakRef<Marker> Ref() { return engine::MakeRef(this); }

 private:
  MarkerManager& manager_;
  GeoPosition position_;
  std::shared_ptr<engine::Texture> picture_;
  std::string label_;
  engine::LifeToken life_;
};

class MarkerManager : public engine::Behaviour {
 public:
  // A picture of none gives the default picture.
  Marker& Create(GeoPosition position, std::shared_ptr<engine::Texture> picture = nullptr, std::string label = {});
  // Removes the marker and frees it. A marker this manager does not hold is left alone.
  void Remove(const Marker& marker);

  [[nodiscard]] int Count() const { return static_cast<int>(Items().size()); }
  [[nodiscard]] Marker& At(int index) const { return *Items().at(static_cast<std::size_t>(index)); }
  // In creation order.
  [[nodiscard]] const std::vector<std::unique_ptr<Marker>>& Items() const;

  [[nodiscard]] const std::shared_ptr<engine::Texture>& DefaultPicture() const { return defaultPicture_; }
  void SetDefaultPicture(std::shared_ptr<engine::Texture> picture);

  // Raised after every change of the markers.
  engine::Event<> onChanged;

 private:
  friend class Marker;
  void Changed() { onChanged.Invoke(); }

  // A removed marker is freed at once and leaves an empty slot; the slots close on the next read, so
  // removing a whole generation of markers costs one pass however many there are.
  mutable std::vector<std::unique_ptr<Marker>> markers_;
  mutable std::unordered_map<const Marker*, std::size_t> slots_;
  mutable std::size_t emptySlots_ = 0;
  std::shared_ptr<engine::Texture> defaultPicture_;
};

}  // namespace mapview
