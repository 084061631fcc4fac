// The look shared by the navigation shell's templates (toast, popups, drawer, overlay, loading and
// splash screens): the skin's colours and fonts (skin/app_palette.h, the one source of both), the
// few widget shapes they are built from, and the fade clips their screens play through
// AutoMenuAnimation.
#pragma once

#include <string>

#include "engine/animation.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "skin/app_palette.h"

namespace navigation {

class Menu;
class AutoMenuAnimation;

namespace look {

// The skin's colours and fonts under the names the shell's templates use.
inline constexpr engine::Color kNavy = skin::SkinPaletteColor(skin::ColorSheet::Blue);
inline constexpr engine::Color kBuoy = skin::SkinPaletteColor(skin::ColorSheet::Yellow);
inline constexpr engine::Color kWhite = skin::SkinPaletteColor(skin::ColorSheet::White);
inline constexpr engine::Color kDeepSea = skin::kSkinDeepSea;
inline constexpr engine::Color kSea = skin::kSkinSea;
inline constexpr engine::Color kMist = skin::kSkinMist;
inline constexpr engine::Color kFaint = skin::kSkinFaint;
// Laid over the screen under a popup.
inline constexpr engine::Color kShade = skin::kSkinShade;

inline constexpr const char* kRegular = skin::kSkinRegularFont;
inline constexpr const char* kBold = skin::SkinPaletteFont(skin::FontSheet::RobotoBold);

// How long the shell's screens take to fade in and out.
inline constexpr float kFadeSeconds = 0.25F;

// A plain or rounded colour fill on the node.
engine::Image& Fill(engine::Node& node, engine::Color color, float cornerRadius = 0.0F);

// A centred, wrapping label on the node.
engine::Text& Label(engine::Node& node, const std::string& text, const std::string& font, int size,
                    engine::Color color);

// A child of the given size whose top edge sits y units below the parent's top, centred across.
engine::Node& CentredChild(engine::Node& parent, const std::string& name, float y, engine::Vec2 size);

struct LabelledButton {
  engine::Button& button;
  engine::Text& label;
};

// A rounded button face with a centred label child named "Label"; the face tints while pressed.
LabelledButton RoundedButton(engine::Node& node, engine::Color face, float cornerRadius, const std::string& text,
                              const std::string& font, int size, engine::Color textColor);

// Gives the screen's root a CanvasGroup, a clip player and an AutoMenuAnimation: "Show" fades the
// screen in, "Hide" fades it out with its buttons already dead, so a second tap during the fade
// does nothing. The screen's close waits for the fade.
AutoMenuAnimation& AddFadeAnimation(engine::Node& root, Menu& menu);

}  // namespace look
}  // namespace navigation
