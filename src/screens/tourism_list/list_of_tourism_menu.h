// ListOfTourismMenu: the tourism companies of the dock the user opened, one row per company in
// catalogue order. The header (activity filters only) narrows the rows by name and by the
// selected activities; a chip on a row makes its activity the only filter. Opening and leaving
// the screen both clear the search word and every filter, so the map and the dock list show every
// dock again. The overlay stays over the list until every row has placed its chips and the list
// has settled (seven steps, 0.1 s to 0.7 s after that).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/links.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "navigation/fix_background.h"
#include "navigation/menu.h"
#include "navigation/screen_interfaces.h"
#include "screens/common/prefab.h"
#include "screens/header/header.h"
#include "screens/tourism_list/tourism_company_prefab.h"
#include "services/velk_pitch_zoom.h"

namespace catalogue {
class Docks;
class FilterDocks;
}  // namespace catalogue

namespace screens {

class ListOfTourismMenu : public navigation::Menu, public navigation::ISearch_Dock {
 public:
  // The settle steps run this far apart after every row is complete.
  static constexpr double kSettleStepSeconds = 0.1;

  // --- Authored values ------------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  catalogue::FilterDocks* filterDocks = nullptr;
  engine::Node* listTourismParent = nullptr;
  // The list's area: rebuilt, hidden and shown by the settle steps.
  engine::Node* prefabList = nullptr;
  engine::CanvasGroup* canvasListOfTourism = nullptr;
  Prefab<TourismCompanyPrefab> tourismCompanyPrefab;
  Header* header = nullptr;
  services::VelkPitchZoom* velkPitchZoom = nullptr;
  navigation::FixBackground* fixBackground = nullptr;
  // The dock's name, under the screen's title.
  engine::Text* dockTitle = nullptr;
  // All of the above but canvasListOfTourism and dockTitle, checked when the screen is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  std::vector<TourismCompanyPrefab*> list_TourismCompanyPrefab;
  // Rows whose chips are all placed.
  int counterTourismPrefabIn = 0;

  // The header's completion step: clears the search and the filters, then builds the rows.
  void Initialize();
  engine::Routine WaitForSize();
  [[nodiscard]] bool Check_AllDone() const;
  void AddToCounter();
  void AddToList(TourismCompanyPrefab& row);
  void Populate_PrefabList();
  void Clear_List();
  void Fix_TourismActive();
  void Fix_TourismDesactive();
  void Fix_TourismEnd();
  void Event_Search(const std::string& dockSearch) override;
  void Search_TourismCompany(const std::string& name);
  void Show_ZoomImage(std::shared_ptr<engine::Sprite> image);
  void Hide_ZoomImage();
  void OnBackPressed() override;
  void GoToBack();

 protected:
  void OnShow() override;

 private:
  // Lays the header's two chip tabs out again, as every settle step does first.
  void RebuildHeaderAreas();
  void RebuildList();
};

}  // namespace screens
