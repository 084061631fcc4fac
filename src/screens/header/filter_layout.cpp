/*
 * Keeps the shared lists of one chip area and decides which row a measured chip joins. A chip is
 * listed as waiting until its size is known, then as placed, and the rows are searched in creation
 * order.
 */
#include "screens/header/filter_layout.h"

#include <algorithm>

#include "screens/header/filter_horizontal_layout_group_prefab.h"
#include "screens/header/filter_services_activities_prefab.h"

namespace catalogue::API {

FilterLayout::FilterLayout() : lists_(std::make_shared<Lists>()) {}

float FilterLayout::Get_Size() const { return filterArea->Width(); }

void FilterLayout::AddToHorizontal(Row& row) { lists_->rows.push_back(&row); }

void FilterLayout::AddToActivitiesList(Chip& chip) { lists_->chips.push_back(&chip); }

void FilterLayout::AddToWaitingList(Chip& chip) { lists_->waiting.push_back(&chip); }

FilterLayout::Row& FilterLayout::NewRow(const screens::Prefab<Row>& rowTemplate) {
  Row& row = rowTemplate.Instantiate(*filterArea);
  row.Initialize(Get_Size(), [this](Row& created) { AddToHorizontal(created); });
  return row;
}

void FilterLayout::Add_ToServicesList(const screens::Prefab<Row>& rowTemplate, Chip& chip) {
  // Taken off the waiting list before it is listed as placed, so Clear_List destroys it once.
  std::erase(lists_->waiting, &chip);
  AddToActivitiesList(chip);
  for (Row* row : lists_->rows) {
    // With a limit of 1000 and a spacing of 20, a row at 960 takes a chip of 10 (990) but not one
    // of 20 (1000).
    if (row->Check_Size(chip.size)) {
      chip.Change_Parent(*row);
      return;
    }
  }
  // No row has room: a chip wider than the area gets a row of its own.
  NewRow(rowTemplate);
  // NewRow registered the row at the end of the list, so back() is that row; its room is not
  // checked.
  chip.Change_Parent(*lists_->rows.back());
}

void FilterLayout::Set_PrefabMinimumSize(const screens::Prefab<Row>& rowTemplate, int count) {
  while (static_cast<int>(lists_->rows.size()) < count) NewRow(rowTemplate);
}

void FilterLayout::Clear_List() {
  for (auto chip = lists_->chips.rbegin(); chip != lists_->chips.rend(); ++chip) (*chip)->Destroy_Service();
  for (Chip* chip : lists_->waiting) chip->Destroy_Service();
  for (auto row = lists_->rows.rbegin(); row != lists_->rows.rend(); ++row) (*row)->Destroy_VerticalLayout();
  // The pointers are dropped for every copy of the layout, as their nodes have just been
  // destroyed.
  lists_->chips.clear();
  lists_->waiting.clear();
  lists_->rows.clear();
}

}  // namespace catalogue::API
