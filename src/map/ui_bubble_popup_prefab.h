// A bubble that stays over a map marker while the map pans and zooms, and hides while the marker is
// outside the visible map. Whoever creates a bubble (from its template, under a node that spans the
// canvas with the same origin) gives it its anchor marker (Map::CreateMarker_UiBubble) and switches
// it with ActiveBubble, DesactiveBubble and DeleteBubble. The display parts are authored in the
// template; the bubble's own operations neither fill nor switch them. Bubbles do not scale with
// the zoom.
#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/widgets.h"
#include "mapview/marker_manager.h"
#include "mapview/tile_map.h"

namespace map {

class UIBubblePopupPrefab : public engine::Behaviour {
 public:
  ~UIBubblePopupPrefab() override;

  // The frame the bubble is placed in: the canvas of the scene object named "Canvas". Without one
  // the bubble is placed in screen space, which is where the app's screen canvases lie.
  engine::Canvas* canvas = nullptr;
  // Whether the bubble follows the map's changes.
  bool IsActive = false;
  engine::Node* BigPopUp = nullptr;
  engine::Text* BigPopUpNum = nullptr;
  engine::Text* BigPopUpNome = nullptr;
  engine::Image* BigPopUpImage = nullptr;
  engine::Image* BigPopUpCabecalho = nullptr;
  engine::Node* SmallPopUp = nullptr;
  engine::Image* BolaMeio = nullptr;
  engine::WeakRef<mapview::Marker> targetMarker;

  // Shows or hides the bubble by whether its marker is on the visible map, and puts it at the
  // marker's screen point raised by the marker's picture height.
  void UpdateBubblePosition();
  // Starts following the map (once) and shows the bubble.
  void ActiveBubble();
  // Stops following the map and hides the bubble.
  void DesactiveBubble();
  void DeleteBubble();

 protected:
  void Awake() override;

 private:
  void FindCanvas();
  void Subscribe();
  void Unsubscribe();

  engine::WeakRef<mapview::TileMap> followed_;
  int positionHandler_ = 0;
  int zoomHandler_ = 0;
};

}  // namespace map
