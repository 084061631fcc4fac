/*
 * Builds the node trees of the tourism list screen and of its company row in code, and stores the
 * created widgets in the fields that the two classes work with. TourismCompanyTemplate makes the
 * row's root and component first, then lets Bar add the photo, names and toggle, and Details add
 * the chip panel and contacts. ListOfTourismMenuTemplate builds the screen around that row
 * template: the scrolling list, the header, the zoom view and the overlay. Taps are wired here
 * too, as listeners that call the row's Press_ methods.
 */
#include "screens/tourism_list/tourism_list_template.h"

#include <string>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "navigation/draw_order.h"
#include "navigation/fix_background_template.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"
#include "screens/common/working_hours_template.h"
#include "screens/header/filter_chip_template.h"
#include "screens/header/header_template.h"
#include "screens/tourism_list/list_of_tourism_menu.h"
#include "services/velk_pitch_zoom_template.h"
#include "skin/text_size.h"

namespace screens {

using skin::ColorSheet;
using skin::UIData;

namespace {

constexpr int kSortOrder = navigation::draw_order::kContentScreen;
constexpr engine::Vec2 kThumbnail{300.0F, 188.0F};
constexpr float kPanelPadding = 28.0F;
constexpr float kRowMaxTextScale = 1.25F;
// The list's title, over the rows.
constexpr float kTitleMaxTextScale = 1.5F;

void Bar(engine::Node& row, const ScreenContext& context, TourismCompanyPrefab& company) {
  const UIData& skin = context.skin;
  engine::Node& bar = row.CreateChild("Bar");
  auto& layout = bar.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 28.0F;
  layout.childAlignment = engine::TextAnchor::UpperLeft;

  engine::Node& photo = bar.CreateChild("TourismCompanyImage");
  look::Fixed(photo, kThumbnail.x, kThumbnail.y);
  company.tourismCompanyImage = &look::CodeImage(photo, skin, ColorSheet::White, 24.0F);
  // The listener keeps a reference to the company component. That is sound because the component
  // sits on the row's root, above this photo in the same tree.
  photo.AddComponent<engine::Button>().onClick.AddListener([&company] { company.Press_Image(); });

  engine::Node& names = look::Stack(bar, "TourismName", 12.0F);
  // The photo has a fixed 300 x 188 size, so the flexible width lets the names column take up what
  // the photo and the toggle leave of the bar.
  names.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  engine::Node& name = names.CreateChild("TourismCompanyName");
  company.tourismCompanyName = &look::Label(name, skin, skin::FontSheet::RobotoBold, skin::FontSizes::Text40,
                                            ColorSheet::Blue, engine::TextAnchor::MiddleLeft, true);
  company.workingHours = &AddWorkingHours(names, skin);
  // The working hours are a child of this column, so when Press_Contact hides tourismName for the
  // contacts, the name and the hours disappear together.
  company.tourismName = &names;

  const look::ContactToggle toggle = look::AddContactToggle(bar, skin, context.appImageColors.contactOff);
  // The toggle is a local struct of references, so this address is that of the widget in the tree
  // and stays valid after the function returns. The contact rows in Details work the same way.
  company.contactOption = &toggle.icon;
  toggle.button.onClick.AddListener([&company] { company.Press_Contact(); });
}

// The activity chips on a navy panel, and the contacts over the same place.
void Details(engine::Node& row, const ScreenContext& context, TourismCompanyPrefab& company) {
  const UIData& skin = context.skin;
  engine::Node& details = look::Stack(row, "Details", 0.0F);

  engine::Node& activities = look::Stack(details, "ParentActivityArea", 0.0F);
  // Relies on look::Stack having put a VerticalLayoutGroup on the node, as the result of
  // GetComponent is used without a test.
  activities.GetComponent<engine::VerticalLayoutGroup>()->padding = {kPanelPadding, kPanelPadding, kPanelPadding,
                                                                     kPanelPadding};
  look::Picture(activities, skin, skin::SpriteSheet::Default, ColorSheet::Blue, 32.0F);
  // The group sits on the outer panel and not on the inner chip area, so switching to the contacts
  // takes the blue background away along with the chips.
  auto& activityGroup = activities.AddComponent<engine::CanvasGroup>();
  engine::Node& area = look::Stack(activities, "ActivityArea", kChipSpacing);
  company.activity.filterArea = &area;
  company.activity.filterVerticalLayoutGroup = area.GetComponent<engine::VerticalLayoutGroup>();
  company.parentActivityArea = &activities;
  company.activityAreaCanvasGroup = &activityGroup;

  engine::Node& contact = details.CreateChild("Contact");
  engine::CanvasGroup& contactGroup = look::Side(contact, false);
  const look::ContactRows rows = look::AddContactRows(contact, skin);
  look::OnContactTap(rows.address, [&company] { company.Press_Address(); });
  look::OnContactTap(rows.phone, [&company] { company.Press_Phone(); });
  look::OnContactTap(rows.website, [&company] { company.Press_Website(); });
  look::OnContactTap(rows.email, [&company] { company.Press_Email(); });
  company.tourismCompanyAddress = &rows.address.value;
  company.tourismCompanyPhone = &rows.phone.value;
  company.tourismCompanySite = &rows.website.value;
  company.tourismCompanyEmail = &rows.email.value;
  // One node serves both fields: the row activates it through contact and rebuilds its layout
  // through contactTransform.
  company.contact = &contact;
  company.contactTransform = &contact;
  company.contactCanvasGroup = &contactGroup;
}

}  // namespace

Prefab<TourismCompanyPrefab> TourismCompanyTemplate(const ScreenContext& context) {
  // The builder holds the context by reference, and so does the screen's below, so the context
  // must outlive the templates.
  return Prefab<TourismCompanyPrefab>([&context](engine::Runtime& runtime) {
    auto root = engine::Node::Create(runtime, "TourismCompanyPrefab");
    root->AddComponent<engine::VerticalLayoutGroup>().spacing = 28.0F;
    look::MakeCard(*root, context.skin, ColorSheet::White);
    // The component has to exist before Bar and Details run, since both write their widgets into
    // it and bind listeners to it.
    auto& company = root->AddComponent<TourismCompanyPrefab>();
    company.docks = &context.docks;
    company.filterDocks = &context.filterDocks;
    company.appImageColors = &context.appImageColors;
    company.assets = &context.assets;
    company.config = &context.config;
    company.tourismActivityPrefab = FilterChipTemplate(context.skin, context.filterDocks);
    company.filterHorizontalLayoutGroupPrefab = FilterRowTemplate();
    Bar(*root, context, company);
    Details(*root, context, company);
    engine::Node& place = look::UnseenPlace(*root, "ActivityPlace");
    // Kept out of the root's vertical layout, where it would count as a third child and add a
    // second gap of 28 below the details.
    place.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    company.activityPlace = &place;
    // The row folds between authored heights, which its texts grow within.
    skin::CapTextScale(*root, kRowMaxTextScale);
    return root;
  });
}

navigation::MenuTemplate ListOfTourismMenuTemplate(const ScreenContext& context) {
  return navigation::MenuTemplate::Of<ListOfTourismMenu>(
      "ListOfTourismMenu", kSortOrder, [&context](engine::Node& root, ListOfTourismMenu& menu) {
        const UIData& skin = context.skin;
        root.Stretch();
        look::Picture(root, skin, skin::SpriteSheet::BackgroundList, ColorSheet::White);
        menu.docks = &context.docks;
        menu.filterDocks = &context.filterDocks;
        menu.tourismCompanyPrefab = TourismCompanyTemplate(context);

        engine::Node& list = root.CreateChild("PrefabList");
        // The inset of one header bar's height keeps the rows from starting underneath the header.
        list.Stretch(0.0F, kHeaderBarHeight, 0.0F, 0.0F);
        menu.canvasListOfTourism = &list.AddComponent<engine::CanvasGroup>();
        engine::ScrollView* view = nullptr;
        engine::Node& column = look::ScrollingColumn(list, skin, view);
        menu.listTourismParent = &look::TitledList(column, skin, "TOURISM_TITLE", menu.dockTitle);
        // Applied while the column holds just the title part; the company rows arrive when the
        // list is populated and bring their own lower cap of 1.25.
        skin::CapTextScale(column, kTitleMaxTextScale);
        // This is the outer node with the scroll column, title and rows. The header is its
        // sibling, so hiding the list during the settle steps leaves the header in place.
        menu.prefabList = &list;

        menu.header = &AddHeader(root, context, menu, {.backButton = true, .servicesTab = false});
        menu.velkPitchZoom = &services::AddVelkPitchZoom(root, skin);
        menu.fixBackground = &navigation::AddFixBackground(root);
      });
}

}  // namespace screens
