/*
 * Builds the bubble's node tree in code, with the small form and the card as two children of the
 * root that carries the UIBubblePopupPrefab component. Once the parts exist, their addresses go
 * into that component, and they stay valid as long as the tree does. Root and card are switched
 * off separately, so activating the root alone brings up just the small form.
 */
#include "map/ui_bubble_popup_template.h"

#include "engine/node.h"
#include "engine/widgets.h"
#include "map/ui_bubble_popup_prefab.h"

namespace map {
namespace {

constexpr engine::Color kCardColor = engine::Color::White();
constexpr engine::Color kAccentColor = engine::Color::Hex(0x1565C0);
constexpr engine::Color kTextColor = engine::Color::Hex(0x212121);
constexpr float kSmallSize = 28.0F;
constexpr float kDotSize = 10.0F;
constexpr engine::Vec2 kCardSize{180.0F, 64.0F};
constexpr float kHeaderHeight = 16.0F;
constexpr float kPictureSize = 40.0F;

// The width runs from the label's left edge to 6 short of the card's right edge: at x 50 that is
// 180 - 50 - 6 = 124.
engine::Text& Label(engine::Node& parent, const char* name, engine::Vec2 position, int size, engine::FontStyle style) {
  engine::Node& node = parent.CreateChild(name);
  node.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, position, {kCardSize.x - position.x - 6.0F, 18.0F});
  auto& text = node.AddComponent<engine::Text>();
  text.SetFontSize(size);
  text.SetStyle(style);
  text.SetWrap(false);
  text.SetColor(kTextColor);
  return text;
}

}  // namespace

std::unique_ptr<engine::Node> BuildUIBubblePopup(engine::Runtime& runtime) {
  auto root = engine::Node::Create(runtime, "UIBubblePopup");
  root->PlaceAt({0.0F, 0.0F}, {0.5F, 1.0F}, {}, {kSmallSize, kSmallSize});
  auto& bubble = root->AddComponent<UIBubblePopupPrefab>();

  engine::Node& small = root->CreateChild("SmallPopUp");
  small.Stretch();
  auto& round = small.AddComponent<engine::Image>();
  round.SetColor(kCardColor);
  round.cornerRadius = kSmallSize / 2;
  engine::Node& dot = small.CreateChild("BolaMeio");
  dot.PlaceAt({0.5F, 0.5F}, {0.5F, 0.5F}, {}, {kDotSize, kDotSize});
  auto& dotImage = dot.AddComponent<engine::Image>();
  dotImage.SetColor(kAccentColor);
  dotImage.cornerRadius = kDotSize / 2;

  // The card stands on top of the small form.
  engine::Node& big = root->CreateChild("BigPopUp");
  // Hangs the card's bottom centre 4 above the small form's top centre. With the bubble placed at
  // y 100, the small form covers 72 to 100 and the card 4 to 68.
  big.PlaceAt({0.5F, 0.0F}, {0.5F, 1.0F}, {0.0F, -4.0F}, {kCardSize.x, kCardSize.y});
  auto& card = big.AddComponent<engine::Image>();
  card.SetColor(kCardColor);
  card.cornerRadius = 6.0F;
  engine::Node& header = big.CreateChild("BigPopUpCabecalho");
  header.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {}, {kCardSize.x, kHeaderHeight});
  auto& headerImage = header.AddComponent<engine::Image>();
  headerImage.SetColor(kAccentColor);
  engine::Node& picture = big.CreateChild("BigPopUpImage");
  // The picture starts at 16 + 4 = 20 and ends at 60, which leaves 4 free below it in the 64 high
  // card.
  picture.PlaceAt({0.0F, 0.0F}, {0.0F, 0.0F}, {4.0F, kHeaderHeight + 4.0F}, {kPictureSize, kPictureSize});
  auto& pictureImage = picture.AddComponent<engine::Image>();
  pictureImage.preserveAspect = true;
  const float textLeft = kPictureSize + 10.0F;
  auto& number = Label(big, "BigPopUpNum", {textLeft, kHeaderHeight + 3.0F}, 12, engine::FontStyle::Bold);
  // The number takes y 19 to 37 and the name 39 to 57, so changing the label height of 18 affects
  // the gap between them.
  auto& name = Label(big, "BigPopUpNome", {textLeft, kHeaderHeight + 23.0F}, 12, engine::FontStyle::Normal);
  big.SetActive(false);

  bubble.SmallPopUp = &small;
  bubble.BolaMeio = &dotImage;
  bubble.BigPopUp = &big;
  bubble.BigPopUpCabecalho = &headerImage;
  bubble.BigPopUpImage = &pictureImage;
  bubble.BigPopUpNum = &number;
  bubble.BigPopUpNome = &name;
  root->SetActive(false);
  return root;
}

}  // namespace map
