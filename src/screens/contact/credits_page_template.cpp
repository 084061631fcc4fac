/*
 * Builds the page once, from top to bottom, out of small helpers: Group adds a Heading and then an
 * Entry for each credit, and both put their labels on rows made by Line. Rows join the scrolling
 * column in the order of the calls, so the order of the code in AddCreditsPage is the order on
 * screen. The back button and the licence row call the ContactMenu by reference, so the menu must
 * outlive the page's listeners. The finished page is switched off and given to the menu as a plain
 * pointer.
 */
#include "screens/contact/credits_page_template.h"

#include "engine/layout.h"
#include "engine/widgets.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"
#include "screens/contact/contact_menu.h"

namespace screens {

using services::Credit;
using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIData;

namespace {

constexpr float kBarHeight = 220.0F;
constexpr float kMargin = 60.0F;
constexpr float kHeadingHeight = 110.0F;
constexpr float kNameHeight = 56.0F;
constexpr float kDetailHeight = 44.0F;
constexpr float kEntrySpacing = 22.0F;

// One line of the list, at least this high: a label on it wraps and grows it, so a long name or
// copyright (a holder's list of names) stays inside the width on a narrow screen.
engine::Node& Line(engine::Node& list, const std::string& name, float height) {
  engine::Node& line = list.CreateChild(name);
  line.AddComponent<engine::LayoutElement>().minHeight = height;
  return line;
}

void Heading(engine::Node& list, const UIData& skin, const std::string& key) {
  engine::Node& line = Line(list, key, kHeadingHeight);
  // LowerLeft sets the text at the foot of the 110-unit line, near its own entries; the spare
  // height above it is the gap from the group before.
  look::KeyLabel(line, skin, key, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::Blue,
                 engine::TextAnchor::LowerLeft)
      .SetWrap(true);
}

void Entry(engine::Node& list, const UIData& skin, const std::string& title, const std::string& licence,
           const std::string& copyright) {
  constexpr auto kLeft = engine::TextAnchor::MiddleLeft;
  look::Label(Line(list, "Credit", kNameHeight), skin, FontSheet::RobotoMedium, FontSizes::Text34, ColorSheet::Black,
              kLeft, true)
      .SetText(title);
  look::Label(Line(list, "Licence", kDetailHeight), skin, FontSheet::RobotoLight, FontSizes::Text30, ColorSheet::Gray,
              kLeft, true)
      .SetText(licence);
  look::Label(Line(list, "Copyright", kDetailHeight), skin, FontSheet::RobotoLight, FontSizes::Text30, ColorSheet::Gray,
              kLeft, true)
      .SetText(copyright);
  // The gap after an entry is a line without a label. With no text wrapped, an entry takes 56 + 44
  // + 44 + 22 = 166 units.
  Line(list, "Space", kEntrySpacing);
}

void Group(engine::Node& list, const UIData& skin, const services::Credits& credits, Credit::Group group,
           const std::string& key) {
  // Added before the loop, so a group without credits still shows its heading.
  Heading(list, skin, key);
  for (const Credit& credit : credits.Of(group)) {
    Entry(list, skin, credit.Title(), credit.licence, credit.copyright);
  }
}

}  // namespace

void AddCreditsPage(engine::Node& root, const UIData& skin, const services::Credits& credits,
                    const std::string& version, ContactMenu& menu) {
  engine::Node& page = root.CreateChild("CreditsPanel");
  page.Stretch();
  look::Picture(page, skin, SpriteSheet::Default, ColorSheet::White);

  engine::Node& bar = look::TopStrip(page, "CreditsBar", 0.0F, kBarHeight);
  look::Picture(bar, skin, SpriteSheet::Default, ColorSheet::Blue);
  engine::Node& back = look::Child(bar, "CreditsBackButton", {0.0F, 0.5F}, {48.0F, 0.0F}, {120.0F, 120.0F});
  look::IconButton(back, skin, SpriteSheet::Back, ColorSheet::White, ColorSheet::Transparent, 72.0F)
      .onClick.AddListener([&menu] { menu.CloseCredits(); });
  engine::Node& title = bar.CreateChild("CreditsTitle");
  // The back button starts 48 units in and is 120 wide, so it reaches no farther than 168; the
  // inset of 200 keeps the title clear of it.
  title.Stretch(200.0F, 0.0F, kMargin, 0.0F);
  look::KeyLabel(title, skin, "CREDITS_TITLE", FontSheet::RobotoBold, FontSizes::subtitle50, ColorSheet::White);

  engine::Node& viewport = page.CreateChild("CreditsList");
  // Starts where the bar ends, so the rows scroll below the bar; change both through kBarHeight.
  viewport.Stretch(0.0F, kBarHeight, 0.0F, 0.0F);
  engine::ScrollView* scroll = nullptr;
  engine::Node& list =
      look::ScrollingColumn(viewport, skin, scroll, "CreditsLines", {0.0F, {kMargin, kMargin, 0.0F, kMargin}});

  Heading(list, skin, "CREDITS_APP");
  Entry(list, skin, credits.projectName + " " + version, credits.projectLicence, credits.projectCopyright);
  Group(list, skin, credits, Credit::Group::Library, "CREDITS_LIBRARIES");
  Group(list, skin, credits, Credit::Group::Font, "CREDITS_FONTS");
  Group(list, skin, credits, Credit::Group::Data, "CREDITS_DATA");
  // Without an index address there is nothing to open, so the heading and the row are both left
  // out.
  if (!credits.licenceIndexUrl.empty()) {
    Heading(list, skin, "CREDITS_LICENCE_TEXTS");
    engine::Node& line = Line(list, "LicenceTexts", kNameHeight);
    look::Picture(line, skin, SpriteSheet::Default, ColorSheet::Transparent);
    engine::Node& label = line.CreateChild("Label");
    label.Stretch();
    look::KeyLabel(label, skin, "CREDITS_OPEN_LICENCE_TEXTS", FontSheet::RobotoMedium, FontSizes::Text34,
                   ColorSheet::RightBlue);
    // The address is copied into the listener, which can run long after this function has
    // returned; the menu is held by reference.
    line.AddComponent<engine::Button>().onClick.AddListener(
        [&menu, url = credits.licenceIndexUrl] { menu.OpenLicences(url); });
  }

  page.SetActive(false);
  menu.creditsPanel = &page;
}

}  // namespace screens
