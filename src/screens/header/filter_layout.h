// One chip area (a header tab, the services of a dock, the activities of a tourism company): the
// rectangle its rows are created in, its rows in creation order and its placed chips in placement
// order. The value is copied into every chip of the area; all copies share the same lists, so a row
// or chip added through one copy is seen through all.
//
// Chips are placed first fit: a chip goes into the first row that still has room for it, otherwise
// into a new row, so a narrow chip can fill a gap in an earlier row.
#pragma once

#include <memory>
#include <vector>

#include "engine/layout.h"
#include "engine/node.h"
#include "screens/common/prefab.h"

namespace screens {
class FilterHorizontalLayoutGroupPrefab;
class FilterServicesActivitiesPrefab;
}  // namespace screens

namespace catalogue::API {

class FilterLayout {
 public:
  using Row = screens::FilterHorizontalLayoutGroupPrefab;
  using Chip = screens::FilterServicesActivitiesPrefab;

  FilterLayout();

  // --- Authored values ----------------------------------------------------------------------------
  // Stacks the rows of the area (carried; the operations do not use it).
  engine::VerticalLayoutGroup* filterVerticalLayoutGroup = nullptr;
  // Its width is the limit of every new row, and new rows are created inside it. The area's owner
  // requires it among its links.
  engine::Node* filterArea = nullptr;

  // --- The shared lists ---------------------------------------------------------------------------
  [[nodiscard]] const std::vector<Row*>& filterHorizontalLayoutList() const { return lists_->rows; }
  // Only placed chips are listed, so only they are painted by FilterDocks::Draw_FilterSelected.
  [[nodiscard]] const std::vector<Chip*>& filterServicesActivitiesList() const { return lists_->chips; }

  // --- Operations ---------------------------------------------------------------------------------
  // The area's current width.
  [[nodiscard]] float Get_Size() const;
  void AddToHorizontal(Row& row);
  void AddToActivitiesList(Chip& chip);
  // Lists the chip and moves it into the first row with room for its size, or into a new row.
  void Add_ToServicesList(const screens::Prefab<Row>& rowTemplate, Chip& chip);
  // Adds empty rows until the area has at least count rows.
  void Set_PrefabMinimumSize(const screens::Prefab<Row>& rowTemplate, int count);
  // Destroys every chip (last to first), then every row (last to first), and empties both lists.
  // Chips of the area still waiting for their width go too, so none is placed into the next rows.
  void Clear_List();

  // A chip of this area that is measuring its width and not yet placed.
  void AddToWaitingList(Chip& chip);

 private:
  struct Lists {
    std::vector<Row*> rows;
    std::vector<Chip*> chips;
    std::vector<Chip*> waiting;
  };

  Row& NewRow(const screens::Prefab<Row>& rowTemplate);

  std::shared_ptr<Lists> lists_;
};

}  // namespace catalogue::API
