// TourismCompanyPrefab: one tourism company of the dock's list: photo (full screen on a tap),
// name, working hours and the company's activities as chips; the contacts toggle swaps the
// activity area for the e-mail, phone, web site and address, each starting its external action.
// A chip on the row makes its activity the only filter and runs the list's search. The row tells
// the list when all its chips are placed; its chip area always has at least three chip rows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalogue/api.h"
#include "engine/component.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/widgets.h"
#include "screens/common/app_image_colors.h"
#include "screens/common/prefab.h"
#include "screens/common/working_hours.h"
#include "screens/header/filter_horizontal_layout_group_prefab.h"
#include "screens/header/filter_layout.h"
#include "screens/header/filter_services_activities_prefab.h"
#include "screens/header/header.h"

namespace catalogue {
class Docks;
class FilterDocks;
}  // namespace catalogue

namespace engine {
struct Config;
class ImageLibrary;
}  // namespace engine

namespace screens {

class TourismCompanyPrefab : public engine::Behaviour {
 public:
  // Chip rows every company shows at least.
  static constexpr int kMinActivityRows = 3;
  // When the row settles on its activities after a draw.
  static constexpr double kCheckContactDelay = 0.1;

  // --- Authored values ------------------------------------------------------------------------------
  catalogue::Docks* docks = nullptr;
  catalogue::FilterDocks* filterDocks = nullptr;
  const AppImageColors* appImageColors = nullptr;
  // The pictures of the catalogue, by asset name.
  engine::ImageLibrary* assets = nullptr;
  // The version of the e-mail subject and the hosts of the directions.
  const engine::Config* config = nullptr;
  engine::Text* tourismCompanyName = nullptr;
  engine::Image* tourismCompanyImage = nullptr;
  engine::Text* tourismCompanyEmail = nullptr;
  engine::Text* tourismCompanyPhone = nullptr;
  engine::Text* tourismCompanySite = nullptr;
  engine::Text* tourismCompanyAddress = nullptr;
  engine::Node* contact = nullptr;
  engine::Node* contactTransform = nullptr;
  engine::Node* tourismName = nullptr;
  engine::CanvasGroup* contactCanvasGroup = nullptr;
  engine::CanvasGroup* activityAreaCanvasGroup = nullptr;
  engine::Image* contactOption = nullptr;
  engine::Node* parentActivityArea = nullptr;
  Prefab<FilterServicesActivitiesPrefab> tourismActivityPrefab;
  // Where new chips wait for their width.
  engine::Node* activityPlace = nullptr;
  catalogue::API::FilterLayout activity;
  Prefab<FilterHorizontalLayoutGroupPrefab> filterHorizontalLayoutGroupPrefab;
  WorkingHours* workingHours = nullptr;
  // All of the above, checked when the row is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  Header* header = nullptr;
  std::function<void(std::shared_ptr<engine::Sprite>)> ZoomImage;
  std::function<void()> AddToCounter;
  int counterActivities = 0;
  catalogue::API::Docks dock;
  catalogue::API::TourismCompanies tourismCompany;

  void Initialize(int id, Header& _header, std::function<void(std::shared_ptr<engine::Sprite>)> zoomImage,
                  const std::function<void(TourismCompanyPrefab&)>& registration, std::function<void()> addToCounter);
  void Draw_TourismCompany();
  // Waits for the chip area's width, then builds the chips.
  engine::Routine Populate_Activities();
  // A chip was placed; the last one completes the row.
  void Aux_AddToCounter();
  // A chip was pressed.
  void Select_Filter();
  void Press_Contact();
  void Check_Contact();
  void Desactive_Contact();
  void Active_Contact();
  void Set_CanvasGroup(engine::CanvasGroup& canvasGroup, bool active);
  // Shown when the name contains the text (culture lower-casing) and the company offers every
  // selected activity.
  void Check_Filters(const std::string& name);
  [[nodiscard]] bool Check_ContainActivity() const;
  void Active_TourismCompany();
  void Desactive_TourismCompany();
  void Press_Phone();
  void Press_Website();
  void Press_Email();
  void Press_Address();
  void Press_Image();
  void Destroy_TourismCompany();

 private:
  // The chip area now has its rows: at least the minimum, then the list is told.
  void Complete();
};

}  // namespace screens
