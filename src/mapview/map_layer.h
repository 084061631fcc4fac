// A layer of things that stand on map positions (the map's markers, a screen's pointers). While the
// user moves the map, the layer moves as one node by how far the map moved since its things were
// placed, so a pan costs the same for 17 of them as for 10 000; their owner places them again one
// by one (place) when the zoom or the view's size changes, when code moves the map and once the
// map comes to rest, so a still map shows each exactly where the map's projection puts it. The
// things are placed in the layer's own space with the layer at its home position (where it stood
// when the map was set).
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "mapview/web_mercator.h"

namespace mapview {

class TileMap;

class MapLayer : public engine::Behaviour {
 public:
  // The map the layer follows and how its owner places every thing on it; the layer's present
  // position becomes its home.
  void SetMap(TileMap& map, std::function<void()> place);
  // After the map moved or zoomed: moves the layer, or has the things placed again.
  void MapChanged();
  // Has every thing placed now, the layer back home.
  void Place();
  // The owner has placed every thing itself, for the map as it is and the layer where it stands.
  void Placed();
  // How far the layer stands from home, in its parent's units: what a thing's place in the
  // layer lacks of its place in the parent.
  [[nodiscard]] engine::Vec2 Offset() const;

 protected:
  void Update() override;
  [[nodiscard]] double UpdateDueIn() const override;

 private:
  engine::WeakRef<TileMap> map_;
  std::function<void()> place_;
  engine::Vec2 home_;
  bool placed_ = false;
  // What the things were placed for, and where a position of the map then stood in the parent.
  int zoom_ = 0;
  engine::Vec2 viewSize_;
  GeoPosition reference_;
  engine::Vec2 referencePoint_;
};

}  // namespace mapview
