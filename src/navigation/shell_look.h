// The look shared by the navigation shell's templates (toast, popups, drawer, overlay, loading and
// splash screens): the nautical palette, the fonts and the few widget shapes they are built from,
// and the fade clips their screens play through AutoMenuAnimation.
#pragma once

#include <string>

#include "engine/animation.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/widgets.h"

namespace navigation {

class Menu;
class AutoMenuAnimation;

namespace look {

inline constexpr engine::Color kNavy = engine::Color::Hex(0x0B3C5D);
inline constexpr engine::Color kDeepSea = engine::Color::Hex(0x082A42);
inline constexpr engine::Color kSea = engine::Color::Hex(0x1D6F8C);
inline constexpr engine::Color kMist = engine::Color::Hex(0xD6E6EE);
inline constexpr engine::Color kFaint = engine::Color::Hex(0xA9C7D6);
inline constexpr engine::Color kBuoy = engine::Color::Hex(0xF2B134);
inline constexpr engine::Color kWhite = engine::Color::White();
// Laid over the screen under a popup.
inline constexpr engine::Color kShade = engine::Color::Hex(0x04192A, 0.62F);

inline constexpr const char* kRegular = "Roboto-Regular";
inline constexpr const char* kBold = "Roboto-Bold";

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
