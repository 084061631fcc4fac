/*
 * Assembles nodes, layout components and skinned pictures into cards, contact rows, toggles and
 * scrolling columns. The builders work on nodes of the caller's tree and mostly return references,
 * or fill pointers, through which a screen sets texts and pictures later. Larger pieces rest on
 * smaller ones: Card on MakeCard, AddContactRows on AddContactRow, TitledList on Stack. A contact
 * row gets its tap and its visibility after it is built: OnContactTap and ShowRowWithValueOnly
 * both judge the label's current text through ShowsContactValue.
 */
#include "screens/common/detail_look.h"

#include <cstddef>
#include <utility>

#include "engine/accessible.h"
#include "engine/layout.h"
#include "screens/common/screen_look.h"
#include "screens/common/shared_texts.h"
#include "skin/ui_data_link.h"

namespace screens::look {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIData;

namespace {

constexpr float kIconSize = 64.0F;
constexpr float kRowHeight = 76.0F;
constexpr float kToggleSize = 104.0F;

}  // namespace

// Minimum and preferred size get the same number, so the layout has no range to shrink the node
// in. Zero counts as a size: Fixed(node, -1, 0) pins the height to 0 and leaves the width alone.
engine::LayoutElement& Fixed(engine::Node& node, float width, float height) {
  auto& element = node.AddComponent<engine::LayoutElement>();
  if (width >= 0) element.minWidth = element.preferredWidth = width;
  if (height >= 0) element.minHeight = element.preferredHeight = height;
  return element;
}

engine::Node& Stack(engine::Node& parent, const std::string& name, float spacing) {
  engine::Node& node = parent.CreateChild(name);
  auto& stack = node.AddComponent<engine::VerticalLayoutGroup>();
  stack.spacing = spacing;
  stack.childForceExpandWidth = true;
  return node;
}

// Default stands for "no picture" and has no entry in the sheet, so the entries are shifted by
// one: the sprite with value 1 is at index 0. Default must be caught first, as it would otherwise
// index below the start.
std::shared_ptr<engine::Sprite> SheetSprite(const UIData& skin, SpriteSheet sprite) {
  if (sprite == SpriteSheet::Default) return nullptr;
  return skin.spritesheet.at(static_cast<std::size_t>(sprite) - 1);
}

engine::Image& CodeImage(engine::Node& node, const UIData& skin, ColorSheet color, float cornerRadius) {
  auto& image = node.AddComponent<engine::Image>();
  image.cornerRadius = cornerRadius;
  node.AddComponent<skin::UIColor>(&skin, color);
  return image;
}

// A stack the node already has keeps its spacing, but its padding is overwritten: 40 + 44 = 84
// units at the left and right, 44 at the top and bottom.
void MakeCard(engine::Node& node, const UIData& skin, ColorSheet face) {
  auto* stack = node.GetComponent<engine::VerticalLayoutGroup>();
  if (stack == nullptr) {
    stack = &node.AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = 24.0F;
  }
  stack->padding = {kCardMargin + kCardPadding, kCardMargin + kCardPadding, kCardPadding, kCardPadding};
  stack->childForceExpandWidth = true;
  auto faceNode = engine::Node::Create(node.GetRuntime(), "CardFace");
  faceNode->Stretch(kCardMargin, 0.0F, kCardMargin, 0.0F);
  // Without this the stack would give the face a slot of its own, like a row, instead of letting
  // it stretch behind the whole card.
  faceNode->AddComponent<engine::LayoutElement>().ignoreLayout = true;
  Picture(*faceNode, skin, SpriteSheet::Default, face, kCardRadius);
  // The face goes in at index 0 to lie under the content, which moves the children already there
  // up by one index.
  node.AddChild(std::move(faceNode), 0);
}

engine::Node& Card(engine::Node& parent, const UIData& skin, const std::string& name, ColorSheet face) {
  engine::Node& card = parent.CreateChild(name);
  MakeCard(card, skin, face);
  return card;
}

engine::Text& SectionTitle(engine::Node& parent, const UIData& skin, const std::string& key, ColorSheet color) {
  engine::Node& title = parent.CreateChild("Title");
  engine::Describe(title).role = engine::AccessibleRole::Heading;
  engine::Text& text = KeyLabel(title, skin, key, FontSheet::RobotoBold, FontSizes::Text40, color);
  // A long title in a language, at the reader's larger text, takes a second line.
  text.SetWrap(true);
  return text;
}

ContactRow AddContactRow(engine::Node& parent, const UIData& skin, const std::string& name, SpriteSheet icon) {
  engine::Node& row = parent.CreateChild(name);
  // A screen reader hears the row as what a tap does with it: "Call +351 291 ...".
  engine::Describe(row).labelKey = icon == SpriteSheet::Phone     ? "ACCESS_CALL"
                                   : icon == SpriteSheet::Website ? "ACCESS_WEBSITE"
                                   : icon == SpriteSheet::MapView ? "ACCESS_DIRECTIONS"
                                                                  : "ACCESS_EMAIL";
  // The transparent picture spans the row, so a tap in the gap between icon and value still
  // reaches the button.
  Picture(row, skin, SpriteSheet::Default, ColorSheet::Transparent);
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 28.0F;
  layout.childAlignment = engine::TextAnchor::MiddleLeft;
  row.AddComponent<engine::LayoutElement>().minHeight = kRowHeight;

  engine::Node& slot = row.CreateChild("Icon");
  // The slot takes the same 64 units for a picture or for the "@", so the values of stacked rows
  // line up: each starts 64 + 28 = 92 units after the slot's left edge.
  auto& slotSize = slot.AddComponent<engine::LayoutElement>();
  slotSize.minWidth = slotSize.preferredWidth = kIconSize;
  slotSize.minHeight = slotSize.preferredHeight = kIconSize;
  if (icon == SpriteSheet::Default) {
    Label(slot, skin, FontSheet::RobotoBold, FontSizes::subtitle50, ColorSheet::RightBlue,
          engine::TextAnchor::MiddleCenter)
        .SetText("@");
    // The row's own label key already says that this is the email, so the sign is not read out as
    // well.
    engine::Describe(slot).hidden = true;
  } else {
    engine::Image& picture = Picture(slot, skin, icon, ColorSheet::RightBlue);
    picture.preserveAspect = true;
    // The icon must not catch the tap itself; the row's picture behind it does.
    picture.raycastTarget = false;
  }

  engine::Node& valueNode = row.CreateChild("Value");
  valueNode.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  engine::Text& value = Label(valueNode, skin, FontSheet::RobotoMedium, FontSizes::Text34, ColorSheet::Blue,
                              engine::TextAnchor::MiddleLeft, true);
  // The result holds references into the new nodes, so it must not be used once the row is
  // destroyed.
  return {row.AddComponent<engine::Button>(), value};
}

// Trims blanks before the comparison: for " ND " first is 1 and last is 2, which leaves "ND" and
// gives false. Text of blanks alone returns early, since there would be no last position to cut
// at.
bool ShowsContactValue(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  const auto last = text.find_last_not_of(" \t\r\n");
  return !IsNotDefined(text.substr(first, last - first + 1));
}

// Judges the text once and does not watch it, so call it again after each change of the label. It
// switches the label's direct parent; a label without a parent is left as it is.
void ShowRowWithValueOnly(engine::Text& value) {
  // The label is the row's "Value" child.
  if (engine::Node* row = value.GetNode().Parent()) row->SetActive(ShowsContactValue(value.GetText()));
}

void OnContactTap(const ContactRow& row, std::function<void()> action) {
  // The text is checked at the tap, not at binding, so a row that is refilled later behaves by its
  // new value. The listener refers to the label and not to the ContactRow, which may be a
  // temporary. Binding twice adds a second listener, and both actions then run.
  row.button.onClick.AddListener([&value = row.value, action = std::move(action)] {
    if (ShowsContactValue(value.GetText())) action();
  });
}

ContactRows AddContactRows(engine::Node& parent, const UIData& skin) {
  // Braced initialisers run from left to right, so the order here is also the order of the rows in
  // the panel.
  ContactRows rows{AddContactRow(parent, skin, "AddressRow", SpriteSheet::MapView),
                   AddContactRow(parent, skin, "PhoneRow", SpriteSheet::Phone),
                   AddContactRow(parent, skin, "WebsiteRow", SpriteSheet::Website),
                   AddContactRow(parent, skin, "EmailRow", SpriteSheet::Default)};
  // AddContactRow makes values that wrap; this turns it off for the four.
  for (const ContactRow* row : {&rows.address, &rows.phone, &rows.website, &rows.email}) row->value.SetWrap(false);
  return rows;
}

// The tap area is 104 units wide around a glyph of 80, which leaves 12 units on each side that
// still take the tap.
ContactToggle AddContactToggle(engine::Node& parent, const UIData& skin, std::shared_ptr<engine::Sprite> closed) {
  engine::Node& toggle = parent.CreateChild("ContactButton");
  Fixed(toggle, kToggleSize, kToggleSize);
  Picture(toggle, skin, SpriteSheet::Default, ColorSheet::Transparent);
  engine::Node& glyph = Child(toggle, "ContactOption", {0.5F, 0.5F}, {}, {80.0F, 80.0F});
  engine::Image& icon = CodeImage(glyph, skin, ColorSheet::RightBlue);
  icon.SetSprite(std::move(closed));
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  auto& button = toggle.AddComponent<engine::Button>();
  // The button's own picture is transparent, so the glyph is named as the graphic it acts on.
  button.targetGraphic = &icon;
  return {button, icon};
}

// The column must already have a VerticalLayoutGroup, as the content returned by ScrollingColumn
// does. Only its top padding is changed. dockTitle is set to the new label, whose text the caller
// still has to fill in.
engine::Node& TitledList(engine::Node& column, const UIData& skin, const std::string& titleKey,
                         engine::Text*& dockTitle) {
  column.GetComponent<engine::VerticalLayoutGroup>()->padding.top = 40.0F;
  engine::Node& titles = Stack(column, "Titles", 4.0F);
  titles.GetComponent<engine::VerticalLayoutGroup>()->padding = {kCardMargin + 8.0F, kCardMargin, 0.0F, 8.0F};
  engine::Node& title = titles.CreateChild("Title");
  engine::Describe(title).role = engine::AccessibleRole::Heading;
  KeyLabel(title, skin, titleKey, FontSheet::RobotoBold, FontSizes::Title60, ColorSheet::Blue);
  engine::Node& dock = titles.CreateChild("DockTitle");
  dockTitle = &Label(dock, skin, FontSheet::RobotoMedium, FontSizes::Text34, ColorSheet::RightBlue);
  return Stack(column, "ListParent", 32.0F);
}

// The node is the fixed window that clips, and the content is the part that moves. The content's
// height follows its children through the fitter, which is set for the vertical axis only, so the
// width stays that of the strip.
engine::Node& ScrollingColumn(engine::Node& node, const UIData& skin, engine::ScrollView*& scroll,
                              const std::string& name, const ColumnStacking& stacking) {
  // Gives the window a surface to touch where no card lies, such as the gaps between cards.
  Picture(node, skin, SpriteSheet::Default, ColorSheet::Transparent);
  node.AddComponent<engine::RectMask>();
  scroll = &node.AddComponent<engine::ScrollView>();
  engine::Node& content = TopStrip(node, name, 0.0F, 0.0F);
  auto& stack = content.AddComponent<engine::VerticalLayoutGroup>();
  stack.spacing = stacking.spacing;
  stack.padding = stacking.padding;
  stack.childForceExpandWidth = true;
  content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = &content;
  return content;
}

// Ignoring the parent's layout keeps the stretch in force, so two sides made this way lie over
// each other in the same area. The screen swaps them through the returned groups.
engine::CanvasGroup& Side(engine::Node& side, bool shown) {
  side.Stretch();
  side.AddComponent<engine::LayoutElement>().ignoreLayout = true;
  auto& group = side.AddComponent<engine::CanvasGroup>();
  SetShown(group, shown);
  auto& stack = side.AddComponent<engine::VerticalLayoutGroup>();
  stack.spacing = 8.0F;
  stack.childForceExpandWidth = true;
  return group;
}

}  // namespace screens::look
