/*
 * Scales a rectangle's height by its laid-out width over its texture's width, waiting for the
 * layout and restoring the first height before later fits.
 */
#include "screens/dock_detail/fit_image_in_screen.h"

#include "engine/layout.h"

namespace screens {

void FitImageInScreen::RequireLinks(engine::LinkCheck& check) const {
  check.Require("rectTransform", rectTransform).Require("image", image);
}

void FitImageInScreen::SetHeight(float height) {
  rectTransform->SetSizeDelta({rectTransform->SizeDelta().x, height});
  if (auto* element = rectTransform->GetComponent<engine::LayoutElement>()) element->preferredHeight = height;
}

engine::Routine FitImageInScreen::ResizeImage() {
  // Without the restore, a second fit would scale a height that is already scaled.
  if (!remembered_) {
    sizeDeltaY = rectTransform->Height();
    remembered_ = true;
  } else {
    SetHeight(sizeDeltaY);
  }
  co_await engine::Until{[this] { return rectTransform->Width() != 0.0F; }};
  const auto& sprite = image->GetSprite();
  // A photo that is missing keeps its authored height.
  if (sprite == nullptr || sprite->texture == nullptr || sprite->texture->Width() == 0) co_return;
  // Width 1080 over texture width 1440 gives 0.75, so a height of 960 becomes 720.
  aspectRatio = rectTransform->Width() / static_cast<float>(sprite->texture->Width());
  SetHeight(rectTransform->Height() * aspectRatio);
}

}  // namespace screens
