#include "screens/dock_detail/exposure_rose.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace screens {
namespace {

constexpr engine::Color kOpen{0.86F, 0.27F, 0.23F, 0.85F};
constexpr engine::Color kPartlyOpen{0.96F, 0.66F, 0.18F, 0.8F};
constexpr engine::Color kClosed{0.86F, 0.91F, 0.95F, 1.0F};
constexpr engine::Color kRim{0.05F, 0.24F, 0.45F, 1.0F};
constexpr engine::Color kSwellArrow{0.04F, 0.30F, 0.62F, 1.0F};
constexpr engine::Color kWindArrow{0.18F, 0.18F, 0.22F, 1.0F};
constexpr engine::Color kNoValue{0.75F, 0.77F, 0.80F, 1.0F};
// The strip's scale never shrinks below this, so a calm day reads as calm.
constexpr float kFullScaleMetres = 3.0F;

struct Canvas {
  int width;
  int height;
  std::vector<std::uint8_t> rgba;

  Canvas(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

  // Paints the colour over the pixel with its alpha times the coverage.
  void Blend(int x, int y, engine::Color color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0F, 1.0F);
    if (a <= 0.0F) return;
    std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    const float under = static_cast<float>(p[3]) / 255.0F;
    const float out = a + under * (1.0F - a);
    const auto mix = [&](std::uint8_t old, float c) {
      return engine::ChannelToByte((c * a + static_cast<float>(old) / 255.0F * under * (1.0F - a)) /
                                   std::max(out, 1e-6F));
    };
    p[0] = mix(p[0], color.r);
    p[1] = mix(p[1], color.g);
    p[2] = mix(p[2], color.b);
    p[3] = engine::ChannelToByte(out);
  }
};

// A picture painted when its pixels are first read, wherever that is (a worker, for a front end
// that draws in real time), and again after the front end let them go.
std::shared_ptr<engine::Texture> Painted(int width, int height, std::function<void(Canvas&)> paint) {
  return std::make_shared<engine::Texture>(width, height, [width, height, paint = std::move(paint)] {
    Canvas canvas(width, height);
    paint(canvas);
    return std::move(canvas.rgba);
  });
}

engine::Color OpennessColor(sea::Openness openness) {
  switch (openness) {
    case sea::Openness::Open:
      return kOpen;
    case sea::Openness::PartlyOpen:
      return kPartlyOpen;
    case sea::Openness::Closed:
      break;
  }
  return kClosed;
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax;
  const double vy = by - ay;
  const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// The pixels [first, end) of a row or column within `reach` of the points.
std::pair<int, int> Span(std::initializer_list<double> points, double reach, int size) {
  return {std::clamp(static_cast<int>(std::floor(std::min(points) - reach)), 0, size),
          std::clamp(static_cast<int>(std::ceil(std::max(points) + reach)), 0, size)};
}

// An arrow from the rim at `from` degrees toward the centre, its head short of the centre.
void Arrow(Canvas& canvas, double centre, double radius, float from, engine::Color color, double thickness) {
  const double b = from * std::numbers::pi / 180.0;
  const double ux = std::sin(b);
  const double uy = -std::cos(b);  // picture rows grow downwards
  const double tailX = centre + ux * radius * 0.92;
  const double tailY = centre + uy * radius * 0.92;
  const double tipX = centre + ux * radius * 0.18;
  const double tipY = centre + uy * radius * 0.18;
  const double baseX = centre + ux * radius * 0.45;
  const double baseY = centre + uy * radius * 0.45;
  const double head = thickness * 2.4;
  const double headLength = std::hypot(tipX - baseX, tipY - baseY);
  // Pixels further than this from the arrow's three points are not covered at all: only the box
  // around them is painted.
  const double reach = std::max(thickness / 2, head) + 2.0;
  const auto [left, right] = Span({tailX, baseX, tipX}, reach, canvas.width);
  const auto [top, bottom] = Span({tailY, baseY, tipY}, reach, canvas.height);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      float coverage = static_cast<float>(
          std::clamp(thickness / 2 - DistanceToSegment(px, py, tailX, tailY, baseX, baseY) + 0.5, 0.0, 1.0));
      // The head: a triangle from the base line to the tip.
      const double along = ((px - baseX) * -ux + (py - baseY) * -uy) / headLength;
      if (along >= 0.0 && along <= 1.0) {
        const double across = std::abs((px - baseX) * -uy + (py - baseY) * ux);
        coverage = std::max(coverage, static_cast<float>(std::clamp(head * (1.0 - along) - across + 0.5, 0.0, 1.0)));
      }
      canvas.Blend(x, y, color, coverage);
    }
  }
}

}  // namespace

engine::Color VerdictColor(sea::Verdict verdict) {
  switch (verdict) {
    case sea::Verdict::Exposed:
      return {0.80F, 0.20F, 0.17F, 1.0F};
    case sea::Verdict::PartlyExposed:
      return {0.90F, 0.55F, 0.05F, 1.0F};
    case sea::Verdict::Sheltered:
      break;
  }
  return {0.13F, 0.55F, 0.33F, 1.0F};
}

std::shared_ptr<engine::Texture> PaintExposureRose(const sea::Exposure& exposure, const RoseArrows& arrows, int size) {
  return Painted(size, size, [exposure, arrows, size](Canvas& canvas) {
    const double centre = size / 2.0;
    const double radius = size * 0.47;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double dx = x + 0.5 - centre;
        const double dy = centre - (y + 0.5);
        const double r = std::hypot(dx, dy);
        const auto inside = static_cast<float>(std::clamp(radius - r + 0.5, 0.0, 1.0));
        if (inside <= 0.0F && r > radius + 3.0) continue;
        double bearing = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
        if (bearing < 0.0) bearing += 360.0;
        canvas.Blend(x, y, kClosed, inside);
        canvas.Blend(x, y, OpennessColor(exposure.Toward(bearing)), inside);
        // The rim, and the cross of the cardinal points.
        canvas.Blend(x, y, kRim, static_cast<float>(std::clamp(1.5 - std::abs(r - radius), 0.0, 1.0)));
        const double cross = std::min(std::abs(dx), std::abs(dy));
        canvas.Blend(x, y, kRim.WithAlpha(0.25F), inside * static_cast<float>(std::clamp(1.0 - cross, 0.0, 1.0)));
      }
    }
    if (arrows.swellFrom) Arrow(canvas, centre, radius, *arrows.swellFrom, kSwellArrow, size * 0.035);
    if (arrows.windFrom) Arrow(canvas, centre, radius, *arrows.windFrom, kWindArrow, size * 0.018);
  });
}

std::shared_ptr<engine::Texture> PaintWaveStrip(const sea::Exposure& exposure, const sea::HarbourForecast& forecast,
                                                std::size_t first, int hours, int width, int height) {
  return Painted(width, height, [exposure, forecast, first, hours, width, height](Canvas& canvas) {
    float scale = kFullScaleMetres;
    for (int h = 0; h < hours; ++h) {
      if (const auto s = sea::SeaAt(forecast, first + static_cast<std::size_t>(h)))
        scale = std::max(scale, s->heightMetres);
    }
    const double barWidth = static_cast<double>(width) / hours;
    for (int h = 0; h < hours; ++h) {
      const std::size_t hour = first + static_cast<std::size_t>(h);
      const std::optional<sea::Sea> s = hour < forecast.times.size() ? sea::SeaAt(forecast, hour) : std::nullopt;
      const int left = static_cast<int>(std::lround(h * barWidth));
      // A gap of a sixth of a bar keeps the hours apart when the picture is scaled down.
      const int right = std::max(left + 1, static_cast<int>(std::lround((h + 1) * barWidth - barWidth / 6)));
      const int top =
          s ? height - std::max(2, static_cast<int>(std::lround(s->heightMetres / scale * height))) : height - 2;
      const engine::Color color = s ? VerdictColor(sea::VerdictAt(exposure, forecast, hour)) : kNoValue;
      for (int y = std::max(0, top); y < height; ++y) {
        for (int x = left; x < right && x < width; ++x) canvas.Blend(x, y, color, 1.0F);
      }
    }
  });
}

}  // namespace screens
