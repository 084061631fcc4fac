// The harbour text a crew passes on: the position in degrees and minutes, worked by hand, the
// radio line only when known, and the maps link to the point.
#include "screens/dock_detail/harbour_share_text.h"

#include <gtest/gtest.h>

#include "engine/config/config.h"

namespace screens {
namespace {

TEST(HarbourShareTest, PositionsReadInDegreesAndMinutesOnEverySideOfTheWorld) {
  struct Case {
    engine::Vec2 position;
    const char* text;
  };
  for (const Case& c : {
           // 0.6455 degrees = 38.730 minutes; 0.9115 degrees = 54.690 minutes.
           Case{{-16.9115F, 32.6455F}, "32°38.730'N 16°54.690'W"},
           Case{{-16.3153F, 33.0597F}, "33°03.582'N 16°18.918'W"},
           Case{{151.2093F, -33.8688F}, "33°52.128'S 151°12.558'E"},
           Case{{0.0F, 0.0F}, "0°00.000'N 0°00.000'E"},
           // 59.99999 minutes round up into the next degree.
           Case{{-16.9999999F, 32.9999999F}, "33°00.000'N 17°00.000'W"},
       }) {
    EXPECT_EQ(DegreesAndMinutes(c.position), c.text) << c.position.x << "," << c.position.y;
  }
}

TEST(HarbourShareTest, TheTextHasTheNameThePositionTheRadioWhenKnownAndAMapsLink) {
  engine::Config config;
  config.mapsWebHost = "maps.example.test";
  catalogue::API::Docks dock;
  dock.name = "Marina do Funchal";
  dock.coordinatesGPS = {-16.9115F, 32.6455F};
  dock.radio = "VHF 16/09";
  EXPECT_EQ(HarbourShareText(dock, config),
            "Marina do Funchal\n32°38.730'N 16°54.690'W\nVHF 16/09\nhttps://maps.example.test/?q=32.6455,-16.9115");
  dock.radio = "ND";
  EXPECT_EQ(HarbourShareText(dock, config),
            "Marina do Funchal\n32°38.730'N 16°54.690'W\nhttps://maps.example.test/?q=32.6455,-16.9115");
}

}  // namespace
}  // namespace screens
