// Requests to the online maps service's web services (place autocomplete, reverse geocoding, place
// details, directions), each built from its parameters, sent once through the HTTP client, and
// answered once through onComplete with the answer's text. A failed request (no connection, a
// time-out, an error status) is answered with the error text instead, in which the parsers find
// no results.
//
// The host comes from the configuration: requests go to "https://" + host, or to the host as
// given when it names its own scheme ("http://127.0.0.1:8080" for a test's loopback server). The
// key travels only to that host. URLs carry the key, so nothing here logs them.
//
// Positions are single precision, x the longitude and y the latitude; URLs write the latitude
// first, in fixed notation with a decimal point whatever the culture, in the shortest form that
// reads back as the same number.
#pragma once

#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/http/http_client.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace mapview {

// Where the service is and the key it wants.
struct MapsServiceAccess {
  std::string host;
  std::string key;
};

class MapsServiceRequest {
 public:
  virtual ~MapsServiceRequest() = default;
  MapsServiceRequest(const MapsServiceRequest&) = delete;
  MapsServiceRequest& operator=(const MapsServiceRequest&) = delete;

  // The request's URL, key included: never log or show it.
  [[nodiscard]] const std::string& Url() const { return url_; }
  // Sends the request; a second call does nothing. A request destroyed before its answer is
  // dropped without calling back.
  void Send(engine::HttpClient& client);
  [[nodiscard]] bool IsDone() const { return done_; }

  engine::Event<const std::string&> onComplete;

  double timeoutSeconds = 10.0;

 protected:
  MapsServiceRequest(const MapsServiceAccess& access, std::string_view path, std::string query);

 private:
  std::string url_;
  bool sent_ = false;
  bool done_ = false;
  engine::LifeToken life_;
};

class PlaceAutocompleteRequest : public MapsServiceRequest {
 public:
  PlaceAutocompleteRequest(const MapsServiceAccess& access, std::string_view input);
};

class ReverseGeocodingRequest : public MapsServiceRequest {
 public:
  ReverseGeocodingRequest(const MapsServiceAccess& access, engine::Vec2 position);
};

class PlaceDetailsRequest : public MapsServiceRequest {
 public:
  PlaceDetailsRequest(const MapsServiceAccess& access, std::string_view placeId);
};

class DirectionsRequest : public MapsServiceRequest {
 public:
  DirectionsRequest(const MapsServiceAccess& access, engine::Vec2 origin, engine::Vec2 destination);
};

}  // namespace mapview
