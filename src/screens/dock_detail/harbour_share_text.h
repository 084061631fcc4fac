// The text a crew passes on about a harbour: its name, its position in degrees and minutes (three
// decimals of a minute, as a chart plotter takes it; the same in every language), its radio
// channel when known, and a maps link to the point:
//
//   Marina do Funchal
//   32°38.730'N 16°54.690'W
//   VHF 16/09
//   https://maps.google.com/?q=32.6455,-16.9115
#pragma once

#include <string>

#include "catalogue/api.h"
#include "engine/math.h"

namespace engine {
struct Config;
}  // namespace engine

namespace screens {

// "32°38.730'N 16°54.690'W".
[[nodiscard]] std::string DegreesAndMinutes(engine::Vec2 position);
[[nodiscard]] std::string HarbourShareText(const catalogue::API::Docks& dock, const engine::Config& config);

}  // namespace screens
