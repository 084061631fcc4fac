/*
 * Builds the node tree of the settings and contact screen and gives the menu pointers to the
 * widgets it updates later. The vertical layout is plain arithmetic: constants place the cover and
 * the language card, then the settings and sponsor cards each return their bottom edge, from which
 * the next block's top is counted. The footer hangs from the bottom of the screen instead. Button
 * listeners hold the menu by reference, so it must live as long as the buttons. Texts that change,
 * such as the version and the states, are created empty here and written by the menu's Draw
 * methods.
 */
#include "screens/contact/contact_menu_template.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/accessible.h"
#include "engine/config/config.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "localisation/app_languages.h"
#include "navigation/draw_order.h"
#include "navigation/fix_background_template.h"
#include "navigation/permission_pop_up_opener.h"
#include "navigation/startup/startup_screens.h"
#include "screens/common/language_flags.h"
#include "screens/common/screen_look.h"
#include "screens/contact/contact_menu.h"
#include "screens/contact/credits_page_template.h"
#include "screens/contact/sea_forecast_switch.h"
#include "sea/sea_state.h"
#include "skin/text_size.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIData;

namespace {

constexpr int kSortOrder = navigation::draw_order::kContentScreen;
// The screen's cards, rows and footer have the sizes a phone screen holds without scrolling, in
// every language: their texts grow at most this much with the reader's text size, the signs that
// stand for pictures not at all.
constexpr float kMaxTextScale = 1.25F;
constexpr float kFooterMaxTextScale = 1.2F;
// The sponsor's rows share the card with its emblem.
constexpr float kSponsorMaxTextScale = 1.15F;
constexpr float kTitleMaxTextScale = 1.2F;
constexpr float kCoverHeight = 520.0F;
constexpr float kCardWidth = 1000.0F;
constexpr float kCardRadius = 40.0F;
constexpr float kInset = 48.0F;
constexpr float kRowHeight = 96.0F;
constexpr float kCompactRowHeight = 64.0F;
constexpr float kCardGap = 24.0F;
constexpr float kLanguageCardTop = kCoverHeight + 40.0F;

// The flags sit in rows across the card, as many as fit in one; more languages wrap onto more rows.
constexpr engine::Vec2 kFlagSize{150.0F, 100.0F};
// The selection line has to fit between two rows of flags: it starts 22 below a flag and is 12
// high, so it uses 34 of the 70.
constexpr engine::Vec2 kFlagSpacing{38.0F, 70.0F};
constexpr float kFlagsTop = 120.0F;
constexpr float kFlagsWidth = kCardWidth - 2 * kInset;
// A row of n flags needs n * 150 + (n - 1) * 38, so one spacing is added to the width before
// dividing: (904 + 38) / 188 is just over 5, cut to 5. Five flags take 902 of the 904, so a flag
// or spacing even slightly wider brings the row down to four.
constexpr int kFlagsPerRow = static_cast<int>((kFlagsWidth + kFlagSpacing.x) / (kFlagSize.x + kFlagSpacing.x));
// Rounds up: at five per row, 5 languages give (5 + 4) / 5 = 1 row and 6 give 2.
constexpr int kFlagRows = (static_cast<int>(localisation::kAppLanguages.size()) + kFlagsPerRow - 1) / kFlagsPerRow;
// One row of flags gives 120 + 100 + 22 + 60 = 302. Each further row adds 170, and the cards below
// move down by as much, since their tops are derived from this height.
constexpr float kLanguageCardHeight =
    kFlagsTop + kFlagRows * kFlagSize.y + (kFlagRows - 1) * kFlagSpacing.y + ContactMenu::kSelectLineGap + 60.0F;
constexpr float kSettingsCardTop = kLanguageCardTop + kLanguageCardHeight + kCardGap;
constexpr float kSponsorCardHeight = 420.0F;

engine::Node& Card(engine::Node& root, const UIData& skin, const std::string& name, float top, float height) {
  // The card is centred across the root, and top is counted down from the root's upper edge, so a
  // card's bottom is simply top + height.
  engine::Node& card = look::Child(root, name, {0.5F, 0.0F}, {0.0F, top}, {kCardWidth, height});
  look::Picture(card, skin, SpriteSheet::Default, ColorSheet::White, kCardRadius);
  return card;
}

void Cover(engine::Node& root, const UIData& skin, ContactMenu& menu) {
  engine::Node& cover = root.CreateChild("Cover");
  // The anchors span the root's upper edge and the width delta is zero, so the cover is as wide as
  // the screen and only its height is fixed.
  cover.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
  cover.SetPivot({0.5F, 0.0F});
  cover.SetSizeDelta({0.0F, kCoverHeight});
  look::Picture(cover, skin, SpriteSheet::ContactsCoverPhoto, ColorSheet::White).raycastTarget = false;
  engine::Node& shade = cover.CreateChild("CoverShade");
  shade.Stretch();
  look::Picture(shade, skin, SpriteSheet::ContactsForegroundCoverPhoto, ColorSheet::White).raycastTarget = false;

  engine::Node& back = look::Child(cover, "BackButton", {0.0F, 0.0F}, {kInset, 96.0F}, {120.0F, 120.0F});
  // The button goes through OnBackPressed and not GoToBack, so that the screen is covered before
  // it closes.
  look::IconButton(back, skin, SpriteSheet::Back, ColorSheet::White, ColorSheet::Blue, 72.0F)
      .onClick.AddListener([&menu] { menu.OnBackPressed(); });

  engine::Node& title = look::Child(cover, "Title", {0.0F, 1.0F}, {60.0F, -60.0F}, {700.0F, 150.0F});
  look::KeyLabel(title, skin, "CONTACT_MENU_TITLE", FontSheet::RobotoBold, FontSizes::Title60, ColorSheet::White,
                 engine::TextAnchor::LowerLeft)
      .SetWrap(true);
  engine::Describe(title).role = engine::AccessibleRole::Heading;
  // The title wraps inside a fixed box of 700 by 150, so its growth has to be limited for a second
  // line to have room.
  skin::CapTextScale(title, kTitleMaxTextScale);

  engine::Node& mark = look::Child(cover, "AppMark", {1.0F, 1.0F}, {-60.0F, -40.0F}, {180.0F, 180.0F});
  look::Picture(mark, skin, SpriteSheet::Brelmo, ColorSheet::White).preserveAspect = true;
}

// The flag's node name: the picture's country ("UKFlag" for English), else the language's name.
std::string FlagName(localisation::SystemLanguage language) {
  if (language == localisation::SystemLanguage::English) return "UKFlag";
  return std::string(localisation::LanguageName(language)) + "Flag";
}

// One flag with the overlay that dims it; a tap chooses its language.
ContactMenu::LanguageFlag Flag(engine::Node& row, const UIData& skin, const localisation::AppLanguage& language,
                               engine::Vec2 position, ContactMenu& menu) {
  const std::string name = FlagName(language.language);
  engine::Node& flag = look::Child(row, name, {0.0F, 0.0F}, position, kFlagSize);
  look::Picture(flag, skin, LanguageFlag(language.language), ColorSheet::White, 12.0F);
  // The language is copied into the listener, while the menu is held by reference. Capturing the
  // language parameter by reference would tie the listener to the caller's object.
  flag.AddComponent<engine::Button>().onClick.AddListener(
      [&menu, chosen = language.language] { menu.SetLanguage(chosen); });
  engine::Describe(flag).label = std::string(language.ownName);
  engine::Node& foreground = flag.CreateChild(name + "Foreground");
  foreground.Stretch();
  // The overlay covers the whole flag, so it must not be a raycast target, or it would take the
  // tap meant for the flag's button.
  look::Picture(foreground, skin, SpriteSheet::BlueForegroundLanguage, ColorSheet::White, 12.0F).raycastTarget = false;
  return {language.language, &flag, &foreground, std::string(language.ownName)};
}

void LanguageCard(engine::Node& root, const UIData& skin, ContactMenu& menu) {
  engine::Node& card = Card(root, skin, "LanguageCard", kLanguageCardTop, kLanguageCardHeight);
  engine::Node& title = look::Child(card, "TitleLanguage", {0.0F, 0.0F}, {kInset, 36.0F}, {800.0F, 60.0F});
  menu.titleLanguage = &look::KeyLabel(title, skin, "CONTACT_MENU_LANGUAGE", FontSheet::RobotoMedium, FontSizes::Text40,
                                       ColorSheet::Blue);

  // The flags are placed relative to this box, so the first row has y = 0 and the card's title
  // stays clear above it.
  engine::Node& flags =
      look::Child(card, "Flags", {0.0F, 0.0F}, {kInset, kFlagsTop}, {kFlagsWidth, kLanguageCardHeight - kFlagsTop});
  const int count = static_cast<int>(localisation::kAppLanguages.size());
  for (int i = 0; i < count; ++i) {
    // Each row is centred, the last one too when it is not full.
    const int row = i / kFlagsPerRow;
    // With 7 languages at five per row, row 1 holds min(5, 7 - 5) = 2 flags. They are 2 * 150 + 38
    // = 338 wide together, so the first starts at (904 - 338) / 2 = 283 and the second at 283 +
    // 188 = 471.
    const int inRow = std::min(kFlagsPerRow, count - row * kFlagsPerRow);
    const float rowWidth = inRow * kFlagSize.x + (inRow - 1) * kFlagSpacing.x;
    const engine::Vec2 position{(kFlagsWidth - rowWidth) / 2 + (i % kFlagsPerRow) * (kFlagSize.x + kFlagSpacing.x),
                                row * (kFlagSize.y + kFlagSpacing.y)};
    menu.languageFlags.push_back(
        Flag(flags, skin, localisation::kAppLanguages[static_cast<size_t>(i)], position, menu));
  }
  // This is just a starting place, 100 + 22 = 122 down, under the first row. The line stays here
  // until SetLanguage finds a flag for the language and moves it.
  engine::Node& line = look::Child(flags, "SelectLineLanguage", {0.0F, 0.0F},
                                   {0.0F, kFlagSize.y + ContactMenu::kSelectLineGap}, {kFlagSize.x - 30.0F, 12.0F});
  look::Picture(line, skin, SpriteSheet::LanguageSelectLine, ColorSheet::Yellow).raycastTarget = false;
  menu.selectLineLanguage = &line;
}

// A row of a card: an icon slot, a translated label, and the whole row as the button.
engine::Button& ActionRow(engine::Node& row, const UIData& skin, const std::string& key) {
  // The transparent picture gives the row a surface of its own, so a tap between the icon and the
  // label counts as well.
  look::Picture(row, skin, SpriteSheet::Default, ColorSheet::Transparent);
  engine::Node& label = row.CreateChild("Label");
  // The left 100 are kept free for the icon slot, which is 72 wide, leaving a gap of 28.
  label.Stretch(100.0F, 0.0F, 0.0F, 0.0F);
  look::KeyLabel(label, skin, key, FontSheet::RobotoMedium, FontSizes::Text40, ColorSheet::Blue);
  return row.AddComponent<engine::Button>();
}

engine::Node& IconSlot(engine::Node& row) {
  return look::Child(row, "Icon", {0.0F, 0.5F}, {0.0F, 0.0F}, {72.0F, 72.0F});
}

engine::Button& IconRow(engine::Node& row, const UIData& skin, SpriteSheet icon, const std::string& key) {
  engine::Button& button = ActionRow(row, skin, key);
  look::Picture(IconSlot(row), skin, icon, ColorSheet::RightBlue).raycastTarget = false;
  return button;
}

// The sheet has no envelope: the e-mail row's icon is the "@" sign.
engine::Button& EmailRow(engine::Node& row, const UIData& skin) {
  engine::Button& button = ActionRow(row, skin, "CONTACT_MENU_SPONSOR_EMAIL");
  engine::Node& icon = IconSlot(row);
  look::Label(icon, skin, FontSheet::RobotoBold, FontSizes::subtitle50, ColorSheet::RightBlue,
              engine::TextAnchor::MiddleCenter)
      .SetText("@");
  // The row's label says it; the sign is a picture.
  engine::Describe(icon).hidden = true;
  skin::CapTextScale(icon, 1.0F);
  return button;
}

// The "Sea forecast" row with its state, at the card's row top.
void SeaForecastRow(engine::Node& card, const UIData& skin, float top, float rowHeight, sea::SeaState& seaState) {
  engine::Node& row =
      look::Child(card, "SeaForecastButton", {0.0F, 0.0F}, {kInset, top}, {kCardWidth - 2 * kInset, rowHeight});
  // The switch sits on the row node itself, beside the button whose listener refers to it, so the
  // two go away together.
  auto& toggle = row.AddComponent<SeaForecastSwitch>();
  // The switch keeps a pointer to the sea state, which must therefore outlive this row.
  toggle.seaState = &seaState;
  IconRow(row, skin, SpriteSheet::Website, "CONTACT_MENU_SEA_FORECAST").onClick.AddListener([&toggle] {
    toggle.Press();
  });
  engine::Node& state = look::Child(row, "SeaForecastState", {1.0F, 0.5F}, {}, {240.0F, rowHeight});
  toggle.state = &look::Label(state, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::RightBlue,
                              engine::TextAnchor::MiddleRight);
}

// A round button showing a sign, named for a screen reader by a translation key.
engine::Button& SignButton(engine::Node& row, const UIData& skin, const std::string& name, engine::Vec2 offset,
                           float size, const char* sign, const std::string& spokenKey) {
  engine::Node& node = look::Child(row, name, {1.0F, 0.5F}, offset, {size, size});
  // A corner radius of half the size turns the square into a circle.
  engine::Image& face = look::Picture(node, skin, SpriteSheet::Default, ColorSheet::Blue, size / 2);
  engine::Node& glyph = node.CreateChild("Sign");
  glyph.Stretch();
  look::Label(glyph, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::White,
              engine::TextAnchor::MiddleCenter)
      .SetText(sign);
  skin::CapTextScale(glyph, 1.0F);
  // The spoken name goes on the button's node, because a bare "+" or minus sign does not say what
  // it changes.
  engine::Describe(node).labelKey = spokenKey;
  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &face;
  return button;
}

// The reader's text size: its name, and the size now between a smaller and a larger button.
void TextSizeRow(engine::Node& card, const UIData& skin, float top, float rowHeight, ContactMenu& menu) {
  engine::Node& row =
      look::Child(card, "TextSizeRow", {0.0F, 0.0F}, {kInset, top}, {kCardWidth - 2 * kInset, rowHeight});
  engine::Node& icon = IconSlot(row);
  look::Label(icon, skin, FontSheet::RobotoBold, FontSizes::subtitle50, ColorSheet::RightBlue,
              engine::TextAnchor::MiddleCenter)
      .SetText("A");
  engine::Describe(icon).hidden = true;
  skin::CapTextScale(icon, 1.0F);
  // A compact row of 64 gives buttons of 64, as high as the row; a row of 96 stops them at 80.
  const float button = std::min(rowHeight, 80.0F);
  constexpr float kValueWidth = 200.0F;
  engine::Node& label = row.CreateChild("Label");
  // The right inset is the room for the two buttons and the value between them: 2 * 64 + 200 = 328
  // in a compact row. A longer translation then ends before the smaller button.
  label.Stretch(100.0F, 0.0F, 2 * button + kValueWidth, 0.0F);
  look::KeyLabel(label, skin, "CONTACT_MENU_TEXT_SIZE", FontSheet::RobotoMedium, FontSizes::Text40, ColorSheet::Blue);
  // The three parts are placed inwards from the right edge: the larger button at 0, the value one
  // button in, the smaller button beyond the value. With buttons of 64 the offsets are 0, -64 and
  // -264.
  menu.smallerText =
      &SignButton(row, skin, "SmallerTextButton", {-(button + kValueWidth), 0.0F}, button, "\u2212",
                  "ACCESS_TEXT_SMALLER");
  menu.smallerText->onClick.AddListener([&menu] { menu.PressTextSize(-1); });
  engine::Node& value = look::Child(row, "TextSizeValue", {1.0F, 0.5F}, {-button, 0.0F}, {kValueWidth, rowHeight});
  // The percentage, and which of the two buttons can be pressed, are left to DrawTextSize.
  menu.textSizeValue = &look::Label(value, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::RightBlue,
                                    engine::TextAnchor::MiddleCenter);
  menu.largerText = &SignButton(row, skin, "LargerTextButton", {}, button, "+", "ACCESS_TEXT_LARGER");
  menu.largerText->onClick.AddListener([&menu] { menu.PressTextSize(1); });
}

// The settings card: the reader's text size, the location permission, when a tile URL template is configured the switch
// of the map's online tiles, and when a forecast can be had the "Sea forecast" switch. Returns the
// card's bottom edge.
float SettingsCard(engine::Node& root, const UIData& skin, bool onlineTiles, sea::SeaState& seaState,
                   ContactMenu& menu) {
  constexpr float kPadding = 17.0F;
  // This is asked once, while the screen is built: a forecast that becomes available afterwards
  // adds no row to this card.
  const bool seaForecast = seaState.Available();
  // The location and text size rows are there in every case, hence the 2; the other two are
  // optional.
  const float rows = 2.0F + (onlineTiles ? 1.0F : 0.0F) + (seaForecast ? 1.0F : 0.0F);
  // Three rows are drawn closer, so the cards below still end above the footer on a 9:16 screen.
  const float rowHeight = rows > 2.0F ? kCompactRowHeight : kRowHeight;
  // Two rows of 96 and three of 64 give the same height, 34 + 192 = 226. Four rows give 34 + 256 =
  // 290 and push the cards below down by 64.
  const float height = 2 * kPadding + rowHeight * rows;
  engine::Node& card = Card(root, skin, "LocationPermission", kSettingsCardTop, height);
  engine::Node& row =
      look::Child(card, "LocationButton", {0.0F, 0.0F}, {kInset, kPadding}, {kCardWidth - 2 * kInset, rowHeight});
  IconRow(row, skin, SpriteSheet::FindMyLocation, "CONTACT_MENU_LOCATION_PERMISSION").onClick.AddListener([&menu] {
    menu.GPS_Permission();
  });
  engine::Node& arrow = look::Child(row, "Arrow", {1.0F, 0.5F}, {}, {56.0F, 56.0F});
  look::Picture(arrow, skin, SpriteSheet::Arrow, ColorSheet::Gray).raycastTarget = false;

  // Without a tile template menu.onlineTilesState stays null, which DrawOnlineTiles takes as
  // nothing to draw.
  if (onlineTiles) {
    engine::Node& tiles = look::Child(card, "OnlineTilesButton", {0.0F, 0.0F}, {kInset, kPadding + rowHeight},
                                      {kCardWidth - 2 * kInset, rowHeight});
    IconRow(tiles, skin, SpriteSheet::MapView, "CONTACT_MENU_ONLINE_TILES").onClick.AddListener([&menu] {
      menu.PressOnlineTiles();
    });
    engine::Node& state = look::Child(tiles, "OnlineTilesState", {1.0F, 0.5F}, {}, {240.0F, rowHeight});
    menu.onlineTilesState = &look::Label(state, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::RightBlue,
                                         engine::TextAnchor::MiddleRight);
  }
  // The forecast row closes up when there is no tiles row: it takes the third place with one and
  // the second without.
  if (seaForecast) SeaForecastRow(card, skin, kPadding + rowHeight * (onlineTiles ? 2.0F : 1.0F), rowHeight, seaState);
  // The text size row comes last whichever optional rows exist. With four rows of 64 its top is 17
  // + 3 * 64 = 209. A new row has to be counted in rows as well, or it would share this place.
  TextSizeRow(card, skin, kPadding + rowHeight * (rows - 1.0F), rowHeight, menu);
  return kSettingsCardTop + height;
}

// Returns the card's bottom edge.
float SponsorCard(engine::Node& root, const UIData& skin, float top, ContactMenu& menu) {
  engine::Node& card = Card(root, skin, "SponsorCard", top, kSponsorCardHeight);
  engine::Node& caption = look::Child(card, "SponsorCaption", {0.0F, 0.0F}, {kInset, 36.0F}, {900.0F, 50.0F});
  look::KeyLabel(caption, skin, "CONTACT_MENU_SPONSOR", FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray);
  engine::Node& emblem = look::Child(card, "SponsorEmblem", {0.0F, 0.0F}, {kInset, 120.0F}, {240.0F, 240.0F});
  look::Picture(emblem, skin, SpriteSheet::Sorvic, ColorSheet::White).preserveAspect = true;

  // The rows start right of the emblem, at 48 + 240 + 50 = 338, which leaves them 1000 - 338 - 48
  // = 614 of width.
  const float left = kInset + 240.0F + 50.0F;
  const engine::Vec2 rowSize{kCardWidth - left - kInset, kRowHeight};
  // The three rows have their tops at 110, 210 and 310, each 96 high with a gap of 4. The last one
  // ends at 406, inside the card's fixed 420, so a fourth would need a taller card.
  engine::Node& site = look::Child(card, "SponsorSite", {0.0F, 0.0F}, {left, 110.0F}, rowSize);
  IconRow(site, skin, SpriteSheet::Website, "CONTACT_MENU_SPONSOR_WEBSITE").onClick.AddListener([&menu] {
    menu.Sorvic_Site();
  });
  engine::Node& email = look::Child(card, "SponsorEmail", {0.0F, 0.0F}, {left, 110.0F + kRowHeight + 4.0F}, rowSize);
  EmailRow(email, skin).onClick.AddListener([&menu] { menu.Sorvic_Email(); });
  engine::Node& phone =
      look::Child(card, "SponsorPhone", {0.0F, 0.0F}, {left, 110.0F + 2.0F * (kRowHeight + 4.0F)}, rowSize);
  IconRow(phone, skin, SpriteSheet::Phone, "CONTACT_MENU_SPONSOR_PHONE").onClick.AddListener([&menu] {
    menu.Sorvic_Phone();
  });
  skin::CapTextScale(card, kSponsorMaxTextScale);
  return top + kSponsorCardHeight;
}

// The catalogue's note on its contents, between the cards and the footer.
void CatalogueNote(engine::Node& root, const UIData& skin, float top, ContactMenu& menu) {
  engine::Node& note = look::Child(root, "CatalogueAbout", {0.5F, 0.0F}, {0.0F, top}, {kCardWidth - 40.0F, 130.0F});
  menu.catalogueAbout = &look::Label(note, skin, FontSheet::RobotoLight, FontSizes::Text30, ColorSheet::Blue,
                                     engine::TextAnchor::UpperCenter, true);
  // Its lines fill the gap above the footer already.
  skin::CapTextScale(note, 1.0F);
}

// A link of the footer: a translated label, the whole box the button.
engine::Button& FooterLink(engine::Node& root, const UIData& skin, const std::string& name, float x,
                           const std::string& key) {
  // The two links stand at x -240 and 240, and boxes 460 wide leave 20 between them. Their lower
  // edge is 110 above the screen's bottom, clear of the version line, which reaches up to 30 + 56
  // = 86.
  engine::Node& box = look::Child(root, name, {0.5F, 1.0F}, {x, -110.0F}, {460.0F, 80.0F});
  look::Picture(box, skin, SpriteSheet::Default, ColorSheet::Transparent);
  engine::Node& link = box.CreateChild("Label");
  link.Stretch();
  look::KeyLabel(link, skin, key, FontSheet::RobotoMedium, FontSizes::Text40, ColorSheet::RightBlue,
                 engine::TextAnchor::MiddleCenter);
  skin::CapTextScale(link, kFooterMaxTextScale);
  return box.AddComponent<engine::Button>();
}

void Footer(engine::Node& root, const UIData& skin, ContactMenu& menu) {
  FooterLink(root, skin, "Disclaimer", -240.0F, "CONTACT_MENU_DISCLAIMER").onClick.AddListener([&menu] {
    menu.Disclaimer();
  });
  FooterLink(root, skin, "Credits", 240.0F, "CONTACT_MENU_CREDITS").onClick.AddListener([&menu] {
    menu.OpenCredits();
  });

  engine::Node& version = look::Child(root, "Version", {0.5F, 1.0F}, {0.0F, -30.0F}, {800.0F, 56.0F});
  menu.version = &look::Label(version, skin, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Blue,
                              engine::TextAnchor::MiddleCenter);
}

}  // namespace

navigation::MenuTemplate ContactMenuTemplate(const ScreenContext& context) {
  // The builder refers to the context and does not copy it, so the context must still exist
  // whenever the builder runs.
  return navigation::MenuTemplate::Of<ContactMenu>(
      "ContactMenu", kSortOrder, [&context](engine::Node& root, ContactMenu& menu) {
        const UIData& skin = context.skin;
        root.Stretch();
        // The menu keeps the addresses of the configuration, the text size, the docks and the
        // toast's linker, so these must outlive it. The configuration, permitionsAndroid and
        // fixBackground are the links RequireLinks asks for, and the builder has to set all three.
        menu.config = &context.config;
        menu.textSize = &context.textSize;
        look::Picture(root, skin, SpriteSheet::BackgroundContact, ColorSheet::White);

        Cover(root, skin, menu);
        LanguageCard(root, skin, menu);
        // With one row of flags and two or three settings rows, the settings card runs from 886 to
        // 1112, the sponsor card from 1136 to 1556, and the note starts at 1571.
        const float settingsBottom =
            SettingsCard(root, skin, context.config.HasTileUrlTemplate(), context.seaState, menu);
        const float sponsorBottom = SponsorCard(root, skin, settingsBottom + kCardGap, menu);
        CatalogueNote(root, skin, sponsorBottom + 15.0F, menu);
        menu.docks = &context.docks;
        Footer(root, skin, menu);
        // The credits page is added after the cards and the footer, since it has to lie over them
        // while open.
        AddCreditsPage(root, skin, context.credits, context.Version(), menu);

        // The permission flow is linked from the inside out: the opener gets its pop-up and the
        // menu it opens from, the flow gets the opener, and the menu gets the flow.
        auto& question = root.AddComponent<navigation::PermissionPopUpOpener>();
        question.popUp = &context.shell.permissionPopUp;
        question.fromMenu = &menu;
        auto& permissions = root.AddComponent<services::PermitionsAndroid>();
        permissions.popUp = &question;
        menu.permitionsAndroid = &permissions;
        menu.toastPopUp = &context.shell.toastPopUp;
        // The overlay comes after the other parts because it has to cover them when the screen
        // closes.
        menu.fixBackground = &navigation::AddFixBackground(root);
        // This is the general limit for the screen. The title, the footer links, the sponsor card,
        // the note and the signs have tighter ones set on their own nodes.
        skin::CapTextScale(root, kMaxTextScale);
      });
}

}  // namespace screens
