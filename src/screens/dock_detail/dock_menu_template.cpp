/*
 * Builds the node tree of the dock's detail page and hands the menu pointers to the parts it fills
 * later. DockMenuTemplate sets the menu's links from the context, then calls one helper per
 * section; each adds its nodes to the scrolling column, so the order of the calls is the order on
 * the page. The back bar, the picture viewer and the overlay are added to the root after the
 * scrolling part, so they lie over it and don't scroll. PriceTemplate builds a single price cell,
 * which the menu instantiates at each draw. The templates keep a reference to the context and the
 * buttons one to the menu, so both must outlive their use.
 */
#include "screens/dock_detail/dock_menu_template.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/accessible.h"
#include "engine/layout.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"
#include "navigation/draw_order.h"
#include "navigation/fix_background_template.h"
#include "navigation/startup/startup_screens.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"
#include "screens/common/working_hours_template.h"
#include "screens/dock_detail/dock_menu.h"
#include "screens/dock_detail/sea_state_block_template.h"
#include "screens/dock_detail/sourced_facts_template.h"
#include "screens/header/filter_chip_template.h"
#include "services/velk_pitch_zoom_template.h"
#include "skin/text_size.h"

namespace screens {

namespace API = catalogue::API;
using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIData;

namespace {

constexpr int kSortOrder = navigation::draw_order::kContentScreen;
// The photos are 800 x 500 pictures: at this authored height they fit their width exactly.
constexpr float kPhotoHeight = 500.0F;
// Only the height of a price cell is fixed here. Its width is worked out from the page's width
// each time prices are drawn.
constexpr float kPriceCellHeight = 260.0F;
// The bar over the scrolled page and the price grid's cells keep their sizes.
constexpr float kBarMaxTextScale = 1.25F;
constexpr float kPriceMaxTextScale = 1.25F;
constexpr float kPlaceCaptionMaxTextScale = 1.5F;
// Two neighbouring faces each stand in by 10, which leaves 20 units between them although the grid
// itself has no spacing.
constexpr float kPriceCellInset = 10.0F;
constexpr float kPlaceButtonSize = 200.0F;
// Three captions and the two gaps between them fill the card's inner width (1080 less the face's
// margins and padding) without pushing the card wider.
constexpr float kPlaceButtonSpacing = 10.0F;
constexpr float kPlaceCaptionWidth =
    (engine::Runtime::kReferenceWidth - 2 * (look::kCardMargin + look::kCardPadding) - 2 * kPlaceButtonSpacing) / 3;

// The back button's position: 64 units from the top, 120 units across.
constexpr float kBackTop = 64.0F;
// With these two values the bar behind the button comes to 2 * 64 + 120 = 248 units.
constexpr float kBackSize = 120.0F;
// The bar behind it is as tall as the button with its margin above and below it.
constexpr float kBackBarHeight = 2 * kBackTop + kBackSize;
// Over this many units of scrolling, while the photo still lies under the bar, the bar fades in.
constexpr float kBackBarFade = 120.0F;

// A bar behind the floating back button that fades in as the photo scrolls up out from under it,
// so the texts, prices and chips scrolling by pass under the bar, never beside the button. Over
// the photo the button floats on the picture. The bar carries the dock's name, as the page's title
// has scrolled away by the time it shows.
class BackButtonBackdrop : public engine::Behaviour {
 public:
  // Update uses all four pointers without a test. BackButton sets them right after it adds the
  // component, and any other user has to do the same.
  const engine::Node* photo = nullptr;
  engine::CanvasGroup* group = nullptr;
  const engine::Text* pageTitle = nullptr;
  engine::Text* barTitle = nullptr;

  // Follows the page's scrolling and layout, which frames bring.
  [[nodiscard]] double UpdateDueIn() const override { return engine::kNever; }
  // Works out the bar's opacity afresh from the two rectangles and keeps no scroll position of its
  // own, so it's also right after a jump to the top or a change of layout.
  void Update() override {
    const float photoBottom = photo->WorldRect().Bottom();
    const float barBottom = GetNode().WorldRect().Bottom();
    // The lower edge of the photo is measured against that of the bar, with values growing down
    // the screen. With the bar's edge at 248, a photo edge at 500 gives (368 - 500) / 120 = -1.1,
    // clamped to 0. At 308 it gives 0.5, and at 248 or less the bar is fully opaque.
    const float alpha = std::clamp((barBottom + kBackBarFade - photoBottom) / kBackBarFade, 0.0F, 1.0F);
    group->alpha = alpha;
    // While the bar is invisible, taps pass through it to the photo. Once it shows at all it takes
    // them, so content that has scrolled beneath it isn't pressed by mistake.
    group->blocksRaycasts = alpha > 0.0F;
    // The page title changes when another dock is drawn. The comparison keeps the bar's label from
    // being set again on each update in between.
    if (barTitle->GetText() != pageTitle->GetText()) barTitle->SetText(pageTitle->GetText());
  }
};

// The bar is created before the button, so the button stays visible on top of it. Both hang from
// the root and keep their place while the page scrolls.
void BackButton(engine::Node& root, const UIData& skin, const engine::Node& photo, DockMenu& menu) {
  engine::Node& bar = look::TopStrip(root, "BackBar", 0.0F, kBackBarHeight);
  look::Picture(bar, skin, SpriteSheet::Default, ColorSheet::Blue);
  auto& group = bar.AddComponent<engine::CanvasGroup>();
  // The bar starts hidden, so it doesn't cover the photo before the first Update has worked out
  // its opacity.
  look::SetShown(group, false);
  engine::Node& title = bar.CreateChild("BarTitle");
  // The title starts 32 units to the right of the button's edge, so a long name never runs under
  // the button.
  const float titleLeft = look::kCardMargin + kBackSize + 32.0F;
  title.Stretch(titleLeft, 0.0F, look::kCardMargin, 0.0F);
  auto& backdrop = bar.AddComponent<BackButtonBackdrop>();
  backdrop.photo = &photo;
  backdrop.group = &group;
  // The menu's dockName must already be set here, so TitleBlock has to run before this function.
  backdrop.pageTitle = menu.dockName;
  backdrop.barTitle = &look::Label(title, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::White);
  // One line in the bar: a long name grows only as far as it holds.
  skin::CapTextScale(title, kBarMaxTextScale);

  engine::Node& back =
      look::Child(root, "BackButton", {0.0F, 0.0F}, {look::kCardMargin, kBackTop}, {kBackSize, kBackSize});
  // The button takes the same way as the back key, so it too closes an open picture viewer before
  // it leaves the page.
  look::IconButton(back, skin, SpriteSheet::Back, ColorSheet::White, ColorSheet::Blue, 72.0F)
      .onClick.AddListener([&menu] { menu.OnBackPressed(); });
}

// Besides the picture this makes the component that fits it into its frame. The menu keeps both:
// it changes the sprite and then runs the fit at each draw.
void Photo(engine::Node& column, const ScreenContext& context, DockMenu& menu) {
  engine::Node& photo = column.CreateChild("DockPhoto");
  photo.SetSizeDelta({0.0F, kPhotoHeight});
  look::Fixed(photo, -1.0F, kPhotoHeight);
  engine::Image& image = look::CodeImage(photo, context.skin, ColorSheet::White);
  photo.AddComponent<engine::Button>().onClick.AddListener([&menu] { menu.Press_Photo(); });
  engine::Node& shade = photo.CreateChild("PhotoShade");
  shade.Stretch();
  // The shade covers the whole picture, so it's taken out of hit testing and a tap lands on the
  // photo's own button.
  look::Picture(shade, context.skin, SpriteSheet::ForegroundDockPhoto, ColorSheet::White).raycastTarget = false;
  auto& fit = photo.AddComponent<FitImageInScreen>();
  fit.rectTransform = &photo;
  fit.image = &image;
  // The component is added with its links still empty, so the check has to come after the two
  // assignments above.
  engine::VerifyLinks(fit, "The photo of the dock");
  menu.dockPhoto = &image;
  menu.fitImageInScreen = &fit;
}

// Lays out the kind icon, the names and the favourite star in one row. The dockName set here is
// also the source of the title in the back bar.
void TitleBlock(engine::Node& column, const UIData& skin, DockMenu& menu) {
  engine::Node& block = column.CreateChild("TitleBlock");
  auto& row = block.AddComponent<engine::HorizontalLayoutGroup>();
  row.padding = {look::kCardMargin + 8.0F, look::kCardMargin, 12.0F, 0.0F};
  row.spacing = 28.0F;
  row.childAlignment = engine::TextAnchor::MiddleLeft;
  engine::Node& icon = block.CreateChild("DockIcon");
  look::Fixed(icon, 104.0F, 130.0F);
  menu.dockIcon = &look::CodeImage(icon, skin, ColorSheet::White);
  menu.dockIcon->preserveAspect = true;

  engine::Node& names = look::Stack(block, "Names", 4.0F);
  // The names take whatever width is left. Icon, star and the two gaps use 104 + 120 + 2 * 28 =
  // 280 units of the row, besides its padding.
  names.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  engine::Node& name = names.CreateChild("DockName");
  menu.dockName = &look::Label(name, skin, FontSheet::RobotoBold, FontSizes::Title60, ColorSheet::Blue,
                               engine::TextAnchor::MiddleLeft, true);
  engine::Describe(name).role = engine::AccessibleRole::Heading;
  engine::Node& kind = names.CreateChild("DockKind");
  menu.dockKind = &look::Label(kind, skin, FontSheet::RobotoMedium, FontSizes::Text34, ColorSheet::RightBlue);

  engine::Node& star = block.CreateChild("FavouriteButton");
  look::Fixed(star, 120.0F, 120.0F);
  // The picture is transparent and is there to give the whole 120 by 120 square a surface to tap.
  look::Picture(star, skin, SpriteSheet::Default, ColorSheet::Transparent);
  engine::Node& glyph = star.CreateChild("Star");
  glyph.Stretch();
  menu.favouriteStar = &look::StarLabel(glyph, skin, FontSizes::Title80, ColorSheet::Yellow);
  star.AddComponent<engine::Button>().onClick.AddListener([&menu] { menu.PressFavourite(); });
  // The star is only a glyph, so the button gets a translated name for screen readers.
  engine::Describe(star).labelKey = "ACCESS_FAVOURITE";
}

// A caption over a value, in one column of the facts card.
engine::Text& Fact(engine::Node& row, const UIData& skin, const std::string& name, const std::string& key) {
  // The name becomes the node's name, by which FactsCard finds the radio column again. The caption
  // is fixed by its key, and the returned label is the value that the menu fills.
  engine::Node& fact = look::Stack(row, name, 6.0F);
  // Facts that stand in one row share its spare width equally, since each asks for the same
  // flexible part.
  fact.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  engine::Node& caption = fact.CreateChild("Caption");
  // Wraps when the reader's text is larger than the column.
  look::KeyLabel(caption, skin, key, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray).SetWrap(true);
  engine::Node& value = fact.CreateChild("Value");
  return look::Label(value, skin, FontSheet::RobotoMedium, FontSizes::Text40, ColorSheet::Blue,
                     engine::TextAnchor::MiddleLeft, true);
}

void FactsCard(engine::Node& column, const UIData& skin, DockMenu& menu) {
  engine::Node& card = look::Card(column, skin, "FactsCard");
  engine::Node& row = card.CreateChild("Facts");
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 40.0F;
  menu.dockCoordinates = &Fact(row, skin, "Coordinates", "DOCK_DETAIL_COORDINATES");
  menu.dockRadio = &Fact(row, skin, "Radio", "DOCK_DETAIL_RADIO");
  // The string must equal the name given to Fact one line above. The whole column is kept, not
  // just the value, so that hiding it takes the caption along.
  menu.radioFact = row.Find("Radio");
  // The way to the dock and the share button share a second row. The way stretches, which pushes
  // the button to the right end.
  engine::Node& way = card.CreateChild("WayRow");
  auto& wayRow = way.AddComponent<engine::HorizontalLayoutGroup>();
  wayRow.spacing = 40.0F;
  wayRow.childAlignment = engine::TextAnchor::MiddleLeft;
  menu.dockWay = &Fact(way, skin, "Way", "DOCK_DETAIL_WAY");
  engine::Node& share = way.CreateChild("ShareButton");
  look::Fixed(share, -1.0F, 96.0F);
  look::PillButton(share, skin, SpriteSheet::Arrow, "DOCK_DETAIL_SHARE", ColorSheet::RightBlue, ColorSheet::White,
                   96.0F)
      .onClick.AddListener([&menu] { menu.PressShare(); });
}

// A row that can be tapped sits over a panel with all the contacts. The panel is left open here;
// the menu closes it at each draw, so its first state isn't decided in this function.
void ContactsCard(engine::Node& column, const ScreenContext& context, DockMenu& menu) {
  const UIData& skin = context.skin;
  engine::Node& card = look::Card(column, skin, "ContactsCard");
  engine::Node& toggle = card.CreateChild("ContactToggle");
  // The transparent picture makes the full width of the row react to a tap, including the space
  // between icon and title.
  look::Picture(toggle, skin, SpriteSheet::Default, ColorSheet::Transparent);
  auto& row = toggle.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 28.0F;
  row.childAlignment = engine::TextAnchor::MiddleLeft;
  engine::Node& option = toggle.CreateChild("ContactOption");
  look::Fixed(option, 80.0F, 80.0F);
  menu.contactOption = &look::CodeImage(option, skin, ColorSheet::RightBlue);
  // The icon only shows the panel's state. It's left out of hit testing so that the tap goes to
  // the row around it.
  menu.contactOption->raycastTarget = false;
  engine::Node& title = toggle.CreateChild("Title");
  title.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  look::KeyLabel(title, skin, "DOCK_DETAIL_CONTACTS", FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::Blue);
  toggle.AddComponent<engine::Button>().onClick.AddListener([&menu] { menu.Press_PhoneDockMenu(); });

  // The contact rows and the directions button are all children of this panel, so the menu opens
  // and closes them with one switch.
  engine::Node& panel = look::Stack(card, "InfoDockPanel", 12.0F);
  menu.infoDockPanel = &panel;
  const look::ContactRow phone = look::AddContactRow(panel, skin, "PhoneRow", SpriteSheet::Phone);
  look::OnContactTap(phone, [&menu] { menu.Press_Phone(); });
  menu.phoneInfoDock = &phone.value;
  const look::ContactRow email = look::AddContactRow(panel, skin, "EmailRow", SpriteSheet::Default);
  look::OnContactTap(email, [&menu] { menu.Press_Email(); });
  menu.emailInfoDock = &email.value;
  // Without an address the directions go to the dock's coordinates: this row always acts.
  const look::ContactRow address = look::AddContactRow(panel, skin, "AddressRow", SpriteSheet::MapView);
  address.button.onClick.AddListener([&menu] { menu.Press_Address(); });
  menu.addressInfoDock = &address.value;

  engine::Node& go = panel.CreateChild("DirectionsRow");
  auto& centre = go.AddComponent<engine::HorizontalLayoutGroup>();
  centre.childAlignment = engine::TextAnchor::MiddleCenter;
  // The layout centres the pill without setting its width. If it controlled the width, the pill
  // would no longer keep the size PillButton gives it.
  centre.childControlWidth = false;
  centre.padding.top = 12.0F;
  engine::Node& pill = go.CreateChild("Directions");
  pill.SetSizeDelta({0.0F, 104.0F});
  look::PillButton(pill, skin, SpriteSheet::FindMyLocation, "DOCK_DETAIL_DIRECTIONS", ColorSheet::RightBlue,
                   ColorSheet::White, 104.0F)
      .onClick.AddListener([&menu] { menu.Press_Go(); });
}

// The hours bring their own node, which is turned into a card here instead of being put inside
// one.
void HoursCard(engine::Node& column, const UIData& skin, DockMenu& menu) {
  WorkingHours& hours = AddWorkingHours(column, skin);
  look::MakeCard(hours.GetNode(), skin, ColorSheet::White);
  menu.workingHours = &hours;
  // The status line is added after the hours have built their content, so it comes below them. The
  // component sits on the card and writes into this child; the menu hands it the same hours as the
  // table above.
  engine::Node& status = hours.GetNode().CreateChild("OpenNow");
  auto& openNow = hours.GetNode().AddComponent<hours::OpenNowLabel>();
  openNow.label = &look::Label(status, skin, FontSheet::RobotoBold, FontSizes::Text34, ColorSheet::RightBlue);
  menu.openNow = &openNow;
}

// There is no card around this section, because each price cell draws its own face. The area holds
// title and grid together, so a dock without prices loses both at once.
void PricesSection(engine::Node& column, const UIData& skin, DockMenu& menu) {
  engine::Node& area = look::Stack(column, "PricesArea", 20.0F);
  engine::Node& titleRow = look::Stack(area, "PricesTitle", 0.0F);
  // Without a card the title has no margin of its own, so it gets one here, with the same 8 extra
  // units on the left as the title block.
  titleRow.GetComponent<engine::VerticalLayoutGroup>()->padding = {look::kCardMargin + 8.0F, look::kCardMargin, 0.0F,
                                                                   0.0F};
  look::SectionTitle(titleRow, skin, "DOCK_DETAIL_PRICES");
  engine::Node& grid = area.CreateChild("ListPricesParent");
  auto& cells = grid.AddComponent<engine::GridLayoutGroup>();
  cells.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  // DockMenu::Populate_Prices divides the width by 3 as well. Changing the number of columns means
  // changing both places, or the cells no longer fill the row.
  cells.constraintCount = 3;
  // The 350 only holds until the first dock with prices is drawn, when the menu replaces it. The
  // height stays in force.
  cells.cellSize = {350.0F, kPriceCellHeight};
  cells.spacing = {0.0F, 0.0F};
  // A cell's face stands in kPriceCellInset: the outer faces meet the other cards' edges.
  cells.padding.left = cells.padding.right = look::kCardMargin - kPriceCellInset;
  cells.childAlignment = engine::TextAnchor::UpperCenter;
  menu.pricesArea = &area;
  menu.listPricesParent = &grid;
  menu.priceParentGridLayoutGroup = &cells;
}

// The menu's parentServiceArea is the whole card, so hiding it removes the title too. The chips go
// into the inner area, which the menu rebuilds on its own.
void ServicesSection(engine::Node& column, engine::Node& root, const ScreenContext& context, DockMenu& menu) {
  engine::Node& card = look::Card(column, context.skin, "ParentServiceArea", ColorSheet::Blue);
  look::SectionTitle(card, context.skin, "DOCK_DETAIL_SERVICES", ColorSheet::White);
  engine::Node& area = look::Stack(card, "DockServiceArea", kChipSpacing);
  menu.parentServiceArea = &card;
  menu.dockService.filterArea = &area;
  menu.dockService.filterVerticalLayoutGroup = area.GetComponent<engine::VerticalLayoutGroup>();
  // The place for waiting chips hangs from the root, outside the column, so chips that aren't in a
  // row yet add no height to the page.
  menu.servicePlace = &look::UnseenPlace(root, "ServicePlace");
  menu.dockServicePrefab = FilterChipTemplate(context.skin, context.filterDocks);
}

void MapSection(engine::Node& column, const UIData& skin, DockMenu& menu) {
  engine::Node& card = look::Card(column, skin, "MapCard");
  look::SectionTitle(card, skin, "DOCK_DETAIL_MAP");
  engine::Node& map = card.CreateChild("DockMap");
  // The frame has a fixed height and the picture keeps its proportions inside it, so a map of
  // another shape is shown whole and not distorted.
  look::Fixed(map, -1.0F, 690.0F);
  menu.dockMap = &look::CodeImage(map, skin, ColorSheet::White, 24.0F);
  menu.dockMap->preserveAspect = true;
  map.AddComponent<engine::Button>().onClick.AddListener([&menu] { menu.Press_Map(); });
}

// Makes one column of a picture button over its caption. The button node is called by the given
// name and the column by that name with Place added, so the two can be told apart in the tree.
AppImageColors::DocksButton PlaceButton(engine::Node& row, const UIData& skin, const std::string& name,
                                        const std::string& key, API::PlaceType type, std::function<void()> press) {
  engine::Node& place = look::Stack(row, name + "Place", 16.0F);
  place.GetComponent<engine::VerticalLayoutGroup>()->childAlignment = engine::TextAnchor::UpperCenter;
  // Without this the column would stretch its children to its full width, and the button would
  // lose its square shape.
  place.GetComponent<engine::VerticalLayoutGroup>()->childForceExpandWidth = false;
  place.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  engine::Node& face = place.CreateChild(name);
  look::Fixed(face, kPlaceButtonSize, kPlaceButtonSize);
  engine::Image& image = look::CodeImage(face, skin, ColorSheet::RightBlue);
  image.preserveAspect = true;
  auto& button = face.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  button.onClick.AddListener(std::move(press));
  engine::Node& caption = place.CreateChild("Caption");
  // The width has to be fixed for the caption to wrap. Otherwise a long translation would push its
  // column, and with it the card, wider.
  look::Fixed(caption, kPlaceCaptionWidth, -1.0F);
  look::KeyLabel(caption, skin, key, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Blue,
                 engine::TextAnchor::UpperCenter)
      .SetWrap(true);
  // The picture is the button and the caption under it its name: a screen reader hears them once.
  engine::Describe(face).labelKey = key;
  engine::Describe(caption).hidden = true;
  // Three captions share the card's width: a word of one would break.
  skin::CapTextScale(caption, kPlaceCaptionMaxTextScale);
  // The menu keeps these pointers and passes them on at each draw together with the number of
  // places, which sets how the button looks and whether it reacts.
  return {&button, &image, type};
}

// Each button joins a place type with a press handler, and Draw_DockMenu supplies the matching
// count. A new kind of place needs all three, or the button would show the state of one list and
// open another.
void PlacesSection(engine::Node& column, const UIData& skin, DockMenu& menu) {
  engine::Node& card = look::Card(column, skin, "PlacesCard");
  look::SectionTitle(card, skin, "DOCK_DETAIL_PLACES");
  engine::Node& row = card.CreateChild("PlaceButtons");
  row.AddComponent<engine::HorizontalLayoutGroup>().spacing = kPlaceButtonSpacing;
  menu.nauticStoreButton = PlaceButton(row, skin, "NauticStoreButton", "DOCK_DETAIL_NAUTICAL_SHOPS",
                                       API::PlaceType::NauticalShop, [&menu] { menu.Press_NauticShop(); });
  menu.restaurantButton = PlaceButton(row, skin, "RestaurantButton", "DOCK_DETAIL_RESTAURANTS",
                                      API::PlaceType::Restaurant, [&menu] { menu.Press_Restaurant(); });
  menu.tourismActivityButton = PlaceButton(row, skin, "TourismActivityButton", "DOCK_DETAIL_TOURISM",
                                           API::PlaceType::Tourism, [&menu] { menu.Press_Tourism(); });
}

}  // namespace

// The builder runs when the screen is built, not when this function is called. It holds the
// context by reference, so the context has to exist until then and for as long as the screen does.
navigation::MenuTemplate DockMenuTemplate(const ScreenContext& context) {
  return navigation::MenuTemplate::Of<DockMenu>("DockMenu", kSortOrder, [&context](engine::Node& root, DockMenu& menu) {
    const UIData& skin = context.skin;
    root.Stretch();
    look::Picture(root, skin, SpriteSheet::BackgroundList, ColorSheet::White);
    menu.docks = &context.docks;
    menu.filterDocks = &context.filterDocks;
    menu.appImageColors = &context.appImageColors;
    menu.assets = &context.assets;
    menu.config = &context.config;
    menu.listOfNauticalShopMenu = &context.links.listOfNauticStoreMenu;
    menu.listOfRestaurantMenu = &context.links.listOfRestaurantMenu;
    menu.listOfTourismMenu = &context.links.listOfTourismMenu;
    menu.listOfDocksMenu = &context.links.listOfDocksMenu;
    menu.toastPopUp = &context.shell.toastPopUp;
    // Only the recipe for a cell is stored here. The cells themselves are made when a dock's
    // prices are drawn.
    menu.pricePrefab = PriceTemplate(context);

    engine::Node& scroll = root.CreateChild("Scroll");
    scroll.Stretch();
    // The call also fills menu.scroll, which the menu uses to return to the top. The column it
    // gives back is the parent of every section and the node whose width sizes the price cells.
    engine::Node& column = look::ScrollingColumn(scroll, skin, menu.scroll);
    menu.rectDockMenu = &column;
    Photo(column, context, menu);
    TitleBlock(column, skin, menu);
    // AddStatusBanner fills this pointer. The banner stands right under the title while the card
    // that controls it comes further down, so the banner has to be made first and handed over
    // below.
    engine::Text* statusText = nullptr;
    engine::Node& statusBanner = AddStatusBanner(column, skin, statusText);
    FactsCard(column, skin, menu);
    menu.seaStateBlock = &AddSeaStateBlock(column, context);
    menu.sourcedFacts = &AddSourcedFactsCard(column, skin, statusBanner, *statusText);
    ContactsCard(column, context, menu);
    HoursCard(column, skin, menu);
    PricesSection(column, skin, menu);
    ServicesSection(column, root, context, menu);
    MapSection(column, skin, menu);
    PlacesSection(column, skin, menu);

    // Comes after the sections because it looks up the photo by its node name and reads the title
    // label. Renaming the DockPhoto node would break the lookup.
    BackButton(root, skin, *column.Find("DockPhoto"), menu);

    // The viewer is added after the back button and so covers it. The overlay comes last, to hide
    // everything else on the page while the layout settles.
    menu.velkPitchZoom = &services::AddVelkPitchZoom(root, skin);
    menu.fixBackground = &navigation::AddFixBackground(root);
  });
}

// The function inside runs once for each cell and hands the finished tree to its caller. It looks
// the skin up at that time, so the context must still be there whenever prices are drawn.
Prefab<PricePrefab> PriceTemplate(const ScreenContext& context) {
  return Prefab<PricePrefab>([&context](engine::Runtime& runtime) {
    const UIData& skin = context.skin;
    auto root = engine::Node::Create(runtime, "PricePrefab");
    // The face stands in from the cell, so the cells of a row read as separate cards.
    engine::Node& face = root->CreateChild("Face");
    face.Stretch(kPriceCellInset, kPriceCellInset, kPriceCellInset, kPriceCellInset);
    // The face is a background for the whole cell. If the vertical group counted it, it would be
    // stacked as a first entry above the icon. As the first child it also lies behind the icon and
    // the texts.
    face.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    look::Picture(face, skin, SpriteSheet::Default, ColorSheet::White, 32.0F);
    auto& stack = root->AddComponent<engine::VerticalLayoutGroup>();
    // The padding counts from the cell's edge, not from the face. At the sides 24 units therefore
    // leave 24 - 10 = 14 between the face's edge and the content.
    stack.padding = {24.0F, 24.0F, 34.0F, 28.0F};
    stack.spacing = 8.0F;
    stack.childAlignment = engine::TextAnchor::UpperCenter;
    stack.childForceExpandWidth = true;

    engine::Node& icon = root->CreateChild("PriceBoatIcon");
    look::Fixed(icon, -1.0F, 96.0F);
    engine::Image& boatIcon = look::CodeImage(icon, skin, ColorSheet::White);
    boatIcon.preserveAspect = true;
    engine::Node& size = root->CreateChild("BoatSize");
    engine::Text& boatSize = look::Label(size, skin, FontSheet::RobotoMedium, FontSizes::Text34, ColorSheet::Gray,
                                         engine::TextAnchor::MiddleCenter);
    engine::Node& price = root->CreateChild("PricePrice");
    engine::Text& pricePrice = look::Label(price, skin, FontSheet::RobotoBold, FontSizes::subtitle50, ColorSheet::Blue,
                                           engine::TextAnchor::MiddleCenter);

    // The cell's links are complete before it leaves this function, so Populate_Prices can call
    // Initialize on it straight away. Both boat pictures are resolved here, which spares the cell
    // a link to the skin.
    auto& row = root->AddComponent<PricePrefab>();
    row.docks = &context.docks;
    row.filterDocks = &context.filterDocks;
    row.priceBoatIcon = &boatIcon;
    row.boatSize = &boatSize;
    row.pricePrice = &pricePrice;
    row.boat = look::SheetSprite(skin, SpriteSheet::PriceLenght);
    row.ecoBoat = look::SheetSprite(skin, SpriteSheet::EcoPriceLength);
    // The limit goes on the cell's root and so covers both texts. The grid gives every cell the
    // same fixed height, and text that grew without limit would run out of it.
    skin::CapTextScale(*root, kPriceMaxTextScale);
    return root;
  });
}

}  // namespace screens
