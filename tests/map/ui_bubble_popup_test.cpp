/*
 * Checks how a popup bubble follows a marker on the map. Activating it adds listeners to the map's
 * position and zoom events, and while it follows, a pan or zoom places its foot above the marker
 * again. The fixture builds one bubble aimed at one marker, and the tests compare the bubble's
 * rectangle with a point worked out from the map itself. Listener counts taken before and after
 * show whether following was started or ended.
 */
#include "map/ui_bubble_popup_prefab.h"

#include <gtest/gtest.h>

#include "map/ui_bubble_popup_template.h"
#include "map_scene.h"
#include "mapview/marker_manager.h"
#include "mapview/tile_map.h"

namespace map {
namespace {

class UIBubblePopupTest : public ::testing::Test {
 protected:
  UIBubblePopupTest() {
    engine::Node& layer = scene_.canvas->CreateChild("Bubbles");
    layer.Stretch();
    bubbleNode_ = &layer.AddChild(BuildUIBubblePopup(scene_.runtime));
    bubble_ = bubbleNode_->GetComponent<UIBubblePopupPrefab>();
    marker_ = scene_.controller->CreateMarker_UiBubble({-16.91F, 32.65F});
    bubble_->targetMarker = marker_->Ref();
  }

  mapview::TileMap& View() const { return *scene_.controller->map; }
  // Adds the listeners of both events. The map may already have some of its own, so tests compare
  // against a count taken first, not a fixed number.
  int Listeners() const { return View().onChangePosition.ListenerCount() + View().onChangeZoom.ListenerCount(); }
  // Where the bubble stands: the bottom centre of its rectangle.
  engine::Vec2 Foot() const {
    const engine::Rect r = bubbleNode_->WorldRect();
    return {r.Center().x, r.Bottom()};
  }
  // With y growing downward, subtracting the pixel height puts the expected foot one marker height
  // above the marker's map point.
  engine::Vec2 Expected() const {
    return View().ScreenPointOf(marker_->Position()) - engine::Vec2{0.0F, static_cast<float>(marker_->PixelHeight())};
  }

  testing::ControllerScene scene_;
  engine::Node* bubbleNode_ = nullptr;
  UIBubblePopupPrefab* bubble_ = nullptr;
  mapview::Marker* marker_ = nullptr;
};

TEST_F(UIBubblePopupTest, TheTemplateBuildsAHiddenBubbleWithItsParts) {
  EXPECT_FALSE(bubbleNode_->ActiveSelf());
  EXPECT_FALSE(bubble_->IsActive);
  // The parts have different pointer types, so each is cast to const void* to fit one initializer
  // list.
  for (const void* part : {static_cast<const void*>(bubble_->BigPopUp), static_cast<const void*>(bubble_->BigPopUpNum),
                           static_cast<const void*>(bubble_->BigPopUpNome), static_cast<const void*>(bubble_->BigPopUpImage),
                           static_cast<const void*>(bubble_->BigPopUpCabecalho), static_cast<const void*>(bubble_->SmallPopUp),
                           static_cast<const void*>(bubble_->BolaMeio)}) {
    EXPECT_NE(part, nullptr);
  }
}

TEST_F(UIBubblePopupTest, ActivatingTwiceFollowsTheMapOnce) {
  const int before = Listeners();
  bubble_->ActiveBubble();
  bubble_->ActiveBubble();
  EXPECT_TRUE(bubble_->IsActive);
  EXPECT_TRUE(bubbleNode_->ActiveInHierarchy());
  // Two calls still add only two listeners over both events; a second subscription would make it
  // four.
  EXPECT_EQ(Listeners(), before + 2);
  EXPECT_EQ(bubble_->canvas, scene_.canvas->GetComponent<engine::Canvas>());
  const engine::Vec2 foot = Foot();
  EXPECT_NEAR(foot.x, Expected().x, 1e-3);
  EXPECT_NEAR(foot.y, Expected().y, 1e-3);
  // One move runs the placement once: the bubble keeps its place over the marker.
  View().PanBy({-40.0F, 25.0F});
  EXPECT_NEAR(Foot().x, foot.x - 40.0F, 1e-3);
  EXPECT_NEAR(Foot().y, foot.y + 25.0F, 1e-3);
  View().SetZoom(14);
  // A zoom shifts the marker by no simple offset, so the expected foot is worked out afresh from
  // the map.
  EXPECT_NEAR(Foot().x, Expected().x, 1e-3);
  EXPECT_NEAR(Foot().y, Expected().y, 1e-3);
}

TEST_F(UIBubblePopupTest, DeactivatingANeverActivatedBubbleOnlyHidesIt) {
  // Shown by hand, because the template builds the node hidden and the hiding could not be seen
  // otherwise.
  bubbleNode_->SetActive(true);
  const int before = Listeners();
  bubble_->DesactiveBubble();
  EXPECT_FALSE(bubbleNode_->ActiveSelf());
  EXPECT_FALSE(bubble_->IsActive);
  EXPECT_EQ(Listeners(), before);
}

TEST_F(UIBubblePopupTest, AFollowedBubbleHidesOffTheMapAndComesBackAtItsMarker) {
  bubble_->ActiveBubble();
  // The node is hidden here but must keep listening, or the pan back could not show it again.
  View().PanBy({-600.0F, 0.0F});
  EXPECT_FALSE(View().InsideVisibleMap(marker_->Position()));
  EXPECT_FALSE(bubbleNode_->ActiveSelf());
  View().PanBy({600.0F, 0.0F});
  EXPECT_TRUE(bubbleNode_->ActiveSelf());
  EXPECT_NEAR(Foot().x, Expected().x, 1e-3);
  EXPECT_NEAR(Foot().y, Expected().y, 1e-3);

  // Not following: it stays hidden when its marker comes back.
  bubble_->DesactiveBubble();
  View().PanBy({-600.0F, 0.0F});
  View().PanBy({600.0F, 0.0F});
  EXPECT_FALSE(bubbleNode_->ActiveSelf());
}

TEST_F(UIBubblePopupTest, DeletingStopsFollowingAndDestroysTheBubble) {
  const int before = Listeners();
  bubble_->ActiveBubble();
  bubble_->DeleteBubble();
  EXPECT_EQ(Listeners(), before);
  EXPECT_TRUE(bubbleNode_->IsDestroyed());
  // Lets a frame pass after the destruction, then raises the map's events once more. There is no
  // expectation here: getting through the pan is the check.
  scene_.Frame();
  View().PanBy({10.0F, 0.0F});
}

TEST_F(UIBubblePopupTest, ABubbleWhoseMarkerIsGoneStaysWhereItIs) {
  bubble_->ActiveBubble();
  const engine::Vec2 foot = Foot();
  scene_.controller->Remove_Marker(marker_);
  // Expected() reads marker_, which has just been removed, so the result is compared with the foot
  // saved earlier.
  View().PanBy({-30.0F, 0.0F});
  EXPECT_EQ(Foot(), foot);
}

}  // namespace
}  // namespace map
