/*
 * Builds the header's node tree in code and wires it to a Header component. AddHeader creates the
 * backdrop, the two tabs, the remove-filters pill and the bar in drawing order, later ones over
 * earlier ones, and stores the parts Header works with as links. Button listeners call back into
 * that Header, and the links are verified once the whole tree stands. A small behaviour on the
 * same node moves the remove-filters pill as the tabs fade in and out.
 */
#include "screens/header/header_template.h"

#include <string>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "screens/common/screen_look.h"
#include "screens/header/filter_chip_template.h"
#include "skin/text_size.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIData;

namespace {

// Side of the square back, filter and settings buttons. AddHeader derives the search field's
// insets from it, so the field follows a change.
constexpr float kBarButton = 116.0F;
constexpr float kBarIcon = 64.0F;
constexpr float kFieldHeight = 116.0F;
// The panel hangs from under the bar, its rounded top corners hidden behind it.
constexpr float kPanelOverlap = 48.0F;
// The open panel leaves a strip at the bottom for the remove-filters button, above the screens'
// floating bottom buttons (132 units tall, 40 from the bottom).
constexpr float kPanelBottomMargin = 320.0F;
// 40 + 132 + 24 = 196 units from the bottom. The pill is 88 tall, so it ends at 284 and leaves 36
// units below the panel's edge at 320.
constexpr float kRemoveFiltersOpenBottom = 40.0F + 132.0F + 24.0F;
constexpr float kTabTitleHeight = 120.0F;
constexpr float kPanelMargin = 40.0F;
constexpr float kRemoveFiltersHeight = 88.0F;

// Keeps the remove-filters button clear of the filter panel: under the bar while the panel is
// closed, and in the free strip under the panel (above the panel's backdrop) while a tab shows or
// fades, so it can be pressed with the panel open.
class RemoveFiltersPlacement : public engine::Behaviour {
 public:
  // AddHeader sets all three pointers right after adding the component; Update uses them without a
  // null test.
  engine::Node* button = nullptr;
  const engine::CanvasGroup* services = nullptr;
  const engine::CanvasGroup* activities = nullptr;

  // Follows the panels' clips, which keep the frames coming while they play.
  [[nodiscard]] double UpdateDueIn() const override { return engine::kNever; }
  // Tests for alpha above 0, not for exactly 1 as the header's IsOpen does, so the pill moves as
  // soon as a fade begins and returns only when both tabs are gone. A switch with one tab at 0.4
  // and the other at 0.6 counts as open.
  void Update() override {
    const bool open = services->alpha > 0.0F || activities->alpha > 0.0F;
    // The button is placed only when the state flips, not on each frame of a clip.
    if (open == underPanel_) return;
    underPanel_ = open;
    // AddHeader creates the button with a width of 0, so the size it has by now is read back and
    // kept through the move.
    const engine::Vec2 size = button->SizeDelta();
    if (open) {
      // A y of 1 is the bottom edge here, so the negative offset lifts the pill from it.
      button->PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0.0F, -kRemoveFiltersOpenBottom}, size);
    } else {
      button->PlaceAt({1.0F, 0.0F}, {1.0F, 0.0F}, kUnderBar, size);
    }
  }

  // Where the button sits while the panel is closed: from the screen's top-right corner.
  static constexpr engine::Vec2 kUnderBar{-30.0F, kHeaderBarHeight + 24.0F};

 private:
  // Starts false to match the place AddHeader gives the button, kUnderBar; starting at true would
  // skip the first move under the panel.
  bool underPanel_ = false;
};

// Carries a finished tab's parts back to AddHeader, which stores the addresses of the referenced
// node and clips and copies the layout into the header.
struct TabParts {
  engine::Node& area;
  engine::Animation& clips;
  catalogue::API::FilterLayout layout;
};

enum class TabKind { Services, Activities };

// One tab title: white and underlined in yellow on its own tab, grey (and a switch) on the other.
void AddTabTitle(engine::Node& titles, const UIData& skin, Header& header, TabKind title, TabKind shownOn,
                 bool withServices) {
  // Each tab carries its own set of titles, so no title is recoloured at run time: switching tabs
  // fades one set out and the other in.
  const bool own = title == shownOn;
  const bool services = title == TabKind::Services;
  engine::Node& node = titles.CreateChild(services ? "ServicesTitle" : "ActivitiesTitle");
  if (services) {
    node.SetAnchors({0.0F, 0.0F}, {0.5F, 1.0F});
  } else {
    // Without a services tab the activities title spans the whole strip, from 0 to 1, instead of
    // the right half from 0.5.
    node.SetAnchors({withServices ? 0.5F : 0.0F, 0.0F}, {1.0F, 1.0F});
  }
  node.SetSizeDelta({});
  look::Picture(node, skin, SpriteSheet::Default, ColorSheet::Transparent);
  look::KeyLabel(node, skin, services ? "HEADER_FILTER_SERVICES" : "HEADER_FILTER_ACTIVITIES", FontSheet::RobotoMedium,
                 FontSizes::Text40, own ? ColorSheet::White : ColorSheet::Gray, engine::TextAnchor::MiddleCenter);
  if (own) {
    engine::Node& line = look::Child(node, "Underline", {0.5F, 1.0F}, {0.0F, -6.0F}, {200.0F, 10.0F});
    look::Picture(line, skin, SpriteSheet::YellowLine, ColorSheet::White).raycastTarget = false;
    // The shown tab's own title gets no button, since pressing it could only replay "Show" on a
    // tab that is already open.
    return;
  }
  // The kind is captured by value because it is a local; the header is captured by reference and
  // must live as long as this button, which sits below the header's own node.
  node.AddComponent<engine::Button>().onClick.AddListener([&header, services] {
    if (services) {
      header.Activate_Services();
    } else {
      header.Activate_Activities();
    }
  });
}

// Works from the outside in: the sheet, its titles, a clipping viewport and the content that
// scrolls in it. The returned layout points at that content and its row group.
TabParts AddTab(engine::Node& headerNode, const UIData& skin, Header& header, TabKind kind, bool withServices) {
  engine::Node& area = headerNode.CreateChild(kind == TabKind::Services ? "ServicesArea" : "ActivitiesArea");
  // The sheet begins at 200 - 48 = 152, behind the bar. The titles are inset by the same 48 units,
  // so they start exactly at the bar's lower edge.
  area.Stretch(0.0F, kHeaderBarHeight - kPanelOverlap, 0.0F, kPanelBottomMargin);
  look::Picture(area, skin, SpriteSheet::Default, ColorSheet::Blue, kPanelOverlap);
  engine::Animation& clips = look::FadingPanel(area);

  engine::Node& titles = look::TopStrip(area, "Titles", kPanelOverlap, kTabTitleHeight, kPanelMargin);
  if (withServices) AddTabTitle(titles, skin, header, TabKind::Services, kind, withServices);
  AddTabTitle(titles, skin, header, TabKind::Activities, kind, withServices);

  engine::Node& viewport = area.CreateChild("Chips");
  // The top inset is 48 + 120 + 30 = 198, which leaves 30 units between the titles and the first
  // row of chips.
  viewport.Stretch(kPanelMargin, kPanelOverlap + kTabTitleHeight + 30.0F, kPanelMargin, kPanelMargin);
  look::Picture(viewport, skin, SpriteSheet::Default, ColorSheet::Transparent);
  viewport.AddComponent<engine::RectMask>();
  auto& scroll = viewport.AddComponent<engine::ScrollView>();

  // Created with no height: the fitter below sets it from the rows' preferred height, so the
  // scrollable length grows with the chips.
  engine::Node& content = look::TopStrip(viewport, "FilterArea", 0.0F, 0.0F);
  auto& rows = content.AddComponent<engine::VerticalLayoutGroup>();
  rows.spacing = kChipSpacing;
  rows.childForceExpandWidth = true;
  content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll.content = &content;

  catalogue::API::FilterLayout layout;
  layout.filterArea = &content;
  layout.filterVerticalLayoutGroup = &rows;
  return {area, clips, layout};
}

constexpr float kFieldMaxTextScale = 1.25F;

void AddSearchField(engine::Node& bar, const UIData& skin, Header& header, float left, float right) {
  engine::Node& field = bar.CreateChild("DockSearch");
  // (200 - 116) / 2 = 42 units above and below, which centres the field in the bar.
  const float inset = (kHeaderBarHeight - kFieldHeight) / 2;
  field.Stretch(left, inset, right, inset);
  look::Picture(field, skin, SpriteSheet::Default, ColorSheet::White, kFieldHeight / 2);

  engine::Node& icon = look::Child(field, "SearchIcon", {0.0F, 0.5F}, {40.0F, 0.0F}, {56.0F, 56.0F});
  look::Picture(icon, skin, SpriteSheet::FilterSearch, ColorSheet::Gray).raycastTarget = false;

  engine::Node& placeholder = field.CreateChild("Placeholder");
  // The icon ends at 40 + 56 = 96, so text begins 22 units after it. The typed text uses the same
  // insets and therefore starts where the placeholder stood.
  placeholder.Stretch(118.0F, 0.0F, 40.0F, 0.0F);
  engine::Node& typed = field.CreateChild("Text");
  typed.Stretch(118.0F, 0.0F, 40.0F, 0.0F);
  engine::Text& text = look::Label(typed, skin, FontSheet::RobotoMedium, FontSizes::Text40, ColorSheet::Blue);

  auto& input = field.AddComponent<engine::InputField>();
  input.textComponent = &text;
  input.placeholder = &look::KeyLabel(placeholder, skin, "HEADER_SEARCH_PLACEHOLDER", FontSheet::RobotoLight,
                                      FontSizes::Text40, ColorSheet::Gray);
  // The argument is ignored because Event_Search reads the text through header.dockSearch, the
  // link set just below. Text written by SetSearchText does not pass through here.
  input.onValueChanged.AddListener([&header](const std::string&) { header.Event_Search(); });
  header.dockSearch = &input;
  // The bar keeps its height: the field's text grows as far as it holds.
  skin::CapTextScale(field, kFieldMaxTextScale);
}

}  // namespace

// The header keeps pointers to the owner and to the context's filter docks and contact menu, so
// all of these must outlive it.
Header& AddHeader(engine::Node& screenRoot, const ScreenContext& context, navigation::Menu& owner,
                  HeaderOptions options) {
  const UIData& skin = context.skin;
  engine::Node& node = screenRoot.CreateChild("Header");
  node.Stretch();
  auto& header = node.AddComponent<Header>();
  header.filterDocks = &context.filterDocks;
  header.contactMenu = &context.links.contactMenu;
  header.currentMenu = &owner;
  // Lets the owner close the panel itself; the result tells it whether a tab was open.
  owner.closeOpenPanel = [&header] { return header.ClosePanel(); };
  header.filterServicesActivitiesPrefab = FilterChipTemplate(skin, context.filterDocks);

  // New chips are laid out here, unseen and untouchable, until they know their width.
  header.filterPlace = &look::UnseenPlace(node, "FilterPlace");

  engine::Node& backdrop = node.CreateChild("FilterBackground");
  // Starts below the bar, so the backdrop does not cover the search field and the bar's buttons.
  backdrop.Stretch(0.0F, kHeaderBarHeight, 0.0F, 0.0F);
  look::Picture(backdrop, skin, SpriteSheet::Default, ColorSheet::Blue50);
  header.background = &look::FadingPanel(backdrop);
  // A tap beside the open panel closes it.
  backdrop.AddComponent<engine::Button>().onClick.AddListener([&header] { header.Press_Filter(); });

  TabParts services = AddTab(node, skin, header, TabKind::Services, options.servicesTab);
  header.rectServicesArea = &services.area;
  header.servicesArea = &services.clips;
  header.canvasServicesArea = services.area.GetComponent<engine::CanvasGroup>();
  header.filterServices = services.layout;
  // The tab is built even when it is not wanted, because RequireLinks asks for its parts and
  // ClosePanel reads its canvas group. Switching the node off is what hides it and what
  // Press_Filter checks.
  if (!options.servicesTab) services.area.SetActive(false);
  TabParts activities = AddTab(node, skin, header, TabKind::Activities, options.servicesTab);
  header.rectActivitiesArea = &activities.area;
  header.activitiesArea = &activities.clips;
  header.canvasActivitiesArea = activities.area.GetComponent<engine::CanvasGroup>();
  header.filterActivities = activities.layout;

  // After the tabs, so it draws over the open panel's backdrop.
  engine::Node& removeFilters = look::Child(node, "RemoveFilters", {1.0F, 0.0F}, RemoveFiltersPlacement::kUnderBar,
                                            {0.0F, kRemoveFiltersHeight});
  look::PillButton(removeFilters, skin, SpriteSheet::RemoveFilter, "HEADER_REMOVE_FILTERS", ColorSheet::Yellow,
                   ColorSheet::Blue, kRemoveFiltersHeight)
      .onClick.AddListener([&header] { header.Press_RemoveFilters(); });
  // Hidden until SetVisible shows it through noFilterButton.
  removeFilters.SetActive(false);
  header.noFilterButton = &removeFilters;
  // Sits on the header's node and not on the pill, which is switched off while no filter is
  // selected; the position has to follow the panel then as well.
  auto& placement = node.AddComponent<RemoveFiltersPlacement>();
  placement.button = &removeFilters;
  placement.services = header.canvasServicesArea;
  placement.activities = header.canvasActivitiesArea;

  // Added after the tabs so that it covers the 48 units of each sheet that reach up behind it.
  engine::Node& bar = look::TopStrip(node, "Bar", 0.0F, kHeaderBarHeight);
  look::Picture(bar, skin, SpriteSheet::Default, ColorSheet::Blue);
  float fieldLeft = 40.0F;
  if (options.backButton) {
    engine::Node& back = look::Child(bar, "BackButton", {0.0F, 0.5F}, {24.0F, 0.0F}, {kBarButton, kBarButton});
    look::IconButton(back, skin, SpriteSheet::Back, ColorSheet::White, ColorSheet::Transparent, kBarIcon)
        .onClick.AddListener([&header] { header.Press_Back(); });
    // With a back button the field starts at 24 + 116 + 12 = 152: the button's margin, its width
    // and a gap.
    fieldLeft = 24.0F + kBarButton + 12.0F;
  }
  engine::Node& settings = look::Child(bar, "SettingsButton", {1.0F, 0.5F}, {-24.0F, 0.0F}, {kBarButton, kBarButton});
  look::IconButton(settings, skin, SpriteSheet::Settings, ColorSheet::White, ColorSheet::Transparent, kBarIcon)
      .onClick.AddListener([&header] { header.Open_Settings(); });
  // The settings button takes up 24 + 116 = 140 units from the right edge and this one starts at
  // 36 + 116 = 152, so 12 units separate them.
  engine::Node& filter =
      look::Child(bar, "FilterButton", {1.0F, 0.5F}, {-36.0F - kBarButton, 0.0F}, {kBarButton, kBarButton});
  look::IconButton(filter, skin, SpriteSheet::Filter, ColorSheet::White, ColorSheet::RightBlue, kBarIcon)
      .onClick.AddListener([&header] { header.Press_Filter(); });
  // The right inset is 48 + 232 + 24 = 304. The filter button reaches 152 + 116 = 268 from the
  // right, which leaves a gap of 36.
  AddSearchField(bar, skin, header, fieldLeft, 48.0F + kBarButton * 2 + 24.0F);
  // Has to come last, since dockSearch is only linked by the call just before.
  engine::VerifyLinks(header, "The header of " + screenRoot.Name());
  return header;
}

}  // namespace screens
