#include "navigation/shell_look.h"

#include <utility>

#include "navigation/auto_menu_animation.h"
#include "navigation/menu.h"
#include "skin/ui_data_link.h"

namespace navigation::look {

engine::Image& Fill(engine::Node& node, engine::Color color, float cornerRadius) {
  auto& image = node.AddComponent<engine::Image>();
  image.SetColor(color);
  image.cornerRadius = cornerRadius;
  return image;
}

engine::Text& Label(engine::Node& node, const std::string& text, const std::string& font, int size,
                    engine::Color color) {
  auto& label = node.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFont(font);
  label.SetFontSize(size);
  label.SetColor(color);
  label.alignment = engine::TextAnchor::MiddleCenter;
  // The size follows the reader's text size.
  node.AddComponent<skin::UIScaledText>(size);
  return label;
}

engine::Node& CentredChild(engine::Node& parent, const std::string& name, float y, engine::Vec2 size) {
  engine::Node& node = parent.CreateChild(name);
  node.PlaceAt({0.5F, 0.0F}, {0.5F, 0.0F}, {0.0F, y}, size);
  return node;
}

LabelledButton RoundedButton(engine::Node& node, engine::Color face, float cornerRadius, const std::string& text,
                             const std::string& font, int size, engine::Color textColor) {
  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &Fill(node, face, cornerRadius);
  // The caption gets a child node, and with it a rectangle of its own that can be inset from the
  // face.
  engine::Node& caption = node.CreateChild("Label");
  caption.Stretch(20.0F, 0.0F, 20.0F, 0.0F);
  return {button, Label(caption, text, font, size, textColor)};
}

AutoMenuAnimation& AddFadeAnimation(engine::Node& root, Menu& menu) {
  using engine::ClipProperty;
  // Both clips drive this group, which applies alpha and interactability to the whole subtree at
  // once.
  root.AddComponent<engine::CanvasGroup>();
  auto& player = root.AddComponent<engine::Animation>();
  engine::AnimationClip show{"Show", kFadeSeconds, {}, {}};
  // Interactability must be switched back on here, since Hide leaves it at 0 and a kept screen is
  // shown again. It is set at time 0, so taps work during the fade in.
  show.Track(ClipProperty::GroupInteractable, {{0.0F, 1.0F}})
      .Track(ClipProperty::GroupAlpha, {{0.0F, 0.0F}, {kFadeSeconds, 1.0F}});
  engine::AnimationClip hide{"Hide", kFadeSeconds, {}, {}};
  hide.Track(ClipProperty::GroupInteractable, {{0.0F, 0.0F}})
      .Track(ClipProperty::GroupAlpha, {{0.0F, 1.0F}, {kFadeSeconds, 0.0F}});
  player.AddClip(std::move(show));
  player.AddClip(std::move(hide));
  // Has to match the length of Hide: a shorter wait would cut the fade off, a longer one would
  // keep an invisible screen around.
  menu.closeAnimationLength = kFadeSeconds;
  auto& animation = root.AddComponent<AutoMenuAnimation>();
  animation.anim = &player;
  return animation;
}

}  // namespace navigation::look
