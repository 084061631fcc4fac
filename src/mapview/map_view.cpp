/*
 * Adds the map's components to one node, links them to each other and then applies the settings.
 */
#include "mapview/map_view.h"

#include <utility>

#include "engine/node.h"
#include "engine/widgets.h"

namespace mapview {

MapViewParts BuildMapView(engine::Node& node, const MapViewSettings& settings, std::unique_ptr<TileSource> tiles) {
  node.Stretch();
  node.AddComponent<engine::RectMask>();
  auto& map = node.AddComponent<TileMap>(std::move(tiles));
  auto& markers = node.AddComponent<MarkerManager>();
  auto& drawing = node.AddComponent<DrawingLayer>();
  auto& location = node.AddComponent<LocationService>();
  auto& inertia = node.AddComponent<MapInertia>();

  map.SetCompanions(&markers, &drawing, &inertia);
  // The range goes before the zoom: a transform still at its default 3..18 would cut a zoom of 19
  // down to 18.
  map.SetZoomRange(settings.minZoom, settings.maxZoom);
  map.SetZoom(settings.zoom);
  map.SetCentreBounds(settings.centreBounds);
  map.SetPosition(settings.centre);
  map.SetStyle(settings.style);
  markers.SetDefaultPicture(settings.defaultMarkerPicture);
  location.map = &map;
  inertia.map = &map;
  // Following is still off here, so this records the fix without moving the map away from the
  // configured centre.
  if (settings.emulatedPosition) location.SetEmulatedPosition(*settings.emulatedPosition);
  return {map, markers, drawing, location, inertia};
}

}  // namespace mapview
