// A popup that blocks the screen while something loads. The back key cannot remove it; whoever
// opened it closes it.
#pragma once

#include "navigation/menu.h"

namespace navigation {

class LoadingPopUp : public Menu {
 public:
  void OnBackPressed() override {}
};

}  // namespace navigation
