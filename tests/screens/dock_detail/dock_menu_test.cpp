// The dock detail screen, driven through the real scene: opened from the map and from the list,
// drawn again for each dock, its contact actions handed to the platform, its service chips leading
// to the dock list, its place buttons and its picture viewer.
#include "screens/dock_detail/dock_menu.h"

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/docks.h"
#include "catalogue/filter_docks.h"
#include "engine/layout.h"
#include "engine/testing/input_driver.h"
#include "engine/widgets.h"
#include "screens/common/detail_look.h"
#include "screens/dock_detail/exposure_rose.h"
#include "screens/dock_detail/horizontal_layout_group_prefab.h"
#include "screens/dock_detail/sea_state_block.h"
#include "screens/dock_list/dock_list_menu.h"
#include "sea/sea_state.h"
#include "tests/screens/dock_detail/dock_screens_fixture.h"

namespace screens::testing {

namespace API = catalogue::API;
using namespace std::chrono_literals;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DockMenuTest : public DockScreensFixture {
 protected:
  // True when the shift's row and all its ancestors are active, so a hidden block also counts as a
  // hidden row. The at() call throws for an index past the last row.
  static bool ShowsRow(const WorkingHours& hours, size_t row) { return hours.shift.at(row).row->ActiveInHierarchy(); }
};

// Opens one dock from the map and another from the list within one run, so anything the first draw
// left behind would show in the second. The error log is checked at the end and so covers both
// routes.
TEST_F(DockMenuTest, OpensFromTheMapAndFromTheListOnTheTappedDock) {
  DockMenu& fromMap = OpenFromMap("Funchal");
  EXPECT_EQ(fromMap.dock.id, kFunchal);
  EXPECT_TRUE(Shows("Marina do Funchal"));
  EXPECT_TRUE(Shows("VHF 16/09"));
  EXPECT_TRUE(Shows("Marina"));
  Back();
  Wait(kScreenChange);
  ASSERT_NE(Current<MainMenu>(), nullptr);

  DockMenu& fromList = OpenFromList("Marina da Calheta");
  EXPECT_EQ(fromList.dock.id, kCalheta);
  EXPECT_TRUE(Shows("Marina da Calheta"));
  // The list behind this screen has a row with this name, so the check covers both text left from
  // the previous dock and a list that still shows through.
  EXPECT_FALSE(Shows("Marina do Funchal"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The two distances are one length in two units: 2,01 km / 1,852 gives 1,1 nautical miles, and
// 72,27 / 1,852 gives 39,0. Kilometres keep two decimals and miles one, with a decimal comma, and
// the bearing is padded to three digits, as in 050°.
TEST_F(DockMenuTest, TheFactsGiveDistanceRangeAndTrueBearingFromTheUser) {
  EXPECT_EQ(Open(kFunchal).dockWay->GetText(), "2,01 Km · 1,1 NM · 134°");
  EXPECT_TRUE(Shows("Distância e rumo"));
  Leave();
  // Longitude comes first in this vector. The point is Funchal's own, the same one its share text
  // carries, so the distance is zero and the bearing, which has no direction to give, is expected
  // as 000°. Restart comes after the change so that the new run starts from this position.
  position = engine::Vec2{-16.9115F, 32.6455F};
  Restart();
  EXPECT_EQ(Open(kFunchal).dockWay->GetText(), "0,00 Km · 0,0 NM · 000°");
  Leave();
  EXPECT_EQ(Open(3).dockWay->GetText(), "72,27 Km · 39,0 NM · 050°");
}

TEST_F(DockMenuTest, OpenNowFollowsTheClockInMadeiraTimeMinuteByMinuteWhileShown) {
  // 2026-06-15 11:59:30 UTC: 12:59:30 in Madeira, in Funchal's lunch break (08:00-12:00/13:00-19:00).
  doubles.clock.now = 1781524770;
  DockMenu& menu = Open(kFunchal);
  EXPECT_TRUE(Shows("Fechado · abre às 13:00"));
  // Adding 30 seconds gives 13:00:00 local time, the very start of the second shift, so a shift
  // includes its opening minute. The page is not opened again: the short wait runs frames in which
  // the shown status has to catch up.
  doubles.clock.now += 30;
  Wait(0.1);
  EXPECT_TRUE(Shows("Aberto agora"));
  EXPECT_EQ(menu.openNow->label->GetText(), "Aberto agora");
  // 19:00 local: closed until the next morning.
  doubles.clock.now += 6 * 3600;
  // Six hours after 13:00 is exactly 19:00, the end of the last shift. Closed is expected at that
  // instant, so a shift excludes its closing minute, and the next opening named is the first
  // shift's 08:00.
  Wait(0.1);
  EXPECT_TRUE(Shows("Fechado · abre às 08:00"));
  Leave();
  // Unknown hours: no block, no status.
  Open(kCamaraDeLobos);
  EXPECT_FALSE(Shows("Aberto agora"));
  EXPECT_FALSE(Shows("Fechado · abre às 08:00"));
}

TEST_F(DockMenuTest, ShareHandsTheHarbourToTheSystemAndSaysCopiedOnlyWhenTaken) {
  Open(kFunchal);
  TapNamed("ShareButton");
  ASSERT_EQ(doubles.share.texts.size(), 1U);
  // The position is written in degrees and decimal minutes: 0.6455 × 60 gives 38.730 and 0.9115 ×
  // 60 gives 54.690. The link at the end keeps plain decimal degrees, with a minus sign for west.
  EXPECT_EQ(doubles.share.texts.front(),
            "Marina do Funchal\n32°38.730'N 16°54.690'W\nVHF 16/09\nhttps://maps.google.com/?q=32.6455,-16.9115");
  Wait(0.2);
  EXPECT_TRUE(Shows("Copiado"));
  // The notice has to be gone before the refused share below. If it were still up, the later check
  // that nothing says copied could not tell the old notice from a new one.
  Wait(3.0);
  EXPECT_FALSE(Shows("Copiado"));

  doubles.share.refuse = true;
  TapNamed("ShareButton");
  Wait(0.2);
  EXPECT_FALSE(Shows("Copiado"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The harbour could not be shared"));
  EXPECT_EQ(doubles.share.texts.size(), 1U);
}

TEST_F(DockMenuTest, TheOverlayCoversTheDrawUntilTheLastLayoutPassAndCoversTheWayOut) {
  TapText("Lista");
  Wait(kScreenChange);
  TapText("Marina do Funchal");
  // Samples the opening at two moments: after 0.3 s the overlay is still opaque, and 0.6 s later
  // it is fully clear. Changing the screen's timing means moving both waits.
  Wait(0.3);
  DockMenu& menu = Detail();
  EXPECT_EQ(menu.fixBackground->canvasGroup->alpha, 1.0F);
  Wait(0.6);
  EXPECT_EQ(menu.fixBackground->canvasGroup->alpha, 0.0F);
  EXPECT_TRUE(menu.parentServiceArea->ActiveInHierarchy());
  Back();
  Wait(0.1);
  EXPECT_EQ(Current<DockMenu>(), &menu) << "the screen stays while the overlay covers it";
  Wait(kScreenChange);
  EXPECT_NE(Current<ListOfDocksMenu>(), nullptr);
}

// The exposure rose takes longer to paint than a frame has: the page that shows it leaves it to the
// picture worker, which paints what a frame on this thread would.
TEST_F(DockMenuTest, TheExposureRoseIsPaintedOnThePictureWorkerAsItWouldBeHere) {
  DockMenu& menu = OpenFromMap("Funchal");
  ASSERT_NE(menu.seaStateBlock, nullptr);
  const std::shared_ptr<engine::Sprite>& sprite = menu.seaStateBlock->rose->GetSprite();
  ASSERT_NE(sprite, nullptr);
  const engine::Texture& rose = *sprite->texture;
  // Must be read before RequestPixels below, since afterwards the pixels may be there for a good
  // reason.
  EXPECT_FALSE(rose.PixelsAtHand()) << "the frame that built the page painted the rose";
  ASSERT_TRUE(rose.RequestPixels());
  // Sleeps instead of calling Wait, so no frame runs on this thread in the meantime and the pixels
  // can come only from another one. The loop gives up after 5000 sleeps of at least 1 ms each,
  // about five seconds, and the assertion after it reports that.
  for (int wait = 0; wait < 5000 && !rose.PixelsAtHand(); ++wait) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(rose.PixelsAtHand()) << "nothing painted the rose elsewhere";
  const sea::Exposure& exposure = menu.seaStateBlock->seaState->ExposureOf(kFunchal);
  // Paints the same exposure here at the width the page chose, so the two pixel buffers have equal
  // size and can be compared whole.
  EXPECT_EQ(rose.Pixels(), PaintExposureRose(exposure, {}, rose.Width())->Pixels());
}

TEST_F(DockMenuTest, AnUndefinedRadioIsEmptyAndAnUndefinedAddressSendsDirectionsToTheDocksPoint) {
  DockMenu& harbour = Open(kCamaraDeLobos);
  EXPECT_EQ(harbour.dockRadio->GetText(), "");
  EXPECT_TRUE(Shows("Porto de abrigo"));
  EXPECT_FALSE(harbour.infoDockPanel->ActiveInHierarchy());
  TapNamed("ContactToggle");
  // The address row and the directions button are both tapped, so the expected list starts with
  // the same link twice. The links gather across both docks, which is why the third entry belongs
  // to Funchal.
  TapNamed("AddressRow");
  TapNamed("Directions");
  Leave();

  Open(kFunchal);
  TapNamed("ContactToggle");
  TapNamed("AddressRow");
  // Without an address the destination is the dock's latitude and longitude. With one it is the
  // name followed by the address, with spaces written as + and commas as %2c. The start is left
  // empty in both cases.
  EXPECT_THAT(Urls(), ElementsAre("https://maps.google.com/?dirflg=d&daddr=32.6473,-16.9765&saddr=",
                                  "https://maps.google.com/?dirflg=d&daddr=32.6473,-16.9765&saddr=",
                                  "https://maps.google.com/?dirflg=d&daddr=Marina+do+Funchal%2c+Avenida+do+Mar%2c+"
                                  "Funchal&saddr="));
}

TEST_F(DockMenuTest, ThePhoneAndEmailOfTheContactPanelReachThePlatform) {
  DockMenu& menu = Open(kFunchal);
  // Kept from before the first tap, so that the second tap can be shown to bring back the very
  // same picture and not just some other one.
  const auto closed = menu.contactOption->GetSprite();
  TapNamed("ContactToggle");
  ASSERT_TRUE(menu.infoDockPanel->ActiveInHierarchy());
  EXPECT_EQ(menu.contactOption->GetSprite(), Scene().GetAppImageColors().contactOn);
  TapNamed("PhoneRow");
  TapNamed("EmailRow");
  EXPECT_THAT(Urls(),
              ElementsAre("tel://00351000000000", "mailto:marina-do-funchal@example.org?subject=Brelmo%201.0.0&body="));
  TapNamed("ContactToggle");
  EXPECT_FALSE(menu.infoDockPanel->ActiveInHierarchy());
  EXPECT_EQ(menu.contactOption->GetSprite(), closed);
  EXPECT_EQ(closed, Scene().GetAppImageColors().contactOff);

  // Opens the panel again and leaves it open on purpose, since the last check needs an open panel
  // for the next dock's draw to close.
  TapNamed("ContactToggle");
  Leave();
  Open(kCalheta);
  EXPECT_FALSE(menu.infoDockPanel->ActiveInHierarchy()) << "a new draw closes the panel";
}

// The visible graphics under the node (the node's own included) that overlap the rectangle, but
// for those under the skipped node.
void GraphicsOver(const engine::Node& node, const engine::Rect& area, const engine::Node* skipped,
                  std::vector<const engine::Node*>& found) {
  // Returning here drops the whole subtree, so nothing below a hidden or skipped node is
  // collected.
  if (!node.ActiveInHierarchy() || &node == skipped) return;
  const engine::Rect overlap = node.WorldRect().Intersect(area);
  // Both sides must be greater than zero, so a graphic that merely touches the edge of the area
  // does not count.
  if (node.GetComponent<engine::Graphic>() != nullptr && overlap.width > 0 && overlap.height > 0) {
    found.push_back(&node);
  }
  // Children are visited even when their parent misses the area, because a child may be drawn
  // outside its parent's rectangle.
  for (const auto& child : node.Children()) GraphicsOver(*child, area, skipped, found);
}

TEST_F(DockMenuTest, WhatScrollsUnderTheBackButtonPassesUnderItsBar) {
  DockMenu& menu = Open(kFunchal);
  const engine::Node* back = Visible("BackButton");
  ASSERT_NE(back, nullptr);
  // Taken once, before any scrolling: the button is expected to stay put while the page moves
  // beneath it.
  const engine::Rect button = back->WorldRect();
  const engine::Node* barNode = menu.GetNode().Find("BackBar");
  ASSERT_NE(barNode, nullptr);
  const engine::Node& bar = *barNode;
  const engine::CanvasGroup& barGroup = *bar.GetComponent<engine::CanvasGroup>();
  const engine::Node& content = *menu.rectDockMenu;
  const engine::Node* photo = content.Find("DockPhoto");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(barGroup.alpha, 0.0F) << "at the top the button floats on the photo";

  int covered = 0;
  const engine::Vec2 middle = Runtime().ScreenSize() / 2;
  for (int notch = 0; notch < 80; ++notch) {
    std::vector<const engine::Node*> under;
    // The photo is left out because the button may float on it while the bar is still clear. Any
    // other graphic behind the button requires the opaque bar.
    GraphicsOver(content, button, photo, under);
    if (!under.empty()) {
      ++covered;
      EXPECT_EQ(barGroup.alpha, 1.0F) << under.front()->Name() << " lies beside the button, notch " << notch;
      // When the overlap of bar and button is as large as the button itself, the bar covers it
      // completely and nothing shows beside it.
      const engine::Rect shade = bar.WorldRect().Intersect(button);
      EXPECT_EQ(shade.width, button.width);
      EXPECT_EQ(shade.height, button.height);
    }
    // Moves the page one notch for the next pass, so the first pass looks at the unscrolled page.
    engine::testing::WheelAt(Runtime(), middle, -1.0F);
  }
  // Keeps the loop from passing without having checked anything, as it would if the page did not
  // move or the button met nothing but the photo.
  EXPECT_GT(covered, 0) << "the page did not scroll under the button";
  // With the page's title scrolled away, the bar names the dock.
  EXPECT_EQ(bar.Find("BarTitle")->GetComponent<engine::Text>()->GetText(), "Marina do Funchal");
  // The opaque bar takes the taps meant for what lies under it; the button stays on top of it.
  EXPECT_EQ(engine::testing::FindInteractableNode(Runtime(), "BackButton"), back);
  TapNamed("BackButton");
  Wait(kScreenChange);
  EXPECT_EQ(Current<DockMenu>(), nullptr);
}

TEST_F(DockMenuTest, ContactsThatTheDockLacksGetNoRowAndNothingToTap) {
  // The shelter harbour has no phone and no e-mail in the catalogue, and no address.
  DockMenu& harbour = Open(kCamaraDeLobos);
  // These two are assertions because the rest rests on them: if the catalogue gave this dock a
  // phone or an e-mail, the missing rows below would mean nothing.
  ASSERT_EQ(harbour.phoneInfoDock->GetText(), "");
  ASSERT_EQ(harbour.emailInfoDock->GetText(), "");
  TapNamed("ContactToggle");
  EXPECT_EQ(Visible("PhoneRow"), nullptr);
  EXPECT_EQ(Visible("EmailRow"), nullptr);
  EXPECT_EQ(engine::testing::FindInteractableNode(Runtime(), "PhoneRow"), nullptr);
  // The address row names the point its directions go to.
  EXPECT_EQ(harbour.addressInfoDock->GetText(), "32°38'50\"N 16°58'35\"W");
  EXPECT_THAT(Urls(), ElementsAre());
}

TEST_F(DockMenuTest, WorkingHoursShowOneRowPerShiftAndHideForAnUndefinedText) {
  // This reference is used for all four docks, so it relies on the screen and its rows being kept
  // and redrawn, not built anew, when another dock is opened.
  const WorkingHours& hours = *Open(kFunchal).workingHours;
  EXPECT_TRUE(ShowsRow(hours, 0));
  EXPECT_TRUE(ShowsRow(hours, 1));
  EXPECT_FALSE(ShowsRow(hours, 2));
  EXPECT_TRUE(hours.shiftLine->ActiveInHierarchy());
  EXPECT_EQ(hours.shift[0].openHours->GetText(), "08:00");
  EXPECT_EQ(hours.shift[0].clouseHours->GetText(), "12:00");
  EXPECT_EQ(hours.shift[1].openHours->GetText(), "13:00");
  EXPECT_EQ(hours.shift[1].clouseHours->GetText(), "19:00");
  Leave();

  Open(kQuintaDoLorde);
  // Funchal left two rows showing, so a dock with one shift has to hide the second row and the
  // line between shifts. Calheta then has to bring both back.
  EXPECT_TRUE(ShowsRow(hours, 0));
  EXPECT_FALSE(ShowsRow(hours, 1));
  EXPECT_FALSE(hours.shiftLine->ActiveInHierarchy());
  EXPECT_EQ(hours.shift[0].clouseHours->GetText(), "18:00");
  Leave();

  Open(kCalheta);
  EXPECT_TRUE(ShowsRow(hours, 1));
  EXPECT_TRUE(hours.shiftLine->ActiveInHierarchy());
  EXPECT_EQ(hours.shift[1].openHours->GetText(), "14:00");
  Leave();

  Open(kCamaraDeLobos);
  EXPECT_FALSE(hours.workingHours->ActiveInHierarchy());
}

TEST_F(DockMenuTest, WorkingHoursKeepTheSpacesAroundAHyphenAndLeaveOutSurplusShifts) {
  Start();
  // Changed after Start, when the scene exists, and before Open, whose draw reads the text. There
  // are four shifts for three rows: the slash parts the shifts and the hyphen the times, and
  // 17:00-18:00 gets no row.
  Scene().GetDocks().docks[kFunchal].workingHours = "08:00 - 12:00/13:00-14:00/15:00-16:00/17:00-18:00";
  const WorkingHours& hours = *Open(kFunchal).workingHours;
  EXPECT_EQ(hours.shift[0].openHours->GetText(), "08:00 ");
  EXPECT_EQ(hours.shift[0].clouseHours->GetText(), " 12:00");
  EXPECT_TRUE(ShowsRow(hours, 2));
  EXPECT_EQ(hours.shift[2].clouseHours->GetText(), "16:00");
}

TEST_F(DockMenuTest, APriceCellShowsTheBoatLengthsThePriceAndTheEcoIcon) {
  Start();
  // The longer boats come first on purpose: the cells are expected in the catalogue's order, not
  // sorted by length.
  Scene().GetDocks().docks[kFunchal].dockPrices = {API::DockPrices{8, 10, 25, true},
                                                   API::DockPrices{0, 8, 12.5F, false}};
  DockMenu& menu = Open(kFunchal);
  ASSERT_EQ(menu.list_PricePrefab.size(), 2U);
  const PricePrefab& eco = *menu.list_PricePrefab[0];
  EXPECT_EQ(eco.boatSize->GetText(), "8-10 mts");
  EXPECT_EQ(eco.pricePrice->GetText(), "25 €");
  EXPECT_EQ(eco.priceBoatIcon->GetSprite(), eco.ecoBoat);
  const PricePrefab& plain = *menu.list_PricePrefab[1];
  EXPECT_EQ(plain.boatSize->GetText(), "0-8 mts");
  EXPECT_EQ(plain.pricePrice->GetText(), "12,5 €") << "the phone's culture writes a decimal comma";
  EXPECT_EQ(plain.priceBoatIcon->GetSprite(), plain.boat);
  // Three cells to a row, sized from the screen's width.
  EXPECT_FLOAT_EQ(menu.priceParentGridLayoutGroup->cellSize.x * 3,
                  menu.rectDockMenu->Width() - 2 * (look::kCardMargin - 10.0F));
  // Equal y means that both cells landed in the same row, so the computed width really leaves room
  // for them side by side.
  EXPECT_EQ(menu.list_PricePrefab[1]->GetNode().WorldRect().y, menu.list_PricePrefab[0]->GetNode().WorldRect().y);
}

TEST_F(DockMenuTest, PriceCardsAndThePlacesCardLineUpWithTheOtherCards) {
  DockMenu& menu = Open(kFunchal);
  // Five prices make a full row of three and a second row of two, so index 2 is the cell that
  // reaches the right edge.
  ASSERT_EQ(menu.list_PricePrefab.size(), 5U);
  const engine::Rect card = menu.GetNode().Find("FactsCard")->Find("CardFace")->WorldRect();
  // Cells fill rows of three from the left; the third of a row ends at the right.
  const engine::Rect first = menu.list_PricePrefab[0]->GetNode().Find("Face")->WorldRect();
  const engine::Rect third = menu.list_PricePrefab[2]->GetNode().Find("Face")->WorldRect();
  EXPECT_NEAR(first.Left(), card.Left(), 0.5F);
  EXPECT_NEAR(third.Right(), card.Right(), 0.5F);
  for (const char* name : {"ContactsCard", "ParentServiceArea", "MapCard", "PlacesCard"}) {
    const engine::Node* section = menu.GetNode().Find(name);
    ASSERT_NE(section, nullptr) << name;
    // The section must be as wide as the page and its inner face must match the facts card. The
    // half unit of tolerance allows for rounding in the layout.
    EXPECT_NEAR(section->WorldRect().width, menu.rectDockMenu->Width(), 0.5F) << name << " runs wider";
    const engine::Rect face = section->Find("CardFace")->WorldRect();
    EXPECT_NEAR(face.Left(), card.Left(), 0.5F) << name;
    EXPECT_NEAR(face.Right(), card.Right(), 0.5F) << name;
  }
}

TEST_F(DockMenuTest, ADockWithoutPricesOrServicesShowsNeitherSectionAndTheNextDockShowsBoth) {
  Start();
  // Only the services need clearing here; this dock's price list is expected to be empty as the
  // catalogue has it.
  Scene().GetDocks().docks[kCamaraDeLobos].dockServices = {};
  DockMenu& menu = Open(kCamaraDeLobos);
  EXPECT_FALSE(menu.pricesArea->ActiveInHierarchy());
  EXPECT_TRUE(menu.list_PricePrefab.empty());
  EXPECT_FALSE(menu.parentServiceArea->ActiveInHierarchy());
  Leave();

  // The same screen object is drawn again, so sections hidden for the previous dock have to be
  // switched back on.
  Open(kFunchal);
  EXPECT_TRUE(menu.pricesArea->ActiveInHierarchy());
  EXPECT_EQ(menu.list_PricePrefab.size(), 5U);
  EXPECT_TRUE(menu.parentServiceArea->ActiveInHierarchy());
  EXPECT_EQ(menu.dockService.filterServicesActivitiesList().size(), 14U);
  EXPECT_TRUE(Shows("Duches"));
}

TEST_F(DockMenuTest, AServiceChipBecomesTheOnlyFilterAndOpensTheListOfDocksOfferingIt) {
  Start();
  catalogue::FilterDocks& filters = Scene().GetFilterDocks();
  Open(kFunchal);
  // Fills a service, an activity and a search word beforehand, so that the tap has something of
  // each kind to clear. Electricity differs from the tapped service, which shows that the chip
  // replaces the filter and does not add to it.
  filters.AddOrRemoveDockService(API::DockServices::Electricity);
  filters.AddOrRemoveTourismActivity(API::TourismActivities::Kayak);
  filters.wordInserted = "marina";

  engine::Node* showers = engine::testing::FindButtonWithText(Runtime(), "Duches");
  ASSERT_NE(showers, nullptr);
  // The chip may lie below the visible part of the page, so it is brought into view before the
  // tap.
  Reveal(*showers);
  Tap(*showers);
  Wait(kScreenChange);
  ASSERT_NE(Current<ListOfDocksMenu>(), nullptr);
  EXPECT_THAT(filters.list_FilterDockServices, ElementsAre(API::DockServices::Showers));
  EXPECT_THAT(filters.list_FilterTourismActivities, IsEmpty());
  EXPECT_EQ(filters.wordInserted, "");
  // The expected names are worked out from the catalogue, so the test follows changes in which
  // docks have showers. The named quay after the loop guards against a list that shows every dock.
  std::vector<std::string> expected;
  for (const API::Docks& dock : Scene().GetDocks().docks) {
    if (dock.Check_Services(API::DockServices::Showers)) expected.push_back(dock.name);
  }
  ASSERT_FALSE(expected.empty());
  for (const std::string& name : expected) EXPECT_TRUE(Shows(name)) << name;
  EXPECT_FALSE(Shows("Cais de Santa Cruz"));
}

TEST_F(DockMenuTest, PlaceButtonsArePressableOnlyForADockWithSuchPlaces) {
  DockMenu& menu = Open(kFunchal);
  // The loop holds addresses, so it looks at the screen's own buttons and not at copies.
  for (const auto* place : {&menu.nauticStoreButton, &menu.restaurantButton, &menu.tourismActivityButton}) {
    EXPECT_TRUE(place->button->interactable);
  }
  EXPECT_EQ(menu.nauticStoreButton.Image->GetSprite(), Scene().GetAppImageColors().nauticStoreOn);
  Leave();

  Open(kCamaraDeLobos);
  for (const auto* place : {&menu.nauticStoreButton, &menu.restaurantButton, &menu.tourismActivityButton}) {
    EXPECT_FALSE(place->button->interactable);
  }
  EXPECT_EQ(menu.tourismActivityButton.Image->GetSprite(), Scene().GetAppImageColors().tourismActivityOff);
  // The tap goes to a button that is not interactable. The wait gives a screen change time to
  // happen, so that staying on this screen means something.
  Tap(menu.restaurantButton.button->GetNode());
  Wait(kScreenChange);
  EXPECT_EQ(Current<DockMenu>(), &menu);
}

TEST_F(DockMenuTest, TheBackKeyClosesThePhotoFirstAndThenLeaves) {
  DockMenu& menu = Open(kFunchal);
  TapNamed("DockPhoto");
  Wait(0.5);
  EXPECT_TRUE(menu.velkPitchZoom->IsActive());
  // The viewer shows the same sprite object as the page, not a second copy of the picture.
  EXPECT_EQ(menu.velkPitchZoom->image->GetSprite(), menu.dockPhoto->GetSprite());
  Back();
  Wait(0.5);
  EXPECT_FALSE(menu.velkPitchZoom->IsActive());
  EXPECT_EQ(Current<DockMenu>(), &menu);
  Back();
  Wait(kScreenChange);
  EXPECT_NE(Current<ListOfDocksMenu>(), nullptr);
}

TEST_F(DockMenuTest, ThePhotoIsFittedToTheScreensWidth) {
  DockMenu& menu = Open(kFunchal);
  const engine::Node& photo = menu.dockPhoto->GetNode();
  const auto& texture = *menu.dockPhoto->GetSprite()->texture;
  // Compares height over width, so the check holds for any screen width: the photo may be scaled
  // but not stretched or cropped.
  EXPECT_NEAR(photo.Height() / photo.Width(),
              static_cast<float>(texture.Height()) / static_cast<float>(texture.Width()), 1e-3);
  EXPECT_FLOAT_EQ(menu.fitImageInScreen->sizeDeltaY, static_cast<float>(texture.Height()));
}

TEST(HorizontalLayoutGroupPrefab, AChipThatWouldExactlyFillTheRowDoesNotFit) {
  engine::Runtime runtime;
  engine::Node& node = runtime.Root().CreateChild("Row");
  auto& layout = node.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 10.0F;
  auto& row = node.AddComponent<HorizontalLayoutGroupPrefab>();
  row.horizontalLayoutGroup = &layout;
  // Declared after the runtime it was created with, so it is destroyed first.
  const auto screen = engine::Node::Create(runtime, "DockMenu");
  DockMenu& menu = screen->AddComponent<DockMenu>();
  row.Initialize(160.0F, menu);
  EXPECT_EQ(row.dockMenu, &menu);
  // The chip is counted together with the spacing after it: 90 + 10 gives 100.
  row.Add_Size(90.0F);
  EXPECT_FLOAT_EQ(row.currentSize, 100.0F);
  // With the row at 100 of 160, a chip of 50 and its spacing of 10 come to exactly 160 and are
  // refused, while 49 comes to 159 and fits.
  EXPECT_FALSE(row.Check_Size(50.0F));
  EXPECT_TRUE(row.Check_Size(49.0F));
}

}  // namespace
}  // namespace screens::testing
