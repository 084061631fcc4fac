/*
 * Builds the sea and wind card from top to bottom and hands the parts that change to the
 * SeaStateBlock component on the same card. Nodes the block has to reach later are stored in it as
 * pointers, while fixed captions and compass letters take their text from a translation key and
 * need none. A SeaStateWatch on the card calls the block's Draw when the sea state changes; the
 * build itself does not call Draw. The link check closes the build, once the pointers are set.
 */
#include "screens/dock_detail/sea_state_block_template.h"

#include <string>

#include "engine/layout.h"
#include "engine/widgets.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"
#include "screens/common/sea_state_watch.h"
#include "skin/text_size.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIData;

namespace {

// Side of the square that holds the rose and its letters. The picture inside gets 440 - 2 * 44 =
// 352.
constexpr float kRoseSize = 440.0F;
// The compass letters sit in the margin round the painted rose.
constexpr float kLetterMargin = 44.0F;
constexpr float kStripHeight = 120.0F;
constexpr float kVerdictHeight = 88.0F;

// Each line gets a child node of its own, so the parent's layout places it separately. The
// returned reference lets the caller keep the text for later changes.
engine::Text& Line(engine::Node& parent, const UIData& skin, const std::string& name,
                   FontSizes size = FontSizes::Text34, ColorSheet color = ColorSheet::Blue,
                   FontSheet font = FontSheet::RobotoMedium) {
  engine::Node& node = parent.CreateChild(name);
  return look::Label(node, skin, font, size, color, engine::TextAnchor::MiddleLeft, true);
}

// A line that shows the translation of a key, in the active language.
engine::Text& KeyLine(engine::Node& parent, const UIData& skin, const std::string& name, const std::string& key,
                      FontSizes size = FontSizes::Text30, ColorSheet color = ColorSheet::Gray) {
  engine::Node& node = parent.CreateChild(name);
  engine::Text& text = look::KeyLabel(node, skin, key, FontSheet::RobotoMedium, size, color);
  text.SetWrap(true);
  return text;
}

// The anchor doubles as the pivot, so the letter's box touches the edge of the square from the
// inside: north, at {0.5, 0.0}, puts its top middle on the square's top middle and fills the 44
// units above the picture. With another pivot it would stick out or run into the picture. The key
// also names the node.
void Letter(engine::Node& rose, const UIData& skin, const char* key, engine::Vec2 anchor) {
  engine::Node& node = look::Child(rose, key, anchor, {0.0F, 0.0F}, {kLetterMargin, kLetterMargin});
  node.SetPivot(anchor);
  look::KeyLabel(node, skin, key, FontSheet::RobotoBold, FontSizes::Text30, ColorSheet::Blue,
                 engine::TextAnchor::MiddleCenter);
}

}  // namespace

// Block and watch both keep the address of context.seaState, so it has to outlive the card.
SeaStateBlock& AddSeaStateBlock(engine::Node& column, const ScreenContext& context) {
  const UIData& skin = context.skin;
  engine::Node& card = look::Card(column, skin, "SeaState");
  auto& block = card.AddComponent<SeaStateBlock>();
  block.seaState = &context.seaState;
  auto& watch = card.AddComponent<SeaStateWatch>();
  watch.seaState = &context.seaState;
  // The captured reference stays good as long as the watch does, since both are components of the
  // same card.
  watch.onChanged = [&block] { block.Draw(); };
  look::SectionTitle(card, skin, "SEA_TITLE");
  // The verdict in white on a band of its colour.
  engine::Node& band = card.CreateChild("VerdictBand");
  // At least its authored height: a long verdict at the reader's larger text wraps in it and makes
  // it taller.
  band.AddComponent<engine::LayoutElement>().minHeight = kVerdictHeight;
  auto& inside = band.AddComponent<engine::VerticalLayoutGroup>();
  inside.padding = {28.0F, 28.0F, 10.0F, 10.0F};
  inside.childAlignment = engine::TextAnchor::MiddleLeft;
  inside.childForceExpandWidth = true;
  // No sheet colour on it: the verdict's colour is the code's.
  block.verdictBand = &band.AddComponent<engine::Image>();
  block.verdictBand->cornerRadius = 24.0F;
  block.verdictBand->raycastTarget = false;
  engine::Node& verdict = band.CreateChild("SeaStateVerdict");
  block.verdict = &look::Label(verdict, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::White,
                               engine::TextAnchor::MiddleLeft, true);

  engine::Node& row = card.CreateChild("RoseRow");
  auto& across = row.AddComponent<engine::HorizontalLayoutGroup>();
  across.spacing = 32.0F;
  across.childAlignment = engine::TextAnchor::MiddleLeft;
  engine::Node& rose = row.CreateChild("ExposureRose");
  // A fixed size keeps the sectors' text in the same row from squeezing the rose.
  look::Fixed(rose, kRoseSize, kRoseSize);
  engine::Node& picture = rose.CreateChild("RosePicture");
  picture.Stretch(kLetterMargin, kLetterMargin, kLetterMargin, kLetterMargin);
  block.rose = &look::CodeImage(picture, skin, ColorSheet::White);
  block.rose->raycastTarget = false;
  Letter(rose, skin, "COMPASS_N", {0.5F, 0.0F});
  Letter(rose, skin, "COMPASS_E", {1.0F, 0.5F});
  Letter(rose, skin, "COMPASS_S", {0.5F, 1.0F});
  Letter(rose, skin, "COMPASS_W", {0.0F, 0.5F});
  // The letters belong to the drawing, which keeps its size.
  skin::CapTextScale(rose, 1.0F);
  engine::Node& side = look::Stack(row, "RoseSide", 12.0F);
  // The rose's width is fixed, so this stack takes what the row has left after the 440 and the
  // spacing of 32.
  side.AddComponent<engine::LayoutElement>().flexibleWidth = 1.0F;
  block.sectors = &Line(side, skin, "ExposureSectors", FontSizes::Text30, ColorSheet::Gray);
  block.noForecast = &KeyLine(side, skin, "NoRecentForecast", "SEA_NO_RECENT_FORECAST", FontSizes::Text34);

  // The forecast's lines share one node, so they can be shown or hidden together, apart from the
  // verdict and the rose.
  engine::Node& part = look::Stack(card, "SeaForecast", 10.0F);
  block.forecastPart = &part;
  block.swell = &Line(part, skin, "Swell");
  block.wind = &Line(part, skin, "Wind");
  block.tide = &Line(part, skin, "Tide");
  KeyLine(part, skin, "TideDatum", "SEA_TIDE_DATUM");
  KeyLine(part, skin, "StripCaption", "SEA_STRIP");
  engine::Node& strip = part.CreateChild("WaveStrip");
  look::Fixed(strip, -1.0F, kStripHeight);
  block.strip = &look::CodeImage(strip, skin, ColorSheet::White);
  block.strip->raycastTarget = false;
  block.age = &Line(part, skin, "ForecastAge", FontSizes::Text30, ColorSheet::Gray);
  KeyLine(part, skin, "ForecastVhf", "SEA_VHF");
  KeyLine(part, skin, "ForecastCredit", "SEA_ATTRIBUTION");
  // Has to stay below the last assignment: a link set after it would still be null when checked.
  engine::VerifyLinks(block, "The sea and wind block");
  return block;
}

}  // namespace screens
