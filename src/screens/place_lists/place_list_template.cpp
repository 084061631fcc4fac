/*
 * Builds the node trees of the two list screens and their rows, and stores pointers to the parts
 * in the row and menu components. BuildRow does the work common to both kinds of row: the card
 * first, then the name bar, the details area and the fold, which needs the other three in place.
 * ListTemplate does the same for the screens and hands each menu the row template that it
 * instantiates per place. Button listeners capture the row by reference; the row component sits on
 * the root of the same tree as its buttons.
 */
#include "screens/place_lists/place_list_template.h"

#include <string>
#include <utility>

#include "engine/layout.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/draw_order.h"
#include "navigation/fix_background_template.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"
#include "screens/common/working_hours_template.h"
#include "screens/header/header_template.h"
#include "screens/place_lists/nautic_store.h"
#include "screens/place_lists/prefab_animation.h"
#include "screens/place_lists/restaurant.h"
#include "services/velk_pitch_zoom_template.h"
#include "skin/text_size.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::UIData;

namespace {

constexpr int kSortOrder = navigation::draw_order::kContentScreen;
// Used twice: as the bar's layout height and in Foldable's folded height. A bar sized any other
// way would be cut off or leave a gap when the row is folded.
constexpr float kNameBarHeight = 200.0F;
// The photo must stay lower than the name bar: 188 of 200 leaves 12 units, 6 above and 6 below
// when centred.
constexpr engine::Vec2 kThumbnail{300.0F, 188.0F};
// The information and the contact sides share one area, of this height until the row fits it to the
// side it shows.
constexpr float kDetailsHeight = 330.0F;
constexpr float kRowMaxTextScale = 1.25F;
// The list's title, over the rows.
constexpr float kTitleMaxTextScale = 1.5F;
// The gap between the name bar and the details inside one row. It counts towards the unfolded
// height only.
constexpr float kRowSpacing = 24.0F;

// The name bar: photo, name, type (and what the kind adds under them), contact button.
engine::Node& NameBar(engine::Node& row, const UIData& skin, const AppImageColors& appImageColors, PlacePrefab& place) {
  engine::Node& bar = row.CreateChild("Name");
  look::Fixed(bar, -1.0F, kNameBarHeight);
  look::Picture(bar, skin, skin::SpriteSheet::Default, ColorSheet::Transparent);
  auto& layout = bar.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 28.0F;
  layout.childAlignment = engine::TextAnchor::MiddleLeft;

  engine::Node& photo = bar.CreateChild("PlaceImage");
  look::Fixed(photo, kThumbnail.x, kThumbnail.y);
  place.placeImage = &look::CodeImage(photo, skin, ColorSheet::White, 24.0F);
  photo.AddComponent<engine::Button>().onClick.AddListener([&place] { place.Press_Image(); });

  // RestaurantTemplate looks this stack up by the name "Names" to add its price line, so the two
  // strings must stay the same.
  engine::Node& names = look::Stack(bar, "Names", 6.0F);
  // The names take the width that the photo and the contact button leave, which keeps the button
  // at the far end of the bar.
  names.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  engine::Node& name = names.CreateChild("PlaceName");
  place.placeName = &look::Label(name, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::Blue,
                                 engine::TextAnchor::MiddleLeft, true);
  engine::Node& type = names.CreateChild("PlaceType");
  place.placeType = &look::Label(type, skin, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::RightBlue);

  // The icon starts as contactOff to match Details, where the information side is the one shown.
  // Press_Contact changes the icon together with the side.
  const look::ContactToggle toggle = look::AddContactToggle(bar, skin, appImageColors.contactOff);
  place.contactOption = &toggle.icon;
  toggle.button.onClick.AddListener([&place] { place.Press_Contact(); });
  return bar;
}

// The information side and the contact side, one over the other.
engine::Node& Details(engine::Node& row, const UIData& skin, PlacePrefab& place) {
  engine::Node& details = row.CreateChild("Details");
  // Kept so that FitDetails can replace this first height once the row has its texts.
  place.detailsHeight = &look::Fixed(details, -1.0F, kDetailsHeight);

  engine::Node& info = details.CreateChild("Info");
  place.infoCanvasGroup = &look::Side(info, true);
  place.workingHours = &AddWorkingHours(info, skin);
  place.Info = &info;

  engine::Node& contact = details.CreateChild("Contact");
  // Starts hidden. This group's interactable flag is the row's only record of which side is up:
  // Press_Contact and FitDetails both read it.
  place.contactCanvasGroup = &look::Side(contact, false);
  const look::ContactRows rows = look::AddContactRows(contact, skin);
  look::OnContactTap(rows.address, [&place] { place.Press_Address(); });
  look::OnContactTap(rows.phone, [&place] { place.Press_Phone(); });
  look::OnContactTap(rows.website, [&place] { place.Press_Website(); });
  look::OnContactTap(rows.email, [&place] { place.Press_Email(); });
  // These are the value texts of the contact rows. DrawPlace fills them and then uses the same
  // pointers to hide a row whose value is missing.
  place.placeAddress = &rows.address.value;
  place.placePhone = &rows.phone.value;
  place.placeWebsite = &rows.website.value;
  place.placeEmail = &rows.email.value;
  place.Contact = &contact;
  place.contactTransform = &contact;
  return details;
}

// A row that folds to its name bar when its name is tapped; it starts unfolded.
PrefabAnimation& Foldable(engine::Node& root, engine::Node& nameBar, engine::Node& details) {
  // The fold works on the row's root, so the layout group, the name bar and the details must exist
  // before this call.
  auto& animation = root.AddComponent<PrefabAnimation>();
  animation.parentPrefabVerticalLayoutGroup = root.GetComponent<engine::VerticalLayoutGroup>();
  animation.parentPrefabRectTransform = &root;
  animation.staticInfo = &nameBar;
  animation.childLayoutGroupRectTransform = &details;
  // Checked before the next line reads the padding through one of these links.
  engine::VerifyLinks(animation, root.Name());
  const engine::Padding& padding = animation.parentPrefabVerticalLayoutGroup->padding;
  // The folded height is the padding plus the name bar; the unfolded height adds the gap and the
  // details. With a padding of 20 above and below, say, that is 20 + 20 + 200 = 240 folded and 240
  // + 24 + 330 = 594 unfolded. FitDetails later shifts the unfolded height by the change in the
  // details, so both sums must count the same parts as the layout does.
  animation.shrinkPrefabSize = padding.top + padding.bottom + kNameBarHeight;
  animation.expandPrefabSize = animation.shrinkPrefabSize + kRowSpacing + kDetailsHeight;
  animation.isShrink = false;
  root.SetSizeDelta({0.0F, animation.expandPrefabSize});
  // The row's height is the animation's: its content may be taller, and is clipped.
  auto& height = root.AddComponent<engine::LayoutElement>();
  height.minHeight = 0.0F;
  height.preferredHeight = animation.expandPrefabSize;
  root.AddComponent<engine::RectMask>();
  nameBar.AddComponent<engine::Button>().onClick.AddListener([&animation] { animation.StartAnimation(); });
  return animation;
}

// Builds the part of a row that both kinds share. The caller owns the returned root, and built
// points to the component on it, so that the caller can set the fields of its own kind; the
// pointer is good only while the root lives.
template <class Row>
std::unique_ptr<engine::Node> BuildRow(engine::Runtime& runtime, const ScreenContext& context, const std::string& name,
                                       Row*& built) {
  const UIData& skin = context.skin;
  auto root = engine::Node::Create(runtime, name);
  // Added first because Foldable fetches this group from the root and reads its padding.
  root->AddComponent<engine::VerticalLayoutGroup>().spacing = kRowSpacing;
  look::MakeCard(*root, skin, ColorSheet::White);
  auto& row = root->AddComponent<Row>();
  row.docks = &context.docks;
  row.filterDocks = &context.filterDocks;
  row.appImageColors = &context.appImageColors;
  row.assets = &context.assets;
  row.config = &context.config;
  // The name bar is created before the details, so it comes first in the vertical layout and stays
  // in view when the row folds.
  engine::Node& nameBar = NameBar(*root, skin, context.appImageColors, row);
  row.Name = &nameBar;
  engine::Node& details = Details(*root, skin, row);
  row.fold = &Foldable(*root, nameBar, details);
  // The row folds between two authored heights, which its texts grow within.
  skin::CapTextScale(*root, kRowMaxTextScale);
  built = &row;
  return root;
}

template <class Menu>
navigation::MenuTemplate ListTemplate(const ScreenContext& context, const std::string& name,
                                      const std::string& titleKey, Prefab<PlacePrefab> rowTemplate) {
  // The builder can run after this function has returned, so it holds its own copies of the title
  // key and the row template. The context is held by reference.
  return navigation::MenuTemplate::Of<Menu>(
      name, kSortOrder, [&context, titleKey, rowTemplate = std::move(rowTemplate)](engine::Node& root, Menu& menu) {
        const UIData& skin = context.skin;
        root.Stretch();
        look::Picture(root, skin, skin::SpriteSheet::BackgroundList, ColorSheet::White);
        menu.docks = &context.docks;
        menu.filterDocks = &context.filterDocks;
        // Copied, not moved, so the same builder can make the screen again.
        menu.placePrefab = rowTemplate;

        engine::Node& scroll = root.CreateChild("List");
        // The inset keeps the list clear of the header bar.
        scroll.Stretch(0.0F, kHeaderBarHeight, 0.0F, 0.0F);
        engine::ScrollView* view = nullptr;
        engine::Node& column = look::ScrollingColumn(scroll, skin, view);
        menu.listPlaceParent = &look::TitledList(column, skin, titleKey, menu.dockTitle);
        skin::CapTextScale(column, kTitleMaxTextScale);

        // These lists search by name only: the header has no filters here.
        menu.header = &AddHeader(root, context, menu);
        // Looked up by name and switched off only if found, so a header without this button is
        // accepted too.
        if (engine::Node* filters = menu.header->GetNode().Find("FilterButton")) filters->SetActive(false);
        // The viewer and the overlay are created after the list and the header and should stay
        // last among the root's children.
        menu.velkPitchZoom = &services::AddVelkPitchZoom(root, skin);
        menu.fixBackground = &navigation::AddFixBackground(root);
      });
}

}  // namespace

Prefab<PlacePrefab> NauticStoreTemplate(const ScreenContext& context) {
  return Prefab<PlacePrefab>([&context](engine::Runtime& runtime) {
    // BuildRow takes the kind of row from this pointer's type; the shop has no parts of its own to
    // add.
    NauticStorePrefab* row = nullptr;
    return BuildRow(runtime, context, "NauticStorePrefab", row);
  });
}

Prefab<PlacePrefab> RestaurantTemplate(const ScreenContext& context) {
  return Prefab<PlacePrefab>([&context](engine::Runtime& runtime) {
    RestaurantPrefab* row = nullptr;
    auto root = BuildRow(runtime, context, "RestaurantPrefab", row);
    // The price level: a caption, then one euro sign per level.
    engine::Node& names = *row->Name->Find("Names");
    // Added to the names stack after the name and the type, so it becomes the third line of the
    // name bar.
    engine::Node& level = names.CreateChild("PriceLevel");
    auto& line = level.AddComponent<engine::HorizontalLayoutGroup>();
    line.spacing = 12.0F;
    line.childAlignment = engine::TextAnchor::MiddleLeft;
    engine::Node& caption = level.CreateChild("PriceCaption");
    look::KeyLabel(caption, context.skin, "PLACE_PRICE", FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray);
    engine::Node& price = level.CreateChild("RestaurantPrice");
    row->restaurantPrice =
        &look::Label(price, context.skin, FontSheet::RobotoBold, FontSizes::Text34, ColorSheet::Yellow);
    // The restaurant's own link to the contact area, the same node as Contact.
    row->rectContact = row->Contact;
    return root;
  });
}

// The menu class decides which ids are listed and the row template decides which records they are
// looked up in, so both must be of the same kind.
navigation::MenuTemplate ListOfNauticStoreMenuTemplate(const ScreenContext& context) {
  return ListTemplate<ListOfNauticStoreMenu>(context, "ListOfNauticStoreMenu", "NAUTICAL_SHOPS_TITLE",
                                             NauticStoreTemplate(context));
}

navigation::MenuTemplate ListOfRestaurantMenuTemplate(const ScreenContext& context) {
  return ListTemplate<ListOfRestaurantMenu>(context, "ListOfRestaurantMenu", "RESTAURANTS_TITLE",
                                            RestaurantTemplate(context));
}

}  // namespace screens
