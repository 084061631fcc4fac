#include "mapview/maps_service_request.h"

#include <charconv>
#include <utility>

#include "mapview/url_escape.h"

namespace mapview {
namespace {

// The shortest fixed-notation text that reads back as the same float; to_chars ignores the locale.
std::string Number(float value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return {text, result.ptr};
}

std::string BaseUrl(std::string_view host) {
  if (host.find("://") != std::string_view::npos) return std::string(host);
  return "https://" + std::string(host);
}

// "latitude,longitude", as the service writes a position.
std::string LatitudeLongitude(engine::Vec2 position) { return Number(position.y) + "," + Number(position.x); }

}  // namespace

MapsServiceRequest::MapsServiceRequest(const MapsServiceAccess& access, std::string_view path, std::string query)
    : url_(BaseUrl(access.host) + std::string(path) + "?" + std::move(query)) {}

void MapsServiceRequest::Send(engine::HttpClient& client) {
  if (sent_) return;
  sent_ = true;
  engine::HttpRequest request;
  request.url = url_;
  request.timeoutSeconds = timeoutSeconds;
  request.owner = life_.Share();
  client.Get(std::move(request), [this](const engine::HttpResponse& response) {
    done_ = true;
    onComplete.Invoke(response.Succeeded() ? response.body : response.error);
  });
}

PlaceAutocompleteRequest::PlaceAutocompleteRequest(const MapsServiceAccess& access, std::string_view input)
    : MapsServiceRequest(access, "/maps/api/place/autocomplete/xml",
                         "sensor=false&input=" + UrlEscape(input) + "&key=" + UrlEscape(access.key)) {}

ReverseGeocodingRequest::ReverseGeocodingRequest(const MapsServiceAccess& access, engine::Vec2 position)
    : MapsServiceRequest(access, "/maps/api/geocode/xml",
                         "sensor=false&key=" + UrlEscape(access.key) + "&latlng=" + LatitudeLongitude(position)) {}

PlaceDetailsRequest::PlaceDetailsRequest(const MapsServiceAccess& access, std::string_view placeId)
    : MapsServiceRequest(access, "/maps/api/place/details/xml",
                         "sensor=false&key=" + UrlEscape(access.key) + "&placeid=" + UrlEscape(placeId)) {}

DirectionsRequest::DirectionsRequest(const MapsServiceAccess& access, engine::Vec2 origin, engine::Vec2 destination)
    : MapsServiceRequest(access, "/maps/api/directions/xml",
                         "sensor=false&origin=" + LatitudeLongitude(origin) + "&destination=" +
                             LatitudeLongitude(destination) + "&key=" + UrlEscape(access.key)) {}

}  // namespace mapview
