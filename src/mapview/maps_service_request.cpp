/*
 * Each derived constructor builds a path and a query, and the base constructor joins them to the
 * host into the one URL that the object keeps. Send hands that URL to the HTTP client once, and
 * the callback turns the response into a single text for onComplete. Nothing is sent during
 * construction, so handlers can be attached first.
 */
#include "mapview/maps_service_request.h"

#include <utility>

#include "mapview/url_text.h"

namespace mapview {

MapsServiceRequest::MapsServiceRequest(const MapsServiceAccess& access, std::string_view path, std::string query)
    : url_(ServiceBaseUrl(access.host) + std::string(path) + "?" + std::move(query)) {}

void MapsServiceRequest::Send(engine::HttpClient& client) {
  if (sent_) return;
  sent_ = true;
  engine::HttpRequest request;
  request.url = url_;
  // Read only here, so a changed timeout has to be set before Send.
  request.timeoutSeconds = timeoutSeconds;
  // The callback captures this, so the request's life token goes along as owner: it ties the
  // callback to this object's lifetime.
  request.owner = life_.Share();
  client.Get(std::move(request), [this](const engine::HttpResponse& response) {
    // Set before the handlers run, so one that asks IsDone() gets true.
    done_ = true;
    onComplete.Invoke(response.Succeeded() ? response.body : response.error);
  });
}

// The typed text is escaped so that an & or = inside it cannot begin another parameter.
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
