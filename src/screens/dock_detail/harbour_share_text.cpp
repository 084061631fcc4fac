/*
 * Builds the share text line by line from a dock record, turning signed decimal degrees into whole
 * thousandths of a minute before splitting them into digits.
 */
#include "screens/dock_detail/harbour_share_text.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/config/config.h"
#include "mapview/url_text.h"
#include "screens/common/shared_texts.h"

namespace screens {
namespace {

// Counted in thousandths of a minute, so a minute that rounds up to 60 carries into the degree.
std::string Angle(float degrees, char positive, char negative) {
  // 12.999995 degrees comes to 780000 thousandths and reads 13°00.000', not 12°60.000'.
  const long long thousandths = std::llround(std::abs(static_cast<double>(degrees)) * 60000.0);
  // The sign survives only in the letter; zero takes the positive one.
  return fmt::format("{}°{:02}.{:03}'{}", thousandths / 60000, thousandths % 60000 / 1000, thousandths % 1000,
                     degrees < 0.0F ? negative : positive);
}

}  // namespace

std::string DegreesAndMinutes(engine::Vec2 position) {
  // Latitude is y and longitude is x, so y comes first.
  return Angle(position.y, 'N', 'S') + " " + Angle(position.x, 'E', 'W');
}

std::string HarbourShareText(const catalogue::API::Docks& dock, const engine::Config& config) {
  std::string text = dock.name + "\n" + DegreesAndMinutes(dock.coordinatesGPS) + "\n";
  if (!DefinedOrEmpty(dock.radio).empty()) text += dock.radio + "\n";
  text += mapview::ServiceBaseUrl(config.mapsWebHost) + "/?q=" + mapview::LatitudeLongitude(dock.coordinatesGPS);
  return text;
}

}  // namespace screens
