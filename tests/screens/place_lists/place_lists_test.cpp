// The shop and restaurant lists, driven through the real scene from the dock detail screen: the
// rows of the dock, the name search, the contact side, the settling callbacks, the actions handed
// to the platform, the photo viewer and the folding of a row.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "catalogue/docks.h"
#include "screens/common/detail_look.h"
#include "screens/place_lists/nautic_store.h"
#include "screens/place_lists/prefab_animation.h"
#include "screens/place_lists/restaurant.h"
#include "tests/screens/dock_detail/dock_screens_fixture.h"

namespace screens::testing {
namespace {

using ::testing::ElementsAre;

// Each test reaches its list as a user does, by opening a dock and pressing the button for its
// shops or restaurants. The helpers then judge the rows by what is visible: names by active rows,
// sides by the two canvas groups.
class PlaceListsTest : public DockScreensFixture {
 protected:
  // ASSERT_NE cannot stand in a function that returns a value, so EXPECT_NE reports a missing list
  // just before it is dereferenced.
  ListOfNauticStoreMenu& OpenShops(int dock = kFunchal) {
    Open(dock);
    OpenPlaces("NauticStoreButton");
    auto* shops = Current<ListOfNauticStoreMenu>();
    EXPECT_NE(shops, nullptr);
    return *shops;
  }
  ListOfRestaurantMenu& OpenRestaurants(int dock = kFunchal) {
    Open(dock);
    OpenPlaces("RestaurantButton");
    auto* restaurants = Current<ListOfRestaurantMenu>();
    EXPECT_NE(restaurants, nullptr);
    return *restaurants;
  }
  // The names of the rows now shown, in display order.
  static std::vector<std::string> ShownNames(const PlaceListMenu& list) {
    std::vector<std::string> names;
    for (const PlacePrefab* row : list.placePrefabs) {
      // A row can be in the list without being shown, so the size of placePrefabs says nothing
      // about a search; activity in the hierarchy does.
      if (row->GetNode().ActiveInHierarchy()) names.push_back(row->placeName->GetText());
    }
    return names;
  }
  // Both groups have to agree, one fully shown and taking input, the other fully hidden and taking
  // none. A row caught halfway through a swap is on neither side, so this is not simply the
  // opposite of OnInfoSide().
  static bool OnContactSide(const PlacePrefab& row) {
    return row.contactCanvasGroup->interactable && row.contactCanvasGroup->alpha == 1.0F &&
           !row.infoCanvasGroup->interactable && row.infoCanvasGroup->alpha == 0.0F;
  }
  static bool OnInfoSide(const PlacePrefab& row) {
    return row.infoCanvasGroup->interactable && row.infoCanvasGroup->alpha == 1.0F &&
           !row.contactCanvasGroup->interactable && row.contactCanvasGroup->alpha == 0.0F;
  }
};

TEST_F(PlaceListsTest, TheShopListShowsTheDocksShopsInCatalogueOrder) {
  ListOfNauticStoreMenu& shops = OpenShops();
  EXPECT_THAT(ShownNames(shops),
              ElementsAre("Loja Náutica da Avenida (exemplo)", "Artigos de Pesca do Cais (exemplo)"));
  EXPECT_EQ(shops.placePrefabs[0]->placeType->GetText(), "NauticalShop");
  EXPECT_EQ(shops.dockTitle->GetText(), "Marina do Funchal");
  EXPECT_TRUE(Shows("Lojas náuticas"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PlaceListsTest, RestaurantRowsShowTheirPriceLevelInEuroSigns) {
  Start();
  auto restaurants = Scene().GetDocks().docks[kFunchal].restaurants.Items();
  // The copy is edited and written back before the list is opened, since the rows are drawn from
  // the catalogue at that point. A level of 0 must give an empty label, while the untouched first
  // restaurant keeps its two signs.
  restaurants[1].price = 0;
  Scene().GetDocks().docks[kFunchal].restaurants = restaurants;
  ListOfRestaurantMenu& list = OpenRestaurants();
  ASSERT_EQ(list.placePrefabs.size(), 2U);
  const auto& first = dynamic_cast<const RestaurantPrefab&>(*list.placePrefabs[0]);
  const auto& second = dynamic_cast<const RestaurantPrefab&>(*list.placePrefabs[1]);
  EXPECT_EQ(first.restaurantPrice->GetText(), "€€");
  EXPECT_EQ(second.restaurantPrice->GetText(), "");
  EXPECT_EQ(first.placeType->GetText(), "Restaurant");
}

TEST_F(PlaceListsTest, TheSearchKeepsTheRowsWhoseNamesContainTheTextInAnyCase) {
  ListOfNauticStoreMenu& shops = OpenShops();
  Type("PESCA");
  EXPECT_THAT(ShownNames(shops), ElementsAre("Artigos de Pesca do Cais (exemplo)"));
  engine::testing::FirstVisibleInputField(Runtime())->SetText("");
  Wait(0.1);
  EXPECT_EQ(ShownNames(shops).size(), 2U);
  // Accents are compared as they are.
  Type("nautica");
  EXPECT_TRUE(ShownNames(shops).empty());
}

TEST_F(PlaceListsTest, OpeningTheListAgainStartsWithAnEmptySearchAndEveryRow) {
  ListOfNauticStoreMenu& shops = OpenShops();
  Type("avenida");
  ASSERT_EQ(ShownNames(shops).size(), 1U);
  Leave();
  OpenPlaces("NauticStoreButton");
  // The same menu object comes back on the second visit, so nothing is reset by building it anew.
  // The search text has to be cleared and the old rows removed when it opens; if the rows were
  // kept, the list would hold four instead of two.
  ASSERT_EQ(Current<ListOfNauticStoreMenu>(), &shops);
  EXPECT_EQ(shops.header->dockSearch->GetText(), "");
  EXPECT_EQ(ShownNames(shops).size(), 2U);
  EXPECT_EQ(shops.placePrefabs.size(), 2U) << "the rows of the first visit are gone";
}

TEST_F(PlaceListsTest, ADockWithoutShopsGivesAnEmptyList) {
  Start();
  // The shops are taken away before Open(), so that the detail screen and the list both work from
  // the changed catalogue.
  Scene().GetDocks().docks[kCalheta].nauticalShops = {};
  Scene().GetDocks().docks[kCalheta].restaurants = Scene().GetDocks().docks[kFunchal].restaurants;
  Open(kCalheta);
  // The shop button cannot be pressed; the list opened another way is empty.
  EXPECT_FALSE(Detail().nauticStoreButton.button->interactable);
  // Calling the handler directly goes round the disabled button and reaches the list with no rows
  // to draw.
  Detail().Press_NauticShop();
  Wait(kScreenChange);
  auto* shops = Current<ListOfNauticStoreMenu>();
  ASSERT_NE(shops, nullptr);
  EXPECT_TRUE(shops->placePrefabs.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PlaceListsTest, TheContactButtonSwapsTheSidesAndItsIcon) {
  ListOfNauticStoreMenu& shops = OpenShops();
  PlacePrefab& row = *shops.placePrefabs[0];
  EXPECT_TRUE(OnInfoSide(row));
  // The icon follows the side on show: contactOff with the information side, contactOn with the
  // contacts. The second tap has to restore both together.
  EXPECT_EQ(row.contactOption->GetSprite(), Scene().GetAppImageColors().contactOff);
  TapIn(row.GetNode(), "ContactButton");
  EXPECT_TRUE(OnContactSide(row));
  EXPECT_EQ(row.contactOption->GetSprite(), Scene().GetAppImageColors().contactOn);
  TapIn(row.GetNode(), "ContactButton");
  EXPECT_TRUE(OnInfoSide(row));
  EXPECT_EQ(row.contactOption->GetSprite(), Scene().GetAppImageColors().contactOff);
}

TEST_F(PlaceListsTest, ANewShopRowHidesItsContactAreaAtTwoTenthsAndShowsItAgainAtThreeTenths) {
  Open(kFunchal);
  TapNamed("NauticStoreButton");
  // Stops as soon as the list is the current menu, so that the short waits below are counted from
  // close to the moment the rows were drawn. A fixed wait for the whole screen change could run
  // past the interval being tested.
  ASSERT_TRUE(Runtime().RunUntil([this] { return Current<ListOfNauticStoreMenu>() != nullptr; }, 2.0));
  const PlacePrefab& row = *Current<ListOfNauticStoreMenu>()->placePrefabs[0];
  EXPECT_TRUE(row.Contact->ActiveSelf());
  // 0.25 s falls between the hiding at 0.2 and the showing at 0.3; the further 0.1 s brings the
  // time to 0.35, past both.
  Wait(0.25);
  EXPECT_FALSE(row.Contact->ActiveSelf());
  Wait(0.1);
  EXPECT_TRUE(row.Contact->ActiveSelf());
  EXPECT_TRUE(OnInfoSide(row));
}

TEST_F(PlaceListsTest, ARestaurantRowIsOnItsInformationSideATenthAfterItIsDrawn) {
  Open(kFunchal);
  TapNamed("RestaurantButton");
  ASSERT_TRUE(Runtime().RunUntil([this] { return Current<ListOfRestaurantMenu>() != nullptr; }, 2.0));
  PlacePrefab& row = *Current<ListOfRestaurantMenu>()->placePrefabs[0];
  // Turned to the contact side at once, so that the callback at 0.1 s has something to undo.
  // Otherwise the row could already be on its information side and the check would pass without
  // the callback.
  row.Active_Contact();
  Wait(0.15);
  EXPECT_TRUE(OnInfoSide(row));
  Wait(0.3);
  EXPECT_TRUE(row.Contact->ActiveInHierarchy());
}

TEST_F(PlaceListsTest, EveryContactActionReachesThePlatformWithTheFullRecord) {
  ListOfNauticStoreMenu& shops = OpenShops();
  PlacePrefab& row = *shops.placePrefabs[0];
  TapIn(row.GetNode(), "ContactButton");
  for (const char* action : {"PhoneRow", "WebsiteRow", "EmailRow", "AddressRow"}) TapIn(row.GetNode(), action);
  // Whole strings are compared in the order of the taps, so the encoding counts as well. The mail
  // subject writes a space as %20, while the map address writes it as + and the comma as %2c.
  EXPECT_THAT(Urls(), ElementsAre("tel://00351000000000", "https://example.org/loja-nautica-da-avenida-exemplo",
                                  "mailto:loja-nautica-da-avenida-exemplo@example.org?subject=Brelmo%201.0.0&body=",
                                  "https://maps.google.com/?dirflg=d&daddr=Marina+do+Funchal%2c+Funchal&saddr="));
  // The label is shortened for the screen; the action used the whole address.
  const std::string shown = row.placeEmail->GetText();
  EXPECT_LT(shown.size(), row.Record().email.size());
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}

TEST_F(PlaceListsTest, AContactRowWithoutAValueDoesNothingWhenTapped) {
  ListOfNauticStoreMenu& shops = OpenShops();
  PlacePrefab& row = *shops.placePrefabs[0];
  TapIn(row.GetNode(), "ContactButton");
  // What a row shows when the catalogue has no such contact.
  for (const char* missing : {"", "ND", "  "}) {
    for (engine::Text* value : {row.placePhone, row.placeWebsite, row.placeEmail, row.placeAddress}) {
      value->SetText(missing);
    }
    for (const char* action : {"PhoneRow", "WebsiteRow", "EmailRow", "AddressRow"}) TapIn(row.GetNode(), action);
    EXPECT_THAT(Urls(), ElementsAre()) << "\"" << missing << "\"";
  }
}

TEST_F(PlaceListsTest, ACardEndsUnderTheSideItShows) {
  ListOfRestaurantMenu& list = OpenRestaurants();
  PlacePrefab& row = *list.placePrefabs[0];
  // Finds the card's face and measures it on every call, because its bottom edge moves with each
  // swap of sides.
  const auto cardBottom = [&row] { return row.GetNode().Find("CardFace")->WorldRect().Bottom(); };
  const float padding = look::kCardPadding;
  // The information side: the working hours and then the card's padding.
  EXPECT_NEAR(cardBottom(), row.workingHours->GetNode().WorldRect().Bottom() + padding, 1.0F);

  // The contact side: its last row (the e-mail) and then the padding, nothing cut off.
  TapIn(row.GetNode(), "ContactButton");
  Wait(0.1);
  ASSERT_TRUE(OnContactSide(row));
  EXPECT_NEAR(cardBottom(), row.placeEmail->GetNode().Parent()->WorldRect().Bottom() + padding, 1.0F);
  // Going back checks that the card is fitted again in this direction too and does not keep the
  // height of the contact side.
  TapIn(row.GetNode(), "ContactButton");
  Wait(0.1);
  EXPECT_NEAR(cardBottom(), row.workingHours->GetNode().WorldRect().Bottom() + padding, 1.0F);
}

TEST_F(PlaceListsTest, ContactsOpenedWhileAShopRowSettlesAreMeasuredOnceTheyShow) {
  // The shop row hides its contact area for a moment while it settles.
  ListOfNauticStoreMenu& shops = OpenShops();
  PlacePrefab& shop = *shops.placePrefabs[0];
  // Drawing the row again restarts its settling, so the next 0.25 s land in the interval where the
  // contact area is hidden.
  shop.DrawPlace();
  Wait(0.25);
  ASSERT_FALSE(shop.Contact->ActiveSelf());
  // The contacts are asked for while their area is inactive, when it has no usable layout to
  // measure. The wait that follows passes the 0.3 s mark, after which the card must have been
  // fitted to the area now on show.
  Tap(*shop.GetNode().Find("ContactButton"));
  Wait(0.3);
  EXPECT_NEAR(shop.GetNode().Find("CardFace")->WorldRect().Bottom(),
              shop.placeEmail->GetNode().Parent()->WorldRect().Bottom() + look::kCardPadding, 1.0F);
}

TEST_F(PlaceListsTest, AFoldedCardKeepsItsFittedHeightWhenUnfolded) {
  ListOfRestaurantMenu& list = OpenRestaurants();
  PlacePrefab& row = *list.placePrefabs[0];
  const auto cardBottom = [&row] { return row.GetNode().Find("CardFace")->WorldRect().Bottom(); };
  const float padding = look::kCardPadding;
  // Folded to its name bar and unfolded again, the row keeps the fitted height.
  TapIn(row.GetNode(), "Name");
  // Longer than the half second or so that the fold animation runs, so the second tap starts from
  // a row at rest.
  Wait(0.6);
  TapIn(row.GetNode(), "Name");
  Wait(0.6);
  EXPECT_NEAR(cardBottom(), row.workingHours->GetNode().WorldRect().Bottom() + padding, 1.0F);
}

TEST_F(PlaceListsTest, ThePhotoClosesOnTypingAndTheBackKeyClosesItBeforeLeaving) {
  ListOfRestaurantMenu& list = OpenRestaurants();
  PlacePrefab& row = *list.placePrefabs[1];
  TapIn(row.GetNode(), "PlaceImage");
  Wait(0.5);
  ASSERT_TRUE(list.velkPitchZoom->IsActive());
  EXPECT_EQ(list.velkPitchZoom->image->GetSprite(), row.placeImage->GetSprite());
  Type("m");
  Wait(0.5);
  EXPECT_FALSE(list.velkPitchZoom->IsActive());

  // Opened a second time because typing has closed it. The first press of Back must be used up by
  // the photo and leave the list in place; only the next one leaves the list.
  TapIn(row.GetNode(), "PlaceImage");
  Wait(0.5);
  Back();
  Wait(0.5);
  EXPECT_FALSE(list.velkPitchZoom->IsActive());
  EXPECT_EQ(Current<ListOfRestaurantMenu>(), &list);
  Back();
  Wait(0.1);
  EXPECT_EQ(Current<ListOfRestaurantMenu>(), &list) << "the overlay covers the list first";
  Wait(kScreenChange);
  EXPECT_NE(Current<DockMenu>(), nullptr);
}

TEST_F(PlaceListsTest, TappingARowsNameFoldsItToItsNameBarAndBack) {
  ListOfNauticStoreMenu& shops = OpenShops();
  PlacePrefab& row = *shops.placePrefabs[0];
  const auto& fold = *row.GetNode().GetComponent<PrefabAnimation>();
  ASSERT_FALSE(fold.isShrink);
  EXPECT_FLOAT_EQ(row.GetNode().Height(), fold.expandPrefabSize);
  // Taken before the fold, as the row below must rise by exactly the height lost: the expanded
  // size less the shrunk size.
  const float secondRowTop = shops.placePrefabs[1]->GetNode().WorldRect().y;
  TapIn(row.GetNode(), "PlaceName");
  Wait(0.6);
  EXPECT_FLOAT_EQ(row.GetNode().Height(), fold.shrinkPrefabSize);
  EXPECT_NEAR(shops.placePrefabs[1]->GetNode().WorldRect().y,
              secondRowTop - (fold.expandPrefabSize - fold.shrinkPrefabSize), 1.0F)
      << "the rows below move up";
  TapIn(row.GetNode(), "PlaceName");
  Wait(0.6);
  EXPECT_FLOAT_EQ(row.GetNode().Height(), fold.expandPrefabSize);
}

// --- The row height animation on its own --------------------------------------------------------

class PrefabAnimationTest : public ::testing::Test {
 protected:
  // The row starts folded, with its height of 100 equal to the shrunk size. With 400 as the other
  // end the full way is 300, which keeps the halves in the tests easy to follow.
  PrefabAnimationTest() {
    engine::Node& row = runtime.Root().CreateChild("Row");
    row.PlaceAt({0, 0}, {0, 0}, {0, 0}, {500, 100});
    arrow = &row.CreateChild("Arrow");
    arrow->PlaceAt({0.5F, 1}, {0.5F, 1}, {0, 0}, {40, 30});
    animation = &row.AddComponent<PrefabAnimation>();
    animation->parentPrefabRectTransform = &row;
    animation->arrowScale = arrow;
    animation->shrinkPrefabSize = 100.0F;
    animation->expandPrefabSize = 400.0F;
  }
  [[nodiscard]] float Height() const { return animation->parentPrefabRectTransform->Height(); }
  void Frame() { runtime.Step(runtime.FrameTime()); }

  // The runtime owns the nodes and components; the two pointers below merely refer to them and are
  // valid as long as it lives.
  engine::Runtime runtime;
  PrefabAnimation* animation = nullptr;
  engine::Node* arrow = nullptr;
};

TEST_F(PrefabAnimationTest, EachFrameCoversHalfTheRestAndTheEndIsExactWithTheArrowFlipped) {
  animation->StartAnimation();
  EXPECT_FALSE(animation->isShrink);
  Frame();
  // From 100 the rest is 300, so the first frame adds 150 and gives 250; the second adds half of
  // the remaining 150 and gives 325. The arrow takes the same halves on its way from 1 to -1,
  // which puts it at 0 after one frame.
  EXPECT_FLOAT_EQ(Height(), 250.0F);
  EXPECT_FLOAT_EQ(arrow->LocalScale().y, 0.0F);
  Frame();
  EXPECT_FLOAT_EQ(Height(), 325.0F);
  runtime.RunFor(0.5);
  EXPECT_FALSE(animation->IsAnimating());
  // Halving the rest keeps coming closer without a defined arrival, so the exact 400 depends on
  // the animation setting the end value when its time is up.
  EXPECT_FLOAT_EQ(Height(), 400.0F);
  EXPECT_FLOAT_EQ(arrow->LocalScale().y, -1.0F);

  animation->StartAnimation();
  EXPECT_TRUE(animation->isShrink);
  runtime.RunFor(0.55);
  EXPECT_FLOAT_EQ(Height(), 100.0F);
  EXPECT_FLOAT_EQ(arrow->LocalScale().y, 1.0F);
}

TEST_F(PrefabAnimationTest, StartingAgainWhileRunningRetargetsAtOnce) {
  animation->StartExpandAnimation();
  Frame();
  animation->StartShrinkAnimation();
  Frame();
  // One frame of expanding has brought the row to 250. The shrink starts from there and covers
  // half of the 150 down to 100, which gives 175; it neither waits for the expansion to finish nor
  // jumps to its end.
  EXPECT_FLOAT_EQ(Height(), 175.0F);
  runtime.RunFor(0.3);
  EXPECT_TRUE(animation->IsAnimating()) << "the shrink started later and has not finished";
  // Together with the 0.3 s above this passes half a second since the shrink began, so the row has
  // now reached its end value.
  runtime.RunFor(0.25);
  EXPECT_FLOAT_EQ(Height(), 100.0F);
}

TEST_F(PrefabAnimationTest, TheHeightsFollowFromTheRowsLayout) {
  engine::Node& row = *animation->parentPrefabRectTransform;
  auto& layout = row.AddComponent<engine::VerticalLayoutGroup>();
  layout.padding = {0, 0, 10, 20};
  layout.spacing = 5;
  engine::Node& child = row.CreateChild("Child");
  child.PlaceAt({0, 0}, {0, 0}, {0, 0}, {10, 200});
  engine::Node& fixed = row.CreateChild("Static");
  fixed.PlaceAt({0, 0}, {0, 0}, {0, 0}, {10, 60});
  animation->parentPrefabVerticalLayoutGroup = &layout;
  animation->childLayoutGroupRectTransform = &child;
  animation->staticInfo = &fixed;
  animation->endArrowRectTransform = arrow;
  // The layout, the child, the static part and the arrow have to be assigned before this call,
  // which works the two heights out from them and replaces the 100 and 400 set by the fixture.
  animation->SetAnimationValues(2);
  EXPECT_FLOAT_EQ(animation->shrinkPrefabSize, 30 + 2 * 30 + 60);
  // Unfolded, the parts are 30 of padding (10 + 20), two spacings of 5, the child's 200, the
  // arrow's 30 and the static 60, together 330. The folded height above comes to 150 and leaves
  // out the child and the spacing.
  EXPECT_FLOAT_EQ(animation->expandPrefabSize, 30 + 2 * 5 + 200 + 30 + 60);
}

}  // namespace
}  // namespace screens::testing
