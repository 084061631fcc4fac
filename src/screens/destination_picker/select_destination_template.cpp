/*
 * Builds the picker's nodes and wires them to SelectDestinationMenu, with one Build function for
 * each part of the screen. These functions fill the pointers the screen works through, such as the
 * field, the loading dots and the suggestion rows, while their listeners lead taps and typing back
 * to the screen's operations. Colours, fonts and sprites come from the skin, through components
 * added beside the graphics. What belongs to a passing state starts out of use: the loading dots
 * and the suggestions card are inactive and the select button is disabled.
 */
#include "screens/destination_picker/select_destination_template.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/animation.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "localisation/translate_text.h"
#include "navigation/draw_order.h"
#include "navigation/shell_look.h"
#include "screens/destination_picker/select_destination_menu.h"
#include "skin/ui_data.h"
#include "skin/ui_data_link.h"

namespace screens {

using localisation::TranslateText;
using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIData;

namespace {

constexpr int kSortOrder = navigation::draw_order::kListScreen;
using engine::Node;
using engine::TextAnchor;

// Sizes and positions in the interface's reference units (1080 wide).
constexpr float kMargin = 40.0F;
constexpr float kTopBarHeight = 380.0F;
// Measured from the top of the bar: 204 + 136 = 340, which leaves 40 units, as much as kMargin,
// under the box in the 380-unit bar.
constexpr float kSearchBoxTop = 204.0F;
constexpr float kSearchBoxHeight = 136.0F;
constexpr float kRowHeight = 150.0F;
constexpr float kBottomBarHeight = 250.0F;
constexpr float kRoundButtonSide = 150.0F;
constexpr float kIconSide = 84.0F;
constexpr float kPulseSeconds = 0.9F;

// Paints the button's face in the skin's colour for its state: pressable or not.
class ButtonFaceColors : public skin::UIDataLink {
 public:
  // The button is held by reference, so this component must not outlive it; the select button
  // carries both on one node.
  ButtonFaceColors(const UIData* sheet, engine::Button& button, ColorSheet enabledColor, ColorSheet disabledColor)
      : skin::UIDataLink(sheet), button_(button), enabled_(enabledColor), disabled_(disabledColor) {}

 protected:
  // Asks for no frame of its own; the colour follows in frames that something else brings about.
  [[nodiscard]] double UpdateDueIn() const override { return engine::kNever; }
  void Update() override {
    if (button_.targetGraphic == nullptr) return;
    // The state is read again on each run, because a change of interactable does not notify this
    // component.
    button_.targetGraphic->SetColor(GetColor(button_.interactable ? enabled_ : disabled_));
  }

 private:
  engine::Button& button_;
  ColorSheet enabled_;
  ColorSheet disabled_;
};

// A box anchored at the parent's top edge, stretched across it between the insets.
Node& TopStrip(Node& parent, const std::string& name, float top, float height, float inset) {
  Node& node = parent.CreateChild(name);
  node.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
  node.SetPivot({0.5F, 0.0F});
  node.SetAnchoredPosition({0.0F, top});
  // The anchors span the parent's width, so the width here is a difference from it: an inset of 40
  // on a parent 1080 wide gives 1080 - 80 = 1000. The centred pivot splits the 80 evenly between
  // the sides.
  node.SetSizeDelta({-2.0F * inset, height});
  return node;
}

// The image is left as a touch target, so even a Transparent surface gives a button or the text
// field its touch area. Callers that use it as mere decoration turn raycastTarget off.
engine::Image& Surface(Node& node, const UIData& skin, ColorSheet color, float cornerRadius = 0.0F) {
  auto& image = node.AddComponent<engine::Image>();
  image.cornerRadius = cornerRadius;
  node.AddComponent<skin::UIColor>(&skin, color);
  return image;
}

engine::Image& Picture(Node& node, const UIData& skin, SpriteSheet sprite, ColorSheet tint) {
  auto& image = node.AddComponent<engine::Image>();
  image.preserveAspect = true;
  // Icons take no touches: a tap on one goes to the button behind it, and the centre pin does not
  // hold back a drag of the map.
  image.raycastTarget = false;
  node.AddComponent<skin::UIImageD>(&skin, sprite, tint);
  return image;
}

engine::Text& Label(Node& node, const UIData& skin, FontSheet font, FontSizes size, ColorSheet color,
                    TextAnchor alignment) {
  auto& text = node.AddComponent<engine::Text>();
  text.alignment = alignment;
  node.AddComponent<skin::UIText>(&skin, font, size, color);
  return text;
}

// A round white button with a tinted icon.
engine::Button& RoundIconButton(Node& node, const UIData& skin, SpriteSheet icon, ColorSheet tint) {
  auto& button = node.AddComponent<engine::Button>();
  // A corner radius of half the side, 150 / 2 = 75, makes the square a circle.
  button.targetGraphic = &Surface(node, skin, ColorSheet::White, kRoundButtonSide / 2.0F);
  Node& picture = node.CreateChild("Icon");
  picture.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {}, {kIconSide, kIconSide});
  Picture(picture, skin, icon, tint);
  return button;
}

// Three dots that pulse one after the other while a typed search is pending.
void BuildSearchLoading(Node& node, const UIData& skin) {
  using engine::ClipProperty;
  engine::AnimationClip pulse{"Pulse", kPulseSeconds, {}, {}};
  constexpr float kDot = 20.0F;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Dot" + std::to_string(i);
    Node& dot = node.CreateChild(name);
    // The offsets are -28, 0 and 28, so dots 20 wide stand 8 units apart around the centre.
    dot.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {(static_cast<float>(i) - 1.0F) * 28.0F, 0.0F}, {kDot, kDot});
    Surface(dot, skin, ColorSheet::RightBlue, kDot / 2.0F).raycastTarget = false;
    // The peaks fall at 0.18, 0.405 and 0.63 seconds of the 0.9-second clip, which makes the pulse
    // run from left to right.
    const float peak = kPulseSeconds * (0.2F + 0.25F * static_cast<float>(i));
    // The track finds its dot by the child's name, so both must use the same string. It starts and
    // ends at 0.25, so the loop repeats without a jump.
    pulse.Track(ClipProperty::GraphicAlpha, {{0.0F, 0.25F}, {peak, 1.0F}, {kPulseSeconds, 0.25F}}, name);
  }
  auto& player = node.AddComponent<engine::Animation>();
  player.AddClip(std::move(pulse.Looping()));
  player.Play("Pulse");
}

void BuildTopBar(Node& root, const UIData& skin, SelectDestinationMenu& screen) {
  Node& bar = TopStrip(root, "TopBar", 0.0F, kTopBarHeight, 0.0F);
  Surface(bar, skin, ColorSheet::Blue);

  Node& back = bar.CreateChild("BackButton");
  back.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {24.0F, 52.0F}, {120.0F, 120.0F});
  auto& backButton = back.AddComponent<engine::Button>();
  backButton.targetGraphic = &Surface(back, skin, ColorSheet::Transparent);
  backButton.onClick.AddListener([&screen] { screen.OnBackPressed(); });
  Node& arrow = back.CreateChild("Icon");
  arrow.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {}, {kIconSide, kIconSide});
  Picture(arrow, skin, SpriteSheet::Back, ColorSheet::White);

  Node& title = bar.CreateChild("Title");
  title.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {160.0F, 52.0F}, {880.0F, 120.0F});
  Label(title, skin, FontSheet::RobotoMedium, FontSizes::Title60, ColorSheet::White, TextAnchor::MiddleLeft)
      .SetWrap(false);
  title.AddComponent<TranslateText>("SELECTDESTINATION_TITLE");

  Node& box = TopStrip(bar, "SearchBox", kSearchBoxTop, kSearchBoxHeight, kMargin);
  Surface(box, skin, ColorSheet::White, kSearchBoxHeight / 2.0F).raycastTarget = false;

  Node& icon = box.CreateChild("SearchIcon");
  icon.PlaceAt({0.0F, 0.5F}, {0.0F, 0.5F}, {40.0F, 0.0F}, {72.0F, 72.0F});
  Picture(icon, skin, SpriteSheet::FilterSearch, ColorSheet::Blue);
  screen.searchIcon = &icon;

  Node& loading = box.CreateChild("SearchLoading");
  // Exactly the place and size of the search icon, so the dots can stand in for it without moving
  // the field.
  loading.PlaceAt({0.0F, 0.5F}, {0.0F, 0.5F}, {40.0F, 0.0F}, {72.0F, 72.0F});
  BuildSearchLoading(loading, skin);
  loading.SetActive(false);
  screen.searchLoading = &loading;

  Node& fieldNode = box.CreateChild("DestinationField");
  // The left inset clears the icon, which ends at 40 + 72 = 112; the right one keeps the text away
  // from the box's rounded end.
  fieldNode.Stretch(136.0F, 0.0F, 56.0F, 0.0F);
  Surface(fieldNode, skin, ColorSheet::Transparent);
  // The text and the placeholder do not wrap, so a long line would run out of the field; the mask
  // cuts it at the edge.
  fieldNode.AddComponent<engine::RectMask>();
  auto& field = fieldNode.AddComponent<engine::InputField>();
  Node& text = fieldNode.CreateChild("Text");
  text.Stretch();
  field.textComponent =
      &Label(text, skin, FontSheet::RobotoMedium, FontSizes::Text40, ColorSheet::Black, TextAnchor::MiddleLeft);
  field.textComponent->SetWrap(false);
  Node& placeholder = fieldNode.CreateChild("Placeholder");
  placeholder.Stretch();
  field.placeholder =
      &Label(placeholder, skin, FontSheet::RobotoLight, FontSizes::Text40, ColorSheet::Gray, TextAnchor::MiddleLeft);
  field.placeholder->SetWrap(false);
  placeholder.AddComponent<TranslateText>("SELECTDESTINATION_PLACEHOLDER");
  screen.inputField = &field;

  // The screen writes status texts and place names into the field. As a field that selects its
  // text when it is touched, the user's first keystroke after such a text replaces all of it.
  struct Written {
    // True from a text written by the screen until the user's next change.
    bool pending = false;
    // The text as the screen wrote it, needed to tell what the user has added to it.
    std::string text;
  };
  // Shared with the listener, which copies the pointer, because the state must live on after this
  // function returns.
  auto written = std::make_shared<Written>();
  // With "Lisbon" written by the screen, typing "a" gives "Lisbona"; the written part is taken off
  // and "a" stays. A change that no longer starts with the written text, such as a backspace to
  // "Lisbon" without its last letter, empties the field.
  field.onValueChanged.AddListener([&screen, &field, written](const std::string& value) {
    // The flag marks a change made by the screen: the text is remembered and left as it is. A
    // later text from the screen replaces the remembered one.
    if (screen.inputFieldFlag) {
      *written = {true, value};
      return;
    }
    if (!written->pending) return;
    // Cleared at the first change by the user, so that the keystrokes after it are left alone.
    written->pending = false;
    // Set without notice, since a notified change would call these same listeners again from
    // within.
    field.SetTextWithoutNotify(value.starts_with(written->text) ? value.substr(written->text.size()) : std::string());
  });
  // Added after the listener above, which has to see the flag and trim the field before Search
  // deals with the change.
  field.onValueChanged.AddListener([&screen](const std::string&) { screen.Search(); });
}

void BuildSuggestions(Node& root, const UIData& skin, SelectDestinationMenu& screen) {
  // The card starts 24 units below the top bar. Its height of 0 is only a start: the fitter below
  // sets it from the rows.
  Node& card = TopStrip(root, "SearchResults", kTopBarHeight + 24.0F, 0.0F, kMargin);
  Surface(card, skin, ColorSheet::White, 40.0F);
  auto& column = card.AddComponent<engine::VerticalLayoutGroup>();
  column.padding = {0.0F, 0.0F, 12.0F, 12.0F};
  column.childForceExpandWidth = true;
  card.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

  for (int i = 0; i < kSelectDestinationRows; ++i) {
    Node& row = card.CreateChild("SearchedLocation" + std::to_string(i));
    row.AddComponent<engine::LayoutElement>().preferredHeight = kRowHeight;
    auto& button = row.AddComponent<engine::Button>();
    button.targetGraphic = &Surface(row, skin, ColorSheet::Transparent);
    // The index is captured by value and equals the row's position in searchedLocations, so the
    // rows must be pushed in the order they are numbered.
    button.onClick.AddListener([&screen, i] { screen.SearchedLocationClicked(i); });
    // The line lies on the row's top edge, so the first row goes without one and lines appear only
    // between rows.
    if (i > 0) {
      Node& line = row.CreateChild("Line");
      line.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
      line.SetPivot({0.5F, 0.0F});
      // From under the text to the card's margin.
      line.SetAnchoredPosition({42.0F, 0.0F});
      // The line is 164 narrower than the row, 82 on each side, and moved 42 to the right: its
      // left end is at 124, where the name starts, and its right end 40 from the edge.
      line.SetSizeDelta({-164.0F, 2.0F});
      Surface(line, skin, ColorSheet::Gray).raycastTarget = false;
    }
    Node& pin = row.CreateChild("Pin");
    pin.PlaceAt({0.0F, 0.5F}, {0.0F, 0.5F}, {40.0F, 0.0F}, {48.0F, 60.0F});
    Picture(pin, skin, SpriteSheet::MapPointer, ColorSheet::White);
    Node& name = row.CreateChild("Name");
    name.Stretch(124.0F, 10.0F, 40.0F, 10.0F);
    auto& label =
        Label(name, skin, FontSheet::RobotoLight, FontSizes::Text40, ColorSheet::Black, TextAnchor::MiddleLeft);
    name.AddComponent<engine::RectMask>();
    // The place id stays empty until a search fills the row.
    screen.searchedLocations.push_back({&row, &label, {}});
  }
  // Hidden until there are suggestions to list.
  card.SetActive(false);
  screen.searchResultsLayout = &card;
}

void BuildCentrePin(Node& root, const UIData& skin) {
  // The tip of the pin is the map centre, which is what the select button hands on.
  Node& shadow = root.CreateChild("CentreShadow");
  // Centred on the point itself, while the pin above stands with its lower edge there.
  shadow.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {}, {36.0F, 16.0F});
  Surface(shadow, skin, ColorSheet::Blue50, 8.0F).raycastTarget = false;
  Node& pin = root.CreateChild("CentrePin");
  // The pivot is at the middle of the picture's lower edge, so the pin rises 130 units from the
  // screen's centre. Centring the picture instead would put the tip 65 units below the point
  // handed on.
  pin.PlaceAt({0.5F, 0.5F}, {0.5F, 1.0F}, {}, {104.0F, 130.0F});
  Picture(pin, skin, SpriteSheet::MapPointer, ColorSheet::White);
}

void BuildBottom(Node& root, const UIData& skin, SelectDestinationMenu& screen) {
  Node& myLocation = root.CreateChild("MyLocationButton");
  // On the left: the screen under the picker keeps its own round buttons on the right.
  myLocation.PlaceAt({0.0F, 1.0F}, {0.0F, 1.0F}, {kMargin, -(kBottomBarHeight + kMargin)},
                     {kRoundButtonSide, kRoundButtonSide});
  RoundIconButton(myLocation, skin, SpriteSheet::FindMyLocation, ColorSheet::Blue).onClick.AddListener([&screen] {
    screen.GoToMyLocation();
  });

  Node& bar = root.CreateChild("BottomBar");
  bar.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
  bar.SetPivot({0.5F, 1.0F});
  // No width difference, so the bar spans the screen; the pivot on its lower edge makes it grow
  // upwards from the bottom.
  bar.SetSizeDelta({0.0F, kBottomBarHeight});
  Surface(bar, skin, ColorSheet::White);

  Node& select = bar.CreateChild("SelectButton");
  // Insets of 50 leave 250 - 100 = 150 units of height, and the radius of 75 below rounds the ends
  // fully.
  select.Stretch(kMargin, 50.0F, kMargin, 50.0F);
  auto& button = select.AddComponent<engine::Button>();
  // Added directly and not through Surface, which would also attach a UIColor with one fixed
  // colour beside the component that switches between two.
  auto& face = select.AddComponent<engine::Image>();
  face.cornerRadius = 75.0F;
  button.targetGraphic = &face;
  // Matches the screen's first status, UnknownLocation: there is no place to hand on yet.
  button.interactable = false;
  button.onClick.AddListener([&screen] { screen.SelectLocation(); });
  select.AddComponent<ButtonFaceColors>(&skin, button, ColorSheet::Blue, ColorSheet::Gray);
  Node& caption = select.CreateChild("Label");
  caption.Stretch(20.0F, 0.0F, 20.0F, 0.0F);
  Label(caption, skin, FontSheet::RobotoMedium, FontSizes::subtitle50, ColorSheet::White, TextAnchor::MiddleCenter);
  caption.AddComponent<TranslateText>("SELECTDESTINATION_CONFIRM");
  screen.selectLocationButton = &button;
}

}  // namespace

navigation::MenuTemplate SelectDestinationTemplate(const ScreenContext& context) {
  // The builder keeps a reference to the context and reads the skin only when a screen is built,
  // so the context must still exist then.
  return navigation::MenuTemplate::Of<SelectDestinationMenu>("SelectDestinationMenu", kSortOrder,
                                                             [&context](Node& root, SelectDestinationMenu& screen) {
                                                               const UIData& skin = context.skin;
                                                               root.Stretch();
                                                               // The map lives on the screen under this one, which
                                                               // stays visible.
                                                               screen.disableMenusUnder = false;
                                                               navigation::look::AddFadeAnimation(root, screen);
                                                               BuildCentrePin(root, skin);
                                                               BuildBottom(root, skin, screen);
                                                               BuildTopBar(root, skin, screen);
                                                               BuildSuggestions(root, skin, screen);
                                                             });
}

}  // namespace screens
