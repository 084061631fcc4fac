/*
 * Draws one harbour's sea and wind block from the shared sea state. Show stores the harbour, asks
 * for a refresh and calls Draw, which can be called again alone when the data changes. Draw sets
 * the rose and sectors from the exposure first, then stops if there is no current forecast;
 * otherwise it fills the text lines and the wave strip.
 */
#include "screens/dock_detail/sea_state_block.h"

#include <string>

#include "engine/image/image_library.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "screens/common/sea_text.h"
#include "screens/dock_detail/exposure_rose.h"
#include "sea/sea_state.h"
#include "sea/tide.h"

namespace screens {
namespace {

// Pixels of the painted pictures: enough for the largest window's scale.
constexpr int kRosePixels = 480;
// Over 48 hours this gives 20 pixels an hour: the first bar fills columns 0 to 16 and the next
// starts at 20.
constexpr int kStripPixelsWide = 960;
// At the strip's smallest full scale of 3 metres, a 1.5 metre sea stands 80 pixels high.
constexpr int kStripPixelsHigh = 160;

// A line that has nothing to say takes no room.
void SetLine(engine::Text& line, const std::string& text) {
  line.SetText(text);
  line.GetNode().SetActive(!text.empty());
}

}  // namespace

void SeaStateBlock::RequireLinks(engine::LinkCheck& check) const {
  check.Require("seaState", seaState)
      .Require("verdict", verdict)
      .Require("verdictBand", verdictBand)
      .Require("swell", swell)
      .Require("wind", wind)
      .Require("tide", tide)
      .Require("age", age)
      .Require("noForecast", noForecast)
      .Require("sectors", sectors)
      .Require("rose", rose)
      .Require("strip", strip)
      .Require("forecastPart", forecastPart);
}

// Painting may happen after Draw has returned; the paint functions capture their data by value, so
// nothing here has to outlive the call.
std::shared_ptr<engine::Texture> SeaStateBlock::Painting(std::shared_ptr<engine::Texture> texture) const {
  if (pictures != nullptr) pictures->ReadOnWorker(texture);
  return texture;
}

void SeaStateBlock::Show(int harbour) {
  harbour_ = harbour;
  seaState->Refresh();
  Draw();
}

void SeaStateBlock::Draw() {
  // The id is -1 until the first Show, so an earlier Draw does nothing.
  if (harbour_ < 0) return;
  const sea::Exposure& exposure = seaState->ExposureOf(harbour_);
  const std::optional<sea::HarbourNow> now = seaState->Now(harbour_);
  RoseArrows arrows;
  if (now && now->sea) arrows.swellFrom = now->sea->fromDegrees;
  if (now && sea::HasValue(now->windFrom)) arrows.windFrom = now->windFrom;
  rose->SetSprite(engine::Sprite::FromTexture(Painting(PaintExposureRose(exposure, arrows, kRosePixels)), "ExposureRose"));
  sectors->SetText(sea_text::SectorsLine(exposure));

  // These switches come before the early return, so a redraw that finds no forecast hides the part
  // an earlier one showed.
  forecastPart->SetActive(now.has_value());
  verdictBand->GetNode().SetActive(now.has_value());
  noForecast->GetNode().SetActive(!now && seaState->Available() && seaState->Enabled());
  if (!now) return;
  verdict->SetText(sea_text::VerdictNow(now->verdict));
  verdictBand->SetColor(VerdictColor(now->verdict));
  SetLine(*swell, sea_text::SwellLine(now->sea));
  SetLine(*wind, sea_text::WindLine(*now));
  const sea::HarbourForecast& series = *now->forecast;
  const std::int64_t instant = seaState->UnixSeconds();
  SetLine(*tide, sea_text::TideLine(
                     sea::NextTidesAfter(sea::TideTurns(series.times, series.Of(sea::Variable::SeaLevel)), instant)));
  age->SetText(sea_text::AgeLine(seaState->Shown()->fetchedAt, instant));
  // Bars start at the current hour's index in the series; hours past its end become grey stubs.
  strip->SetSprite(engine::Sprite::FromTexture(
      Painting(PaintWaveStrip(exposure, series, now->hour, kStripHours, kStripPixelsWide, kStripPixelsHigh)),
      "WaveStrip"));
}

}  // namespace screens
