/*
 * Creates the nodes that SourcedFacts later fills: the banner, the card and, through a prefab, one
 * row per fact. The banner comes first, because the card's behaviour takes the banner node and its
 * text and controls both. Rows are not made here; the prefab's function runs each time Draw
 * instantiates one.
 */
#include "screens/dock_detail/sourced_facts_template.h"

#include "engine/layout.h"
#include "engine/runtime.h"
#include "engine/widgets.h"
#include "screens/common/detail_look.h"
#include "screens/common/screen_look.h"

namespace screens {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;

engine::Node& AddStatusBanner(engine::Node& column, const skin::UIData& skin, engine::Text*& text) {
  engine::Node& banner = look::Card(column, skin, "StatusBanner", ColorSheet::Red);
  engine::Node& words = banner.CreateChild("StatusText");
  text = &look::Label(words, skin, FontSheet::RobotoBold, FontSizes::Text40, ColorSheet::White,
                      engine::TextAnchor::MiddleLeft, true);
  // Hidden from the start, so an empty red card does not show before the first Draw.
  banner.SetActive(false);
  return banner;
}

SourcedFacts& AddSourcedFactsCard(engine::Node& column, const skin::UIData& skin, engine::Node& banner,
                                  engine::Text& bannerText) {
  engine::Node& card = look::Card(column, skin, "SourcedFactsCard");
  look::SectionTitle(card, skin, "DOCK_FACTS_TITLE");
  engine::Node& rows = look::Stack(card, "SourcedFacts", 28.0F);
  // The behaviour sits on the very card that Draw switches on and off, so Draw has to be called
  // from outside: it must also run while the card is inactive.
  auto& facts = card.AddComponent<SourcedFacts>();
  facts.banner = &banner;
  facts.bannerText = &bannerText;
  facts.card = &card;
  facts.rows = &rows;
  facts.rowPrefab = SourcedFactRowTemplate(skin);
  return facts;
}

Prefab<SourcedFactRow> SourcedFactRowTemplate(const skin::UIData& skin) {
  // The skin is captured by reference and used at every instantiation, so it must live as long as
  // the prefab.
  return Prefab<SourcedFactRow>([&skin](engine::Runtime& runtime) {
    auto root = engine::Node::Create(runtime, "SourcedFact");
    auto& stack = root->AddComponent<engine::VerticalLayoutGroup>();
    stack.spacing = 6.0F;
    stack.childForceExpandWidth = true;
    auto& row = root->AddComponent<SourcedFactRow>();
    row.caption =
        &look::Label(root->CreateChild("Topic"), skin, FontSheet::RobotoBold, FontSizes::Text34, ColorSheet::RightBlue);
    row.text = &look::Label(root->CreateChild("Fact"), skin, FontSheet::RobotoLight, FontSizes::Text34,
                            ColorSheet::Blue, engine::TextAnchor::UpperLeft, true);
    engine::Node& source = root->CreateChild("Source");
    // Gives the source line a surface behind its words for the button to be tapped on.
    look::Picture(source, skin, skin::SpriteSheet::Default, ColorSheet::Transparent);
    row.source = &look::Label(source, skin, FontSheet::RobotoMedium, FontSizes::Text30, ColorSheet::Gray,
                              engine::TextAnchor::MiddleLeft, true);
    row.sourceButton = &source.AddComponent<engine::Button>();
    // The button is in a child of the row's node, so it goes away with the row it refers to.
    row.sourceButton->onClick.AddListener([&row] { row.Press_Source(); });
    return root;
  });
}

}  // namespace screens
