/*
 * Keeps a bubble at its marker's screen point by listening to the map view's position and zoom
 * events. ActiveBubble subscribes and places the bubble at once, and each event then runs
 * UpdateBubblePosition again. The listeners capture this, so DesactiveBubble, DeleteBubble and the
 * destructor all go through Unsubscribe. It works on the view remembered in followed_, not on
 * whichever map is current by then.
 */
#include "map/ui_bubble_popup_prefab.h"

#include "engine/node.h"
#include "engine/runtime.h"
#include "map/map.h"

namespace map {
namespace {

mapview::TileMap* MapView() {
  Map* controller = Map::Instance();
  return controller != nullptr ? controller->map : nullptr;
}

}  // namespace

UIBubblePopupPrefab::~UIBubblePopupPrefab() { Unsubscribe(); }

void UIBubblePopupPrefab::Awake() { FindCanvas(); }

void UIBubblePopupPrefab::FindCanvas() {
  if (const engine::Node* node = GetRuntime().Root().Find("Canvas")) canvas = node->GetComponent<engine::Canvas>();
}

void UIBubblePopupPrefab::UpdateBubblePosition() {
  const mapview::Marker* marker = targetMarker.Get();
  mapview::TileMap* view = MapView();
  if (marker == nullptr || view == nullptr) return;
  engine::Node& node = GetNode();
  const bool inside = view->InsideVisibleMap(marker->Position());
  // Hiding the node leaves the listeners in place, so a later pan or zoom can show it again.
  if (inside != node.ActiveSelf()) node.SetActive(inside);
  // Raised by the marker's height: on the screen, up is towards smaller y.
  engine::Vec2 point = view->ScreenPointOf(marker->Position());
  // A marker at y 300 with a picture 40 pixels high puts the bubble at y 260.
  point.y -= static_cast<float>(marker->PixelHeight());
  node.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
  // A bubble that was never shown has not looked for its canvas yet.
  if (canvas == nullptr) FindCanvas();
  node.SetAnchoredPosition(canvas != nullptr ? canvas->GetNode().WorldToLocal(point) : point);
}

void UIBubblePopupPrefab::ActiveBubble() {
  // Subscribing twice would overwrite the stored listener ids, and the first pair could no longer
  // be removed.
  if (!IsActive) {
    IsActive = true;
    Subscribe();
    UpdateBubblePosition();
  }
  GetNode().SetActive(true);
}

void UIBubblePopupPrefab::DesactiveBubble() {
  if (IsActive) {
    IsActive = false;
    Unsubscribe();
  }
  GetNode().SetActive(false);
}

void UIBubblePopupPrefab::DeleteBubble() {
  Unsubscribe();
  GetNode().Destroy();
}

void UIBubblePopupPrefab::Subscribe() {
  mapview::TileMap* view = MapView();
  if (view == nullptr) return;
  followed_ = engine::MakeRef(view);
  positionHandler_ = view->onChangePosition.AddListener([this] { UpdateBubblePosition(); });
  zoomHandler_ = view->onChangeZoom.AddListener([this] { UpdateBubblePosition(); });
}

void UIBubblePopupPrefab::Unsubscribe() {
  if (mapview::TileMap* view = followed_.Get()) {
    view->onChangePosition.RemoveListener(positionHandler_);
    view->onChangeZoom.RemoveListener(zoomHandler_);
  }
  followed_ = {};
  positionHandler_ = 0;
  zoomHandler_ = 0;
}

}  // namespace map
