/*
 * Builds translation keys from enumerator names and answers the yes-or-no questions asked of dock
 * and company records. The checks are linear searches over a record's own arrays and change
 * nothing.
 */
#include "catalogue/api.h"

#include <algorithm>
#include <cctype>

namespace catalogue::API {
namespace {

std::string KeyOf(std::string_view prefix, std::string_view name) {
  std::string key(prefix);
  // No separator goes between words: GlassBottomBoatTour ends as GLASSBOTTOMBOATTOUR. The cast to
  // unsigned char is needed because toupper is undefined for negative char values.
  for (const char c : name) key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return key;
}

}  // namespace

std::string TranslationKey(DockServices service) { return KeyOf("DOCK_SERVICES_", Name(service)); }

std::string TranslationKey(TourismActivities activity) { return KeyOf("TOURISM_ACTIVITIES_", Name(activity)); }

std::string TranslationKey(DockStatus status) { return KeyOf("DOCK_STATUS_", Name(status)); }

std::string TranslationKey(NoteTopic topic) { return KeyOf("DOCK_NOTE_", Name(topic)); }

bool TourismCompanies::Check_Activity(TourismActivities activity) const {
  return std::find(activities.begin(), activities.end(), activity) != activities.end();
}

bool TourismCompanies::Check_Activities(std::span<const TourismActivities> list) const {
  return std::all_of(list.begin(), list.end(), [this](TourismActivities a) { return Check_Activity(a); });
}

bool Docks::Check_Services(DockServices service) const {
  return std::find(dockServices.begin(), dockServices.end(), service) != dockServices.end();
}

bool Docks::OutOfUse() const {
  // A dock without a known status counts as in use, as do Open and Works.
  return status && (status->value == DockStatus::Closed || status->value == DockStatus::Ruined);
}

// One company offering the activity is enough; a dock without companies gives false.
bool Docks::Check_Activities(TourismActivities activity) const {
  return std::any_of(tourismCompanies.begin(), tourismCompanies.end(),
                     [activity](const TourismCompanies& company) { return company.Check_Activity(activity); });
}

}  // namespace catalogue::API
