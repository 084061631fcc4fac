// FitImageInScreen: fits a photo's height to the width the layout gives it, from the authored
// height (which is the photo's pixel height at its authored width). The fit is a routine because
// the width is known only once the layout has run. A rectangle laid out by a group keeps its height
// in its LayoutElement, which is set along with the rectangle.
#pragma once

#include "engine/component.h"
#include "engine/links.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/widgets.h"

namespace screens {

class FitImageInScreen : public engine::Behaviour {
 public:
  // --- Authored values ------------------------------------------------------------------------------
  engine::Node* rectTransform = nullptr;
  engine::Image* image = nullptr;
  // Both, checked when the photo is built.
  void RequireLinks(engine::LinkCheck& check) const;

  // --- State ----------------------------------------------------------------------------------------
  // 0 until the first fit.
  float aspectRatio = 0.0F;
  // The authored height, remembered at the first fit.
  float sizeDeltaY = 0.0F;

  engine::Routine ResizeImage();

 private:
  void SetHeight(float height);
  bool remembered_ = false;
};

}  // namespace screens
