// The pictures of the place buttons and contact toggles the dock screens take from AppImageColors:
// a place button can be pressed exactly when the dock has such places, and shows the picture of
// its own kind for it.
#include "screens/common/app_image_colors.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/widgets.h"
#include "tests/screens/support/scene_fixture.h"

namespace screens::testing {

namespace API = catalogue::API;

namespace {

using AppImageColorsTest = SceneFixture;

TEST_F(AppImageColorsTest, APlaceButtonIsOnExactlyWhenTheDockHasSuchPlaces) {
  const AppImageColors& pictures = Scene().GetAppImageColors();
  engine::Node& node = Runtime().Root().CreateChild("PlaceButton");
  AppImageColors::DocksButton restaurants{&node.AddComponent<engine::Button>(), &node.AddComponent<engine::Image>(),
                                          API::PlaceType::Restaurant};
  pictures.Set_DockButton(restaurants, 0);
  EXPECT_FALSE(restaurants.button->interactable);
  EXPECT_EQ(restaurants.Image->GetSprite(), pictures.restaurantOff);
  pictures.Set_DockButton(restaurants, 3);
  EXPECT_TRUE(restaurants.button->interactable);
  EXPECT_EQ(restaurants.Image->GetSprite(), pictures.restaurantOn);
}

TEST_F(AppImageColorsTest, EveryKindOfPlaceAndTheContactToggleHaveTheirOwnOnAndOffPictures) {
  const AppImageColors& pictures = Scene().GetAppImageColors();
  std::vector<AppImageColors::Picture> seen;
  for (const API::PlaceType type : API::AllValues<API::PlaceType>()) {
    for (const bool on : {true, false}) seen.push_back(pictures.Set_DockSprite(type, on));
  }
  seen.push_back(pictures.Set_ContactsSprite(true));
  seen.push_back(pictures.Set_ContactsSprite(false));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_NE(seen[i], nullptr) << i;
    for (std::size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
  }
  EXPECT_EQ(pictures.Set_DockSprite(static_cast<API::PlaceType>(7), true), nullptr);
}

}  // namespace
}  // namespace screens::testing
