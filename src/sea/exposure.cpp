#include "sea/exposure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace sea {
namespace {

// Kilometres per degree of latitude on the mean Earth sphere (radius 6371 km).
constexpr double kKmPerDegree = 6371.0 * std::numbers::pi / 180.0;

struct Local {
  double x = 0.0;  // km east
  double y = 0.0;  // km north
};

double Cross(Local a, Local b) { return a.x * b.y - a.y * b.x; }

// Degrees clockwise from north, in [0, 360).
double BearingOf(Local p) {
  double degrees = std::atan2(p.x, p.y) * 180.0 / std::numbers::pi;
  if (degrees < 0.0) degrees += 360.0;
  return degrees >= 360.0 ? 0.0 : degrees;
}

// The difference b - a folded into (-180, 180].
double Turn(double a, double b) {
  double d = std::fmod(b - a, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

int Wrap(int index) { return ((index % kBearingCount) + kBearingCount) % kBearingCount; }

struct RayTally {
  int crossingsPastOwnShore = 0;
  double nearestKm = std::numeric_limits<double>::infinity();
};

}  // namespace

Openness OpennessOfFetch(double fetchKm) {
  if (fetchKm >= kOpenFetchKm) return Openness::Open;
  if (fetchKm >= kPartlyOpenFetchKm) return Openness::PartlyOpen;
  return Openness::Closed;
}

Openness Exposure::At(int bearingIndex) const {
  return OpennessOfFetch(fetchKm[static_cast<std::size_t>(Wrap(bearingIndex))]);
}

Openness Exposure::Toward(double bearingDegrees) const {
  return At(static_cast<int>(std::lround(bearingDegrees / kBearingStepDegrees)));
}

Openness Exposure::MostOpenWithin(double bearingDegrees, double windowDegrees) const {
  Openness most = Openness::Closed;
  for (int k = 0; k < kBearingCount; ++k) {
    if (std::abs(Turn(bearingDegrees, k * kBearingStepDegrees)) <= windowDegrees) most = std::max(most, At(k));
  }
  return most;
}

std::vector<Sector> Exposure::Sectors(Openness openness) const {
  std::vector<Sector> sectors;
  int start = -1;
  for (int k = 0; k < kBearingCount; ++k) {
    if (At(k) == openness && At(k - 1) != openness) {
      start = k;
      break;
    }
  }
  if (start < 0) {
    if (At(0) == openness) sectors.push_back({openness, 0, 360 - kBearingStepDegrees});
    return sectors;
  }
  for (int step = 0; step < kBearingCount; ++step) {
    const int k = Wrap(start + step);
    if (At(k) != openness) continue;
    if (At(k - 1) != openness) sectors.push_back({openness, k * kBearingStepDegrees, k * kBearingStepDegrees});
    sectors.back().toDegrees = k * kBearingStepDegrees;
  }
  return sectors;
}

Exposure ExposureOf(mapview::GeoPosition harbour, const std::vector<mapview::CoastRing>& rings) {
  const double kmPerLongitude = kKmPerDegree * std::cos(harbour.latitude * std::numbers::pi / 180.0);
  const auto local = [&](const mapview::GeoPosition& p) {
    return Local{(p.longitude - harbour.longitude) * kmPerLongitude, (p.latitude - harbour.latitude) * kKmPerDegree};
  };
  std::array<RayTally, kBearingCount> rays{};
  std::vector<Local> points;
  std::vector<double> bearings;
  for (const mapview::CoastRing& ring : rings) {
    if (ring.size() < 2) continue;
    points.clear();
    bearings.clear();
    for (const mapview::GeoPosition& p : ring) {
      points.push_back(local(p));
      bearings.push_back(BearingOf(points.back()));
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const Local p = points[i];
      const Local q = points[i + 1];
      const double turn = Turn(bearings[i], bearings[i + 1]);
      // An edge through the harbour itself hides nothing from it.
      if (std::abs(turn) >= 180.0 || turn == 0.0) continue;
      // The rays the edge spans, half-open at its clockwise end, so a vertex on a ray counts once
      // for a shore that passes it and zero or two times for one that turns back there.
      const double from = turn > 0.0 ? bearings[i] : bearings[i + 1];
      const double to = from + std::abs(turn);
      const Local edge{q.x - p.x, q.y - p.y};
      const double pe = Cross(p, edge);
      for (int k = static_cast<int>(std::ceil(from / kBearingStepDegrees)); k * kBearingStepDegrees < to; ++k) {
        const double b = k * kBearingStepDegrees * std::numbers::pi / 180.0;
        const double ue = Cross(Local{std::sin(b), std::cos(b)}, edge);
        if (ue == 0.0) continue;
        const double distance = pe / ue;
        if (distance <= kOwnShoreKm) continue;
        RayTally& ray = rays[static_cast<std::size_t>(Wrap(k))];
        ++ray.crossingsPastOwnShore;
        ray.nearestKm = std::min(ray.nearestKm, distance);
      }
    }
  }
  Exposure exposure;
  for (std::size_t k = 0; k < rays.size(); ++k) {
    // The half-line ends at sea: an odd count of shores past the harbour's own means it runs
    // inland from there.
    const bool inland = rays[k].crossingsPastOwnShore % 2 == 1;
    exposure.fetchKm[k] = inland ? 0.0 : std::min(rays[k].nearestKm, kMaxFetchKm);
  }
  return exposure;
}

std::string SectorsText(const Exposure& exposure, Openness openness) {
  std::string text;
  for (const Sector& sector : exposure.Sectors(openness)) {
    if (!text.empty()) text += ", ";
    text += std::to_string(sector.fromDegrees) + "°";
    if (sector.toDegrees != sector.fromDegrees) text += "–" + std::to_string(sector.toDegrees) + "°";
  }
  return text;
}

}  // namespace sea
