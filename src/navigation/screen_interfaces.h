// The callbacks through which the header, the rows and the map pointers reach the screen they sit
// on.
#pragma once

#include <string>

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

}  // namespace navigation
