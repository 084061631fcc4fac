/*
 * Builds the shared widgets by adding components to nodes the caller has made or by creating child
 * nodes. Picture and Label are the base: the buttons are composed from them, and the components
 * they add take font, colour and sprite from the skin sheet. Panels are hidden through a
 * CanvasGroup, whose three values SetShown writes at once and the clips of FadingPanel change over
 * time. The button builders rely on the node's size or height being settled by the caller.
 */
#include "screens/common/screen_look.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/accessible.h"
#include "engine/layout.h"
#include "localisation/translate_text.h"
#include "skin/ui_data_link.h"

namespace screens::look {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIData;

namespace {

using engine::ClipProperty;

// A switch that holds its first value for the whole clip and takes the last one at its very end.
std::vector<engine::Keyframe> SwitchAtEnd(float from, float to) {
  // The middle key repeats the first value, so the track stays flat until 0.1998 s of the 0.2 s
  // clip and only then moves to the last value. With two keys alone it would drift over the whole
  // clip, as the alpha tracks do.
  return {{0.0F, from}, {kFadeSeconds * 0.999F, from}, {kFadeSeconds, to}};
}

// The translation key of what an icon-only button does, by its icon; nullptr for an icon that is
// no button's only face.
const char* SpokenKeyOf(SpriteSheet icon) {
  switch (icon) {
    case SpriteSheet::Back:
      return "ACCESS_BACK";
    case SpriteSheet::Close:
      return "ACCESS_CLOSE";
    case SpriteSheet::Settings:
      return "ACCESS_SETTINGS";
    case SpriteSheet::Filter:
      return "ACCESS_FILTER";
    case SpriteSheet::FindMyLocation:
      return "ACCESS_MY_LOCATION";
    // Both pictures of the map type share one key: the spoken text names what the button does, not
    // which view it pictures.
    case SpriteSheet::MapViewType:
    case SpriteSheet::SatViewType:
      return "ACCESS_MAP_TYPE";
    // IconButton sets no spoken label in this case.
    default:
      return nullptr;
  }
}

}  // namespace

engine::Image& Picture(engine::Node& node, const UIData& skin, SpriteSheet sprite, ColorSheet color,
                       float cornerRadius) {
  auto& image = node.AddComponent<engine::Image>();
  image.cornerRadius = cornerRadius;
  node.AddComponent<skin::UIImageD>(&skin, sprite, color);
  return image;
}

// Alignment and wrapping are set on the text itself because UIText is given only the font, size
// and colour.
engine::Text& Label(engine::Node& node, const UIData& skin, FontSheet font, FontSizes size, ColorSheet color,
                    engine::TextAnchor alignment, bool wrap) {
  auto& text = node.AddComponent<engine::Text>();
  text.alignment = alignment;
  text.SetWrap(wrap);
  node.AddComponent<skin::UIText>(&skin, font, size, color);
  return text;
}

engine::Text& KeyLabel(engine::Node& node, const UIData& skin, const std::string& key, FontSheet font, FontSizes size,
                       ColorSheet color, engine::TextAnchor alignment) {
  engine::Text& text = Label(node, skin, font, size, color, alignment);
  node.AddComponent<localisation::TranslateText>(key);
  return text;
}

// There is no UIText here: size and colour are read from the sheet once, with the enum values as
// indices, and the font is named directly.
engine::Text& StarLabel(engine::Node& node, const UIData& skin, FontSizes size, ColorSheet color) {
  auto& text = node.AddComponent<engine::Text>();
  text.alignment = engine::TextAnchor::MiddleCenter;
  text.SetFont("DejaVuSans");
  text.SetFontSize(skin.fontSizes.at(static_cast<std::size_t>(size)));
  text.SetColor(skin.colors.at(static_cast<std::size_t>(color)));
  return text;
}

engine::Node& Child(engine::Node& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                    engine::Vec2 size) {
  engine::Node& node = parent.CreateChild(name);
  // The anchor is passed twice, as the point on the parent and as the child's own pivot: {0.5,
  // 0.5} with no offset centres the child, {1, 0} tucks it inside the corner.
  node.PlaceAt(anchor, anchor, offset, size);
  return node;
}

engine::Node& TopStrip(engine::Node& parent, const std::string& name, float top, float height, float margin) {
  engine::Node& node = parent.CreateChild(name);
  node.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
  node.SetPivot({0.5F, 0.0F});
  // With the anchors stretched across the parent, the width is a difference from the parent's: a
  // margin of 40 in a parent 1080 wide gives -80, so 1000. The vertical anchors coincide, so the
  // height is taken as it is.
  node.SetSizeDelta({-2 * margin, height});
  node.SetAnchoredPosition({0.0F, top});
  return node;
}

engine::Button& IconButton(engine::Node& node, const UIData& skin, SpriteSheet icon, ColorSheet iconColor,
                           ColorSheet face, float iconSize) {
  // A screen reader says what the icon means.
  if (const char* key = SpokenKeyOf(icon)) engine::Describe(node).labelKey = key;
  // Half the shorter side makes a square node a full circle. The size is read now, so the node
  // must be placed before this call, and a later resize leaves the radius as it was.
  const float radius = std::min(node.SizeDelta().x, node.SizeDelta().y) / 2;
  engine::Image& disc = Picture(node, skin, SpriteSheet::Default, face, radius);
  engine::Node& glyph = Child(node, "Icon", {0.5F, 0.5F}, {}, {iconSize, iconSize});
  engine::Image& picture = Picture(glyph, skin, icon, iconColor);
  picture.preserveAspect = true;
  // The icon lets touches pass to the disc, which covers the whole node, so the button is not
  // limited to the glyph's area.
  picture.raycastTarget = false;
  auto& button = node.AddComponent<engine::Button>();
  // Tinting a transparent disc would show nothing, so the icon gives the pressed feedback then.
  button.targetGraphic = face == ColorSheet::Transparent ? static_cast<engine::Graphic*>(&picture) : &disc;
  return button;
}

engine::Button& PillButton(engine::Node& node, const UIData& skin, SpriteSheet icon, const std::string& key,
                           ColorSheet face, ColorSheet ink, float height) {
  // Everything scales with height: 100 gives a corner radius of 50, side paddings of 40 and 50, a
  // gap of 18 and an icon of 55.
  engine::Image& pill = Picture(node, skin, SpriteSheet::Default, face, height / 2);
  auto& row = node.AddComponent<engine::HorizontalLayoutGroup>();
  row.padding = {height * 0.4F, height * 0.5F, 0.0F, 0.0F};
  row.spacing = height * 0.18F;
  row.childAlignment = engine::TextAnchor::MiddleCenter;
  auto& fitter = node.AddComponent<engine::ContentSizeFitter>();
  // Only the width follows the content, so the caller must give the node the same height as it
  // passes here, or the ends are not half circles.
  fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

  engine::Node& glyph = node.CreateChild("Icon");
  auto& glyphSize = glyph.AddComponent<engine::LayoutElement>();
  glyphSize.preferredWidth = glyphSize.preferredHeight = height * 0.55F;
  engine::Image& picture = Picture(glyph, skin, icon, ink);
  picture.preserveAspect = true;
  picture.raycastTarget = false;

  engine::Node& caption = node.CreateChild("Label");
  KeyLabel(caption, skin, key, FontSheet::RobotoMedium, FontSizes::Text40, ink);

  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &pill;
  return button;
}

void SetShown(engine::CanvasGroup& group, bool shown) {
  group.alpha = shown ? 1.0F : 0.0F;
  group.interactable = shown;
  group.blocksRaycasts = shown;
}

engine::Node& UnseenPlace(engine::Node& root, const std::string& name) {
  engine::Node& place = root.CreateChild(name);
  place.Stretch();
  // Hidden by its canvas group and not deactivated, so that the chips inside can still be laid out
  // and measured.
  SetShown(place.AddComponent<engine::CanvasGroup>(), false);
  return place;
}

// Adds its own CanvasGroup, which both clips drive, so the node should not bring one.
engine::Animation& FadingPanel(engine::Node& node) {
  SetShown(node.AddComponent<engine::CanvasGroup>(), false);
  auto& clips = node.AddComponent<engine::Animation>();
  engine::AnimationClip show{"Show", kFadeSeconds, {}, {}};
  // A single key at zero sets its value as the clip starts, so the panel is usable before it is
  // fully opaque.
  show.Track(ClipProperty::GroupBlocksRaycasts, {{0.0F, 1.0F}})
      .Track(ClipProperty::GroupInteractable, {{0.0F, 1.0F}})
      .Track(ClipProperty::GroupAlpha, {{0.0F, 0.0F}, {kFadeSeconds, 1.0F}});
  engine::AnimationClip hide{"Hide", kFadeSeconds, {}, {}};
  // Touches stay blocked while the panel fades, so a tap on a fading button does not reach what
  // lies behind it.
  hide.Track(ClipProperty::GroupAlpha, {{0.0F, 1.0F}, {kFadeSeconds, 0.0F}})
      .Track(ClipProperty::GroupInteractable, {{0.0F, 0.0F}})
      .Track(ClipProperty::GroupBlocksRaycasts, SwitchAtEnd(1.0F, 0.0F));
  clips.AddClip(std::move(show));
  clips.AddClip(std::move(hide));
  return clips;
}

}  // namespace screens::look
