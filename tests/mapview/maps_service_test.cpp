// The online maps service's requests as a loopback server sees them, and the readers of its
// answers over recorded XML documents.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>

#include "engine/http/http_client.h"
#include "engine/runtime.h"
#include "mapview/maps_service_parsers.h"
#include "mapview/maps_service_request.h"
#include "mapview/polyline.h"
#include "mapview/url_text.h"
#include "loopback_server.h"

namespace mapview {
namespace {

using brelmo_test::Answer;
using brelmo_test::LoopbackServer;
using brelmo_test::PumpUntil;

// Reads in binary mode, so the parsers get the recorded bytes unchanged. A file that can't be
// opened gives an empty string instead of an error, so a missing fixture shows up as a failed size
// check in the tests that expect results.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(BRELMO_MAPVIEW_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MapsServiceRequestTest : public ::testing::Test {
 protected:
  // Builds access_ from the server's own base URL, so each test talks to a fresh loopback server.
  // The key holds +, / and =, which a query must escape, so the expected targets spell it with
  // %2B%2F%3D.
  MapsServiceRequestTest()
      : server_([](const std::string& target) {
          // A search from position 0 that must match at 0 is a prefix test. Geocoding alone gets
          // the 500, so one fixture serves both answered and refused requests.
          if (target.rfind("/maps/api/geocode/xml?", 0) == 0) return Answer{500, "server trouble"};
          return Answer{200, "<answer/>", "application/xml"};
        }),
        access_{server_.BaseUrl(), "AIzaTestKey+/="} {}

  // Sends the request and returns what its completion handed on.
  std::string Answered(MapsServiceRequest& request) {
    std::optional<std::string> answer;
    request.onComplete.AddListener([&answer](const std::string& text) { answer = text; });
    request.Send(http_);
    // Pumps the runtime until the listener has run. This is an EXPECT because ASSERT macros return
    // without a value and can't be used in a function that returns a string.
    EXPECT_TRUE(PumpUntil(runtime_, [&] { return answer.has_value(); }));
    return answer.value_or("");
  }
  // Call it once a request has reached the server: back() on an empty list is undefined.
  std::string LastTarget() const { return server_.Requests().back(); }

  // Members are built in this order and destroyed in reverse: the client needs the runtime, and
  // access_ reads the base URL of a server that must already exist.
  engine::Runtime runtime_;
  engine::HttpClient http_{runtime_};
  LoopbackServer server_;
  MapsServiceAccess access_;
};

TEST_F(MapsServiceRequestTest, EachKindAsksForItsPathAndQuery) {
  // The space, the ampersand and the é each test the escaping: a bare & would begin a new
  // parameter, and é is two bytes in UTF-8, so it becomes %C3%A9.
  PlaceAutocompleteRequest autocomplete(access_, "Marina do Funchal & Sé");
  EXPECT_EQ(Answered(autocomplete), "<answer/>");
  EXPECT_EQ(LastTarget(),
            "/maps/api/place/autocomplete/xml?sensor=false&input=Marina%20do%20Funchal%20%26%20S%C3%A9"
            "&key=AIzaTestKey%2B%2F%3D");

  PlaceDetailsRequest details(access_, "ChIJ0ZGGAC1gYAwRb2Kd2FJv1hs");
  Answered(details);
  EXPECT_EQ(LastTarget(), "/maps/api/place/details/xml?sensor=false&key=AIzaTestKey%2B%2F%3D&placeid=ChIJ0ZGGAC1gYAwRb2Kd2FJv1hs");

  // Positions are given longitude first, while the query writes latitude first: {-16.9133,
  // 32.64692} must come out as 32.64692,-16.9133.
  DirectionsRequest directions(access_, {-16.9133F, 32.64692F}, {-16.766F, 32.717F});
  Answered(directions);
  EXPECT_EQ(LastTarget(),
            "/maps/api/directions/xml?sensor=false&origin=32.64692,-16.9133&destination=32.717,-16.766"
            "&key=AIzaTestKey%2B%2F%3D");
}

// A culture that writes a decimal comma and groups thousands with a point.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // A grouping string holds counts as character values, so \3 means groups of three digits: 1234.5
  // would be written 1.234,5 through this facet.
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(MapsServiceRequestTest, NumbersKeepTheirDecimalPointInEveryCulture) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // Copied into a string, because a later setlocale call may overwrite the text the returned
  // pointer leads to.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  // The C library's culture too, when the machine has one with a decimal comma.
  if (std::setlocale(LC_ALL, "pt_PT.UTF-8") == nullptr) std::setlocale(LC_ALL, "de_DE.UTF-8");
  // Both requests are constructed while the changed locales are in force; the old ones go back
  // before anything is sent, so the HTTP exchange doesn't run under them.
  ReverseGeocodingRequest geocoding(access_, {-16.9F, 32.65F});
  DirectionsRequest far(access_, {-1234.5F, 0.0F}, {0.00001F, -0.5F});
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
  const std::string answer = Answered(geocoding);
  EXPECT_EQ(LastTarget(), "/maps/api/geocode/xml?sensor=false&key=AIzaTestKey%2B%2F%3D&latlng=32.65,-16.9");
  // The error status reaches the handler as its error text, in which nothing is found.
  EXPECT_EQ(answer, "HTTP error 500");
  EXPECT_TRUE(ParsePlaceResults(answer).empty());
  // No grouping, and small and zero coordinates in fixed notation.
  EXPECT_EQ(far.Url(), server_.BaseUrl() +
                           "/maps/api/directions/xml?sensor=false&origin=0,-1234.5&destination=-0.5,0.00001"
                           "&key=AIzaTestKey%2B%2F%3D");
}

TEST_F(MapsServiceRequestTest, NoAnswerAtAllIsAnErrorTextAndARequestGoesOnlyOnce) {
  const MapsServiceAccess nowhere{"http://127.0.0.1:9", "key"};
  PlaceAutocompleteRequest request(nowhere, "Funchal");
  const std::string answer = Answered(request);
  EXPECT_FALSE(answer.empty());
  EXPECT_TRUE(ParsePlaceAutocomplete(answer).empty());
  EXPECT_TRUE(request.IsDone());
  const std::size_t sent = server_.Requests().size();
  request.Send(http_);
  runtime_.RunFor(0.1);
  EXPECT_EQ(server_.Requests().size(), sent);
}

TEST(MapsServiceHostTest, AHostWithoutASchemeIsReachedOverHttps) {
  const PlaceDetailsRequest request({"maps.googleapis.com", "k"}, "id");
  EXPECT_EQ(request.Url(), "https://maps.googleapis.com/maps/api/place/details/xml?sensor=false&key=k&placeid=id");
}

TEST(MapsServiceParsersTest, AutocompletePredictionsInTheServicesOrder) {
  const auto predictions = ParsePlaceAutocomplete(Fixture("autocomplete_ok.xml"));
  ASSERT_EQ(predictions.size(), 3U);
  EXPECT_EQ(predictions[0].placeId, "ChIJ0ZGGAC1gYAwRb2Kd2FJv1hs");
  EXPECT_EQ(predictions[0].description, "Marina do Funchal, Funchal, Portugal");
  EXPECT_EQ(predictions[2].description, "Marina do Lugar de Baixo, Ponta do Sol, Portugal");
}

TEST(MapsServiceParsersTest, GeocodingAndPlaceResults) {
  const auto geocoded = ParsePlaceResults(Fixture("geocode_ok.xml"));
  ASSERT_EQ(geocoded.size(), 2U);
  EXPECT_EQ(geocoded[0].placeId, "ChIJxTgM4C1gYAwRcl4tkN6iHc8");
  // The geocoding result reads with an empty name and still counts as a result.
  EXPECT_EQ(geocoded[0].name, "");
  EXPECT_FLOAT_EQ(geocoded[0].location.x, -16.9133480F);
  EXPECT_FLOAT_EQ(geocoded[0].location.y, 32.6469180F);
  EXPECT_EQ(geocoded[1].placeId, "EjBBdi4gU8OhIENhcm5laXJvLCBGdW5jaGFs");

  const auto place = ParsePlaceResults(Fixture("place_details_ok.xml"));
  ASSERT_EQ(place.size(), 1U);
  EXPECT_EQ(place[0].name, "Marina do Funchal");
  EXPECT_FLOAT_EQ(place[0].location.x, -16.9135647F);
  EXPECT_FLOAT_EQ(place[0].location.y, 32.6452469F);
}

TEST(MapsServiceParsersTest, ACoordinateThatIsNoFiniteSinglePrecisionNumberReadsAsZero) {
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so a range check in
  // double precision alone would let it through. The last three are texts that common number
  // readers accept as infinity or not-a-number.
  for (const char* number : {"-16333333333333333333333333333333333333333333333.9", "1e39", "inf", "-Infinity", "nan"}) {
    const std::string answer = std::string("<PlaceDetailsResponse><status>OK</status><result><geometry><location><lat>") +
                               number + "</lat><lng>-16.9135647</lng></location></geometry></result></PlaceDetailsResponse>";
    const auto place = ParsePlaceResults(answer);
    ASSERT_EQ(place.size(), 1U) << number;
    EXPECT_EQ(place[0].location.y, 0.0F) << number;
    EXPECT_FLOAT_EQ(place[0].location.x, -16.9135647F) << number;
  }
}

TEST(MapsServiceParsersTest, AnythingButAnOkDocumentHoldsNoResults) {
  for (const std::string& answer :
       {Fixture("autocomplete_zero_results.xml"), Fixture("request_denied.xml"), Fixture("geocode_truncated.xml"),
        std::string("Couldn't connect to server"), std::string(), std::string("<status>OK</status>")}) {
    // Each text goes through both readers, so a document of one kind must also come out empty from
    // the reader of the other. The last text has an OK status but no response element around it.
    EXPECT_TRUE(ParsePlaceAutocomplete(answer).empty()) << answer;
    EXPECT_TRUE(ParsePlaceResults(answer).empty()) << answer;
  }
}

TEST(MapsServiceParsersTest, TheFirstRouteWithItsLineAndLegs) {
  const auto route = ParseFirstRoute(Fixture("directions_two_legs.xml"));
  ASSERT_TRUE(route.has_value());
  EXPECT_EQ(route->legDurations, (std::vector<int>{600, 900}));
  ASSERT_EQ(route->overviewPolyline.size(), 3U);
  // The tolerance is far below the format's step of 0.00001 degree, so a point one step off fails.
  EXPECT_NEAR(route->overviewPolyline[0].latitude, 32.64692, 1e-9);
  EXPECT_NEAR(route->overviewPolyline[0].longitude, -16.91335, 1e-9);
  EXPECT_NEAR(route->overviewPolyline[2].latitude, 32.717, 1e-9);
  EXPECT_NEAR(route->overviewPolyline[2].longitude, -16.766, 1e-9);

  EXPECT_FALSE(ParseFirstRoute(Fixture("directions_zero_results.xml")).has_value());
  EXPECT_FALSE(ParseFirstRoute("HTTP error 403").has_value());
  const std::string full = Fixture("directions_two_legs.xml");
  EXPECT_FALSE(ParseFirstRoute(full.substr(0, full.size() / 2)).has_value());
}

TEST(UrlTextTest, NumbersCarryAtMostSevenSignificantDigitsInFixedNotation) {
  struct Case {
    float value;
    const char* text;
  };
  // Digits count from the first non-zero one, so 0.000123456789 keeps seven after its leading
  // zeros. 179.99999 rounds to 180.0000 and loses its trailing zeros, and negative zero drops its
  // sign.
  const Case cases[] = {
      {32.645123F, "32.64512"}, {-16.907742F, "-16.90774"}, {32.64512F, "32.64512"},  {-16.927F, "-16.927"},
      {150.0F, "150"},          {0.0F, "0"},                {-0.0F, "0"},             {179.99999F, "180"},
      {1234567.8F, "1234568"},  {0.000123456789F, "0.0001234568"},                    {-90.0F, "-90"},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlNumber(c.value), c.text) << c.text;
  EXPECT_EQ(LatitudeLongitude({-16.907742F, 32.645123F}), "32.64512,-16.90774");
}

TEST(PolylineTest, TheFormatsOwnExampleDecodes) {
  const auto points = DecodePolyline("_p~iF~ps|U_ulLnnqC_mqNvxq`@");
  ASSERT_EQ(points.size(), 3U);
  // Longitude comes first here, though the encoding gives latitude first. Points after the first
  // are stored as differences: 38.5 + 2.2 = 40.7 and -120.2 - 0.75 = -120.95 give the second.
  const GeoPosition expected[] = {{-120.2, 38.5}, {-120.95, 40.7}, {-126.453, 43.252}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(points[i].longitude, expected[i].longitude, 1e-9) << i;
    EXPECT_NEAR(points[i].latitude, expected[i].latitude, 1e-9) << i;
  }
  // Cut inside the third point, or broken by a character outside the format: the points before.
  EXPECT_EQ(DecodePolyline("_p~iF~ps|U_ulLnnqC_mqN").size(), 2U);
  // A newline is character 10, below 63, the lowest the format uses, so decoding stops after the
  // first point.
  EXPECT_EQ(DecodePolyline("_p~iF~ps|U\n_ulLnnqC").size(), 1U);
  EXPECT_TRUE(DecodePolyline("").empty());
}

TEST(PolylineTest, DeltasBeyondTheWorldEndTheLineInsteadOfOverflowing) {
  struct Case {
    const char* encoded;
    std::size_t points;
  };
  // In the last case A is 65 - 63 = 2, which stands for a step of +1, and ? is 0, so the second
  // point would lie at 90.00001 north and is left out.
  const Case cases[] = {
      // 13 groups a delta: more than 64 bits, twice over.
      {"C_lnnnqmlnnnqMC_lnnnqmlnnnqM", 0},
      // A valid first point, then a longitude delta of 2^33 units.
      {"_p~iF~ps|U_ulL______O", 1},
      // Latitude 90 and longitude 180 exactly, then one unit further north.
      {"_cidP_gsia@A?", 1},
  };
  for (const Case& c : cases) {
    const auto points = DecodePolyline(c.encoded);
    EXPECT_EQ(points.size(), c.points) << c.encoded;
    for (const GeoPosition& point : points) {
      EXPECT_LE(std::abs(point.latitude), 90.0) << c.encoded;
      EXPECT_LE(std::abs(point.longitude), 180.0) << c.encoded;
    }
  }
}

}  // namespace
}  // namespace mapview
