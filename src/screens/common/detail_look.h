// The look of the dock detail screen and the place lists, on top of the screens' shared look
// (screens/common/screen_look.h): white rounded cards that stack in a scrolling column, section
// titles, contact rows (an icon and a value, the whole row a button) and the scrolling column
// itself. Sizes are in the 1080-wide reference units.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "skin/ui_data.h"

namespace screens::look {

// How far a card's face stands in from the column's edges, and its content from the face's edges.
inline constexpr float kCardMargin = 40.0F;
inline constexpr float kCardPadding = 44.0F;
inline constexpr float kCardRadius = 40.0F;

// Fixes a node's layout size along the axes given (a negative value leaves that axis to the layout).
engine::LayoutElement& Fixed(engine::Node& node, float width, float height);
// A new child that stacks its own children vertically across its whole width.
engine::Node& Stack(engine::Node& parent, const std::string& name, float spacing);

// A picture of the sheet, as the sheet holds it.
[[nodiscard]] std::shared_ptr<engine::Sprite> SheetSprite(const skin::UIData& skin, skin::SpriteSheet sprite);

// An image whose picture the screen's code sets; the sheet gives only its colour (a sheet picture
// would replace the code's one when the element is created).
engine::Image& CodeImage(engine::Node& node, const skin::UIData& skin, skin::ColorSheet color,
                         float cornerRadius = 0.0F);

// Gives a node that stacks its children (a VerticalLayoutGroup, added when missing) a rounded face
// under them, standing in kCardMargin from its sides, and pads its children inside the face.
void MakeCard(engine::Node& node, const skin::UIData& skin, skin::ColorSheet face);
// A new card as the parent's last child.
engine::Node& Card(engine::Node& parent, const skin::UIData& skin, const std::string& name,
                   skin::ColorSheet face = skin::ColorSheet::White);

// A bold title of a section.
engine::Text& SectionTitle(engine::Node& parent, const skin::UIData& skin, const std::string& key,
                           skin::ColorSheet color = skin::ColorSheet::Blue);

// A row of a contact panel: an icon (Default: the "@" sign, the sheet having no envelope) and the
// value, which wraps; the whole row is the button.
struct ContactRow {
  engine::Button& button;
  engine::Text& value;
};
ContactRow AddContactRow(engine::Node& parent, const skin::UIData& skin, const std::string& name,
                         skin::SpriteSheet icon);

// Whether a contact text is something to act on: the catalogue leaves a missing contact empty or
// writes "ND".
[[nodiscard]] bool ShowsContactValue(std::string_view text);
// Shows the contact row of this value label only while it shows a contact value: a contact the
// record lacks gets no row.
void ShowRowWithValueOnly(engine::Text& value);
// Binds the row's tap to the action, which runs only while the row shows a contact value: a row
// without one has nothing to call, write to or open, and does nothing.
void OnContactTap(const ContactRow& row, std::function<void()> action);

// The four contact rows of a place (AddressRow, PhoneRow, WebsiteRow, EmailRow), one line each.
struct ContactRows {
  ContactRow address;
  ContactRow phone;
  ContactRow website;
  ContactRow email;
};
ContactRows AddContactRows(engine::Node& parent, const skin::UIData& skin);

// The round button of a place row that swaps its contacts in and out, showing the closed
// picture until the row's code changes it.
struct ContactToggle {
  engine::Button& button;
  engine::Image& icon;
};
ContactToggle AddContactToggle(engine::Node& parent, const skin::UIData& skin, std::shared_ptr<engine::Sprite> closed);

// How a scrolling column stacks its children.
struct ColumnStacking {
  float spacing = 32.0F;
  engine::Padding padding{0.0F, 0.0F, 0.0F, 80.0F};
};
// A vertical scrolling column over the whole node: the returned content (named `name`) stacks its
// children and grows with them; its width is the node's.
engine::Node& ScrollingColumn(engine::Node& node, const skin::UIData& skin, engine::ScrollView*& scroll,
                              const std::string& name = "Content", const ColumnStacking& stacking = {});

// The column of a list screen: the screen's title and, under it, the dock's name (a label the
// screen fills); the rows go into the returned stack, ListParent.
engine::Node& TitledList(engine::Node& column, const skin::UIData& skin, const std::string& titleKey,
                         engine::Text*& dockTitle);

// One side of a two-sided area: stretched over its parent and left out of the parent's layout,
// stacking its own children, shown or hidden (and touchable or not) by its canvas group.
engine::CanvasGroup& Side(engine::Node& side, bool shown);

}  // namespace screens::look
