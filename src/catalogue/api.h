// The catalogue's records and enumerations. Records are plain values: a screen copies the record it
// shows, and the arrays inside a record are shared between the copies (SharedArray), never copied.
// Pictures are asset names relative to the data folder ("images/docks/marina-do-funchal.jpg").
// Positions are (x longitude, y latitude) in decimal degrees.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/dock_facts.h"
#include "engine/math.h"

namespace catalogue::API {

enum class PlaceType : int32_t { NauticalShop = 0, Restaurant = 1, Tourism = 2 };

enum class DockServices : int32_t {
  SailsRepair = 0,
  DrinkableWater = 1,
  Electricity = 2,
  Showers = 3,
  Toilets = 4,
  Laundry = 5,
  FuelSupply = 6,
  Mail = 7,
  Security24Hour = 8,
  DirtyWaterPump = 9,
  SmallCraftRepair = 10,
  CarParkWashing = 11,
  OilCollection = 12,
  BalconyRamp = 13,
  Moorings = 14,
  EngineRepair = 15,
  TravelLift = 16,
  HullRepairs = 17,
};

enum class TourismActivities : int32_t {
  BoatTrips = 0,
  SailboatTrips = 1,
  PrivateBoatTrips = 2,
  PrivateSailboatTrips = 3,
  GlassBottomBoatTour = 4,
  JeepTrips = 5,
  ScubaDiving = 6,
  Snorkeling = 7,
  TripsToDesertas = 8,
  TripsToSelvagens = 9,
  TripsToPortoSanto = 10,
  CetaceanWatching = 11,
  Swimming = 12,
  BirdWatching = 13,
  Canyoning = 14,
  StandUpPaddle = 15,
  Kayak = 16,
  Jetski = 17,
  Flyboard = 18,
  BananaRide = 19,
  Parasailing = 20,
  FishingTrips = 21,
  LevadaWalks = 22,
};

// The enumerators' names, indexed by value (the values of each enumeration run from 0 without gaps).
template <class E>
struct EnumNames;
template <>
struct EnumNames<PlaceType> {
  static constexpr std::array<std::string_view, 3> names{"NauticalShop", "Restaurant", "Tourism"};
};
template <>
struct EnumNames<DockServices> {
  static constexpr std::array<std::string_view, 18> names{
      "SailsRepair",    "DrinkableWater", "Electricity",      "Showers",       "Toilets",     "Laundry",
      "FuelSupply",     "Mail",           "Security24Hour",   "DirtyWaterPump", "SmallCraftRepair",
      "CarParkWashing", "OilCollection",  "BalconyRamp",      "Moorings",      "EngineRepair", "TravelLift",
      "HullRepairs"};
};
template <>
struct EnumNames<TourismActivities> {
  static constexpr std::array<std::string_view, 23> names{
      "BoatTrips",         "SailboatTrips",     "PrivateBoatTrips", "PrivateSailboatTrips", "GlassBottomBoatTour",
      "JeepTrips",         "ScubaDiving",       "Snorkeling",       "TripsToDesertas",      "TripsToSelvagens",
      "TripsToPortoSanto", "CetaceanWatching",  "Swimming",         "BirdWatching",         "Canyoning",
      "StandUpPaddle",     "Kayak",             "Jetski",           "Flyboard",             "BananaRide",
      "Parasailing",       "FishingTrips",      "LevadaWalks"};
};

// The kinds, statuses and topics of the sourced facts are written in lower case in the file.
template <>
struct EnumNames<DockType> {
  static constexpr std::array<std::string_view, 4> names{"marina", "harbour", "quay", "anchorage"};
};
template <>
struct EnumNames<DockStatus> {
  static constexpr std::array<std::string_view, 4> names{"open", "works", "closed", "ruined"};
};
template <>
struct EnumNames<NoteTopic> {
  static constexpr std::array<std::string_view, 8> names{"radio",       "berths", "approach", "anchoring",
                                                         "formalities", "fuel",   "services", "prices"};
};

// The enumerator's name ("SailsRepair"); empty for a value outside the enumeration.
template <class E>
[[nodiscard]] constexpr std::string_view Name(E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

// The enumerator with exactly this name.
template <class E>
[[nodiscard]] constexpr std::optional<E> FromName(std::string_view name) {
  for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
    if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Every value in ascending numeric order, the order in which lists of all values are shown.
template <class E>
[[nodiscard]] constexpr auto AllValues() {
  std::array<E, EnumNames<E>::names.size()> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(i);
  return values;
}

// Translation keys of the chips: "DOCK_SERVICES_SAILSREPAIR", "TOURISM_ACTIVITIES_KAYAK".
[[nodiscard]] std::string TranslationKey(DockServices service);
[[nodiscard]] std::string TranslationKey(TourismActivities activity);
// Of a dock's status and its notes' topics: "DOCK_STATUS_RUINED", "DOCK_NOTE_ANCHORING".
[[nodiscard]] std::string TranslationKey(DockStatus status);
[[nodiscard]] std::string TranslationKey(NoteTopic topic);

// An immutable array that copies of a record share. Never null: a default one is empty.
template <class T>
class SharedArray {
 public:
  SharedArray() = default;
  // Implicit, so a record's arrays can be filled from a vector or a braced list.
  SharedArray(std::vector<T> items)
      : items_(std::make_shared<const std::vector<T>>(std::move(items))) {}
  SharedArray(std::initializer_list<T> items) : SharedArray(std::vector<T>(items)) {}

  [[nodiscard]] const std::vector<T>& Items() const { return items_ ? *items_ : Empty(); }
  [[nodiscard]] auto begin() const { return Items().begin(); }
  [[nodiscard]] auto end() const { return Items().end(); }
  [[nodiscard]] const T* data() const { return Items().data(); }
  [[nodiscard]] std::size_t size() const { return Items().size(); }
  [[nodiscard]] bool empty() const { return Items().empty(); }
  [[nodiscard]] const T& operator[](std::size_t index) const { return Items()[index]; }
  [[nodiscard]] const T& at(std::size_t index) const { return Items().at(index); }
  // Whether both refer to the same stored array.
  [[nodiscard]] bool SharesWith(const SharedArray& other) const { return items_ == other.items_; }

 private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
  }
  std::shared_ptr<const std::vector<T>> items_;
};

struct DockPrices {
  float minBoatSize = 0.0F;
  float maxBoatSize = 0.0F;
  float price = 0.0F;
  bool eco = false;
};

// The fields every place of a dock has. Ids are unique within their dock.
struct Place {
  int32_t id = 0;
  std::string name;
  PlaceType type = PlaceType::NauticalShop;
  std::string photo;
  std::string workingHours;
  std::string email;
  std::string phone;
  std::string address;
  std::string website;
  engine::Vec2 coordinatesGPS;
  // The page that gives the place's contacts; empty for places without one (the demo's).
  Source source;
};

struct NauticalShops : Place {};

struct Restaurants : Place {
  // Price level, shown as that many "€" signs.
  int32_t price = 0;
};

struct TourismCompanies : Place {
  SharedArray<TourismActivities> activities;

  [[nodiscard]] bool Check_Activity(TourismActivities activity) const;
  // True when the company offers every activity of the list (also for an empty list).
  [[nodiscard]] bool Check_Activities(std::span<const TourismActivities> list) const;
};

struct Docks {
  int32_t id = 0;
  std::string name;
  std::string mapImage;
  std::string photo;
  std::string email;
  std::string phone;
  std::string address;  // or "ND"
  std::string website;
  engine::Vec2 coordinatesGPS;
  std::string radio;  // or "ND"
  std::string coordinatesMaps;
  std::string workingHours;
  bool isMainDock = false;  // false: a shelter harbour
  SharedArray<DockServices> dockServices;
  SharedArray<DockPrices> dockPrices;
  SharedArray<NauticalShops> nauticalShops;
  SharedArray<Restaurants> restaurants;
  SharedArray<TourismCompanies> tourismCompanies;
  // What sources say (optional in the file): the kind (by default a marina for a main dock, a
  // harbour otherwise), the status when one is known, and the notes by topic in the file's order.
  DockType type = DockType::Harbour;
  std::optional<StatusFact> status;
  SharedArray<DockNote> notes;

  // Closed or in ruins: not a place to go to.
  [[nodiscard]] bool OutOfUse() const;

  [[nodiscard]] bool Check_Services(DockServices service) const;
  // True when at least one of the dock's companies offers the activity.
  [[nodiscard]] bool Check_Activities(TourismActivities activity) const;
};

}  // namespace catalogue::API
