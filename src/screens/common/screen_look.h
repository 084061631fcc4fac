// The look the content screens share, built from the skin sheet: pictures and fills painted by
// UIImageD, labels styled by UIText (and filled from the translation table by TranslateText),
// round icon buttons, pill buttons with an icon and a label, and the fade clips of panels.
// Sizes are in the 1080-wide reference units.
#pragma once

#include <string>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "skin/ui_data.h"

namespace screens::look {

// How long panels, tabs and the filter backdrop take to fade in or out.
inline constexpr float kFadeSeconds = 0.2F;

// A picture (Default: a plain fill) in a sheet colour, applied when the element is created.
engine::Image& Picture(engine::Node& node, const skin::UIData& skin, skin::SpriteSheet sprite, skin::ColorSheet color,
                       float cornerRadius = 0.0F);

// A label in a sheet font, size and colour; one line unless it wraps.
engine::Text& Label(engine::Node& node, const skin::UIData& skin, skin::FontSheet font, skin::FontSizes size,
                    skin::ColorSheet color, engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft,
                    bool wrap = false);
// The same label showing the translation of a key.
engine::Text& KeyLabel(engine::Node& node, const skin::UIData& skin, const std::string& key, skin::FontSheet font,
                       skin::FontSizes size, skin::ColorSheet color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);

// A full or an empty star, the glyph a favourite carries. Roboto has no stars: these are drawn in
// DejaVu Sans, installed beside it, and keep their own font when the skin is applied again.
inline constexpr const char* kFullStar = "\u2605";
inline constexpr const char* kEmptyStar = "\u2606";
engine::Text& StarLabel(engine::Node& node, const skin::UIData& skin, skin::FontSizes size, skin::ColorSheet color);

// A child of the given size with its pivot at an anchor of the parent, offset from there.
engine::Node& Child(engine::Node& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                    engine::Vec2 size);

// A child across the parent's width (less a margin on each side), top units below its top edge.
engine::Node& TopStrip(engine::Node& parent, const std::string& name, float top, float height, float margin = 0.0F);

// A round button face (face Transparent: no disc) with a centred icon of iconSize; the face (or
// the icon) tints while pressed.
engine::Button& IconButton(engine::Node& node, const skin::UIData& skin, skin::SpriteSheet icon,
                           skin::ColorSheet iconColor, skin::ColorSheet face, float iconSize);

// A pill sized around its icon and label (a translation key), laid out left to right.
engine::Button& PillButton(engine::Node& node, const skin::UIData& skin, skin::SpriteSheet icon, const std::string& key,
                           skin::ColorSheet face, skin::ColorSheet ink, float height);

// Shown: opaque, interactive and taking touches; hidden: invisible, dead and letting touches through.
void SetShown(engine::CanvasGroup& group, bool shown);

// A full-screen holder that lays chips out unseen and untouchable until they know their width.
engine::Node& UnseenPlace(engine::Node& root, const std::string& name);

// A canvas group with the clips "Show" (fade in; touches taken from the first frame) and "Hide"
// (fade out; its buttons dead at once, touches let through at its end), starting hidden.
engine::Animation& FadingPanel(engine::Node& node);

}  // namespace screens::look
