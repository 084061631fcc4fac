// The look of the dock page's sourced facts: the red banner of a closed or ruined dock under the
// page's title, and the "From sailors and sources" card with its rows.
#pragma once

#include "engine/node.h"
#include "screens/common/prefab.h"
#include "screens/dock_detail/sourced_facts.h"
#include "skin/ui_data.h"

namespace screens {

// The banner, hidden until a draw shows it, as the column's last child; its text label goes to text.
engine::Node& AddStatusBanner(engine::Node& column, const skin::UIData& skin, engine::Text*& text);
// The card as the column's last child, with the behaviour that draws it and the banner.
SourcedFacts& AddSourcedFactsCard(engine::Node& column, const skin::UIData& skin, engine::Node& banner,
                                  engine::Text& bannerText);
Prefab<SourcedFactRow> SourcedFactRowTemplate(const skin::UIData& skin);

}  // namespace screens
