// The dock page's "Sea and wind" block (node SeaState): the verdict now (SeaStateVerdict), the
// swell, the wind, the tide's next high and low water, the forecast's age, the exposure rose
// (ExposureRose) with its open sectors, the strip of the next 48 hours' waves and the provider's
// credit. Without a forecast to show only the rose and its sectors remain (the exposure is always
// known), with "No recent forecast" while the sailor wants one. It draws again when a forecast
// arrives while the page is open.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/links.h"
#include "engine/widgets.h"

namespace engine {
class ImageLibrary;
class Texture;
}  // namespace engine

namespace sea {
class SeaState;
}  // namespace sea

namespace screens {

class SeaStateBlock : public engine::Behaviour {
 public:
  static constexpr int kStripHours = 48;

  // --- Authored values ----------------------------------------------------------------------------
  sea::SeaState* seaState = nullptr;
  engine::Text* verdict = nullptr;
  engine::Image* verdictBand = nullptr;
  engine::Text* swell = nullptr;
  engine::Text* wind = nullptr;
  engine::Text* tide = nullptr;
  engine::Text* age = nullptr;
  engine::Text* noForecast = nullptr;
  engine::Text* sectors = nullptr;
  engine::Image* rose = nullptr;
  engine::Image* strip = nullptr;
  // What shows only with a forecast: the lines, the strip and the credit.
  engine::Node* forecastPart = nullptr;
  // Paints the pictures on its worker in a real-time window, so the screen opens within a frame;
  // without it they are painted where first drawn.
  engine::ImageLibrary* pictures = nullptr;
  void RequireLinks(engine::LinkCheck& check) const;

  // Shows the harbour of that id, and asks for a newer forecast when one is due.
  void Show(int harbour);
  // Draws the harbour shown again, with the sea state now.
  void Draw();

 private:
  // The painted picture, read on the library's worker where there is one.
  [[nodiscard]] std::shared_ptr<engine::Texture> Painting(std::shared_ptr<engine::Texture> texture) const;

  int harbour_ = -1;
};

}  // namespace screens
