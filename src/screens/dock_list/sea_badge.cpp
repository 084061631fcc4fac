/*
 * Puts the sea forecast of a harbour on a dock row's photo and orders dock ids by the same
 * forecast. AddSeaBadge builds the badge and links it to the shared SeaState, which must outlive
 * it; Show then fills or hides it for one harbour. ShelteredFirst needs no badge and asks the
 * SeaState directly.
 */
#include "screens/dock_list/sea_badge.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/runtime.h"
#include "engine/text_metrics.h"
#include "screens/common/screen_look.h"
#include "screens/common/sea_text.h"
#include "screens/dock_detail/exposure_rose.h"
#include "sea/sea_state.h"

namespace screens {
namespace {

// The photo's width: the badge spans it.
constexpr float kBadgeWidth = 336.0F;
constexpr float kBadgePadding = 8.0F;

}  // namespace

void SeaBadge::Show(int harbour) {
  const std::optional<sea::HarbourNow> now = seaState->Now(harbour);
  GetNode().SetActive(now.has_value());
  if (!now) return;
  face->SetColor(VerdictColor(now->verdict));
  label->SetText(sea_text::Badge(*now));
  // A long verdict in a long language leaves no room for the sea: the verdict alone shows.
  if (engine::MeasureText(GetRuntime().Metrics(), *label, 0.0F).x > kBadgeWidth - 2 * kBadgePadding) {
    // The limit is 336 - 2 × 8 = 320, and a text of exactly 320 keeps the sea. Clearing the sea on
    // a copy lets the same Badge call word the verdict alone.
    sea::HarbourNow verdictOnly = *now;
    verdictOnly.sea.reset();
    label->SetText(sea_text::Badge(verdictOnly));
  }
}

SeaBadge& AddSeaBadge(engine::Node& photo, const skin::UIData& skin, sea::SeaState& seaState) {
  engine::Node& node = look::Child(photo, "SeaBadge", {0.5F, 1.0F}, {0.0F, 0.0F}, {kBadgeWidth, 52.0F});
  node.SetPivot({0.5F, 1.0F});
  auto& badge = node.AddComponent<SeaBadge>();
  badge.seaState = &seaState;
  // No sheet colour on the face: the verdict's colour is the code's.
  badge.face = &node.AddComponent<engine::Image>();
  badge.face->cornerRadius = 16.0F;
  badge.face->raycastTarget = false;
  engine::Node& text = node.CreateChild("SeaVerdict");
  text.Stretch(kBadgePadding, 0.0F, kBadgePadding, 0.0F);
  badge.label = &look::Label(text, skin, skin::FontSheet::RobotoMedium, skin::FontSizes::Text30,
                             skin::ColorSheet::White, engine::TextAnchor::MiddleCenter);
  // Hidden until Show finds a forecast.
  node.SetActive(false);
  return badge;
}

void ShelteredFirst(std::vector<int>& ids, sea::SeaState& seaState) {
  std::vector<std::pair<int, int>> ranked;
  ranked.reserve(ids.size());
  for (const int id : ids) {
    const std::optional<sea::HarbourNow> now = seaState.Now(id);
    // No forecast ranks one past Exposed, so Exposed must stay the highest verdict value. With 7
    // unknown, 3 exposed and 9 sheltered, {7, 3, 9} becomes {9, 3, 7}.
    ranked.emplace_back(now ? static_cast<int>(now->verdict) : static_cast<int>(sea::Verdict::Exposed) + 1, id);
  }
  // Equal ranks keep the order in which the ids came.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = ranked[i].second;
}

}  // namespace screens
