// The callbacks through which the header, the rows and the map pointers reach the screen they sit
// on, and three screen interfaces of the toolkit that no screen of the guide implements.
#pragma once

#include <functional>
#include <string>

namespace screens {
class FilterHorizontalLayoutGroupPrefab;
class FilterServicesActivitiesPrefab;
}  // namespace screens

namespace navigation {

class ISearch_Dock {
 public:
  virtual ~ISearch_Dock() = default;
  // The header's search text (may be empty) or its filter selection has changed.
  virtual void Event_Search(const std::string& dockSearch) = 0;
};

class ISelect_Dock {
 public:
  virtual ~ISelect_Dock() = default;
  // The user picked the dock with this catalogue id.
  virtual void Select_Dock(int id) = 0;
};

class IServices {
 public:
  virtual ~IServices() = default;
  virtual void Add_HorizontalLayout(screens::FilterHorizontalLayoutGroupPrefab& horizontalLayout) = 0;
  virtual void Add_ServicePrefab(screens::FilterServicesActivitiesPrefab& servicePrefab) = 0;
};

class IFix_Background {
 public:
  virtual ~IFix_Background() = default;
  virtual void Event_ChangeMenu(std::function<void()> GoToMenu) = 0;
};

class IAutoInitMenu {
 public:
  virtual ~IAutoInitMenu() = default;
  virtual void ShowMenu() = 0;
};

}  // namespace navigation
