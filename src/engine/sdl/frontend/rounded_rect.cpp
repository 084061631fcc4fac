#include "engine/sdl/frontend/rounded_rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::sdl {
namespace {

constexpr float kHalfEdge = 0.5F;  // the soft edge reaches half a pixel in and half a pixel out
constexpr float kQuarterTurn = 0.5F * std::numbers::pi_v<float>;

// Samples per pixel side when a pixel lies across the circle: 256 samples, as many as alpha levels.
constexpr int kSamples = 16;

// The share of the pixel (x, y) inside the circle of radius r about (r, r), 0..255.
std::uint8_t PixelCoverage(int x, int y, int r) {
  const auto radius = static_cast<float>(r);
  const float r2 = radius * radius;
  // The pixel's nearest and farthest points from the centre decide the whole-in and whole-out cases.
  const auto span = [radius](int from) {
    const float lo = static_cast<float>(from) - radius;
    const float hi = lo + 1.0F;
    const float nearest = lo > 0 ? lo : (hi < 0 ? hi : 0.0F);
    const float farthest = std::max(std::abs(lo), std::abs(hi));
    return std::pair{nearest, farthest};
  };
  const auto [nearX, farX] = span(x);
  const auto [nearY, farY] = span(y);
  if (farX * farX + farY * farY <= r2) return 255;
  if (nearX * nearX + nearY * nearY >= r2) return 0;
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5F) / kSamples - radius;
    for (int sx = 0; sx < kSamples; ++sx) {
      const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5F) / kSamples - radius;
      inside += dx * dx + dy * dy < r2 ? 1 : 0;
    }
  }
  return static_cast<std::uint8_t>((inside * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
}

// A segment every three pixels of arc or so, so the facets stay below what the eye picks out.
int CornerSegments(float radius) { return std::clamp(static_cast<int>(std::ceil(radius / 2.0F)) + 2, 3, 64); }

SDL_FPoint TexCoord(const SDL_FRect& rect, const SDL_FRect& uv, float x, float y) {
  const float u = uv.x + (x - rect.x) / rect.w * uv.w;
  const float v = uv.y + (y - rect.y) / rect.h * uv.h;
  return {std::clamp(u, std::min(uv.x, uv.x + uv.w), std::max(uv.x, uv.x + uv.w)),
          std::clamp(v, std::min(uv.y, uv.y + uv.h), std::max(uv.y, uv.y + uv.h))};
}

// The corners clockwise from the top-left: their centres for the radius and where their quarter
// turn starts (y grows downwards).
struct Corner {
  SDL_FPoint centre;
  float startAngle;
};
void Corners(const SDL_FRect& rect, float radius, Corner (&corners)[4]) {
  corners[0] = {{rect.x + radius, rect.y + radius}, 2.0F * kQuarterTurn};
  corners[1] = {{rect.x + rect.w - radius, rect.y + radius}, 3.0F * kQuarterTurn};
  corners[2] = {{rect.x + rect.w - radius, rect.y + rect.h - radius}, 0.0F};
  corners[3] = {{rect.x + radius, rect.y + rect.h - radius}, kQuarterTurn};
}

// Appends a corner's arc twice: at the inner edge of the soft ring in the fill colour, then at its
// outer edge transparent. Returns the index of the first inner point.
int AppendArc(Geometry& out, const Corner& corner, float radius, int segments, SDL_Color color, const SDL_FRect& rect,
              const SDL_FRect& uv) {
  const float inner = std::max(radius - kHalfEdge, 0.0F);
  const float outer = radius + kHalfEdge;
  SDL_Color transparent = color;
  transparent.a = 0;
  const int first = static_cast<int>(out.vertices.size());
  for (const float reach : {inner, outer}) {
    for (int s = 0; s <= segments; ++s) {
      const float angle = corner.startAngle + kQuarterTurn * static_cast<float>(s) / static_cast<float>(segments);
      const float x = corner.centre.x + std::cos(angle) * reach;
      const float y = corner.centre.y + std::sin(angle) * reach;
      out.vertices.push_back({{x, y}, reach == inner ? color : transparent, TexCoord(rect, uv, x, y)});
    }
  }
  return first;
}

// The two triangles of the soft ring between inner point a (and its successor b) and their outer twins.
void AppendRingStep(Geometry& out, int innerA, int innerB, int outerA, int outerB) {
  out.indices.insert(out.indices.end(), {innerA, outerA, outerB, innerA, outerB, innerB});
}

}  // namespace

void AppendRoundedRect(Geometry& out, const SDL_FRect& rect, float radius, SDL_Color color, const SDL_FRect& uv) {
  if (rect.w <= 0 || rect.h <= 0) return;
  radius = std::clamp(radius, 0.0F, std::min(rect.w, rect.h) / 2.0F);
  const int segments = CornerSegments(radius);
  const int perCorner = segments + 1;
  Corner corners[4];
  Corners(rect, radius, corners);

  // A fan from the centre over the inner outline, and the soft ring all around it.
  const int centre = static_cast<int>(out.vertices.size());
  const float cx = rect.x + rect.w / 2;
  const float cy = rect.y + rect.h / 2;
  out.vertices.push_back({{cx, cy}, color, TexCoord(rect, uv, cx, cy)});
  int firsts[4];
  for (int c = 0; c < 4; ++c) firsts[c] = AppendArc(out, corners[c], radius, segments, color, rect, uv);
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s < perCorner; ++s) {
      // The last point of a corner joins the first point of the next one along a straight edge.
      const bool last = s == perCorner - 1;
      const int a = firsts[c] + s;
      const int b = last ? firsts[(c + 1) % 4] : a + 1;
      out.indices.insert(out.indices.end(), {centre, a, b});
      AppendRingStep(out, a, b, a + perCorner, b + perCorner);
    }
  }
}

std::vector<std::uint8_t> DiscCoverage(int radius) {
  const int side = 2 * std::max(radius, 0);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  // One quadrant, mirrored into the other three.
  for (int y = 0; y < radius; ++y) {
    for (int x = 0; x < radius; ++x) {
      const std::uint8_t value = PixelCoverage(x, y, radius);
      for (const int row : {y, side - 1 - y}) {
        for (const int column : {x, side - 1 - x}) {
          coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(side) + static_cast<std::size_t>(column)] =
              value;
        }
      }
    }
  }
  return coverage;
}

CornerDiscs::~CornerDiscs() {
  for (const auto& [radius, texture] : discs_) SDL_DestroyTexture(texture);
}

SDL_Texture* CornerDiscs::Get(int radius) {
  if (const auto found = discs_.find(radius); found != discs_.end()) return found->second;
  const int side = 2 * radius;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
  if (texture != nullptr) {
    const std::vector<std::uint8_t> coverage = DiscCoverage(radius);
    std::vector<std::uint8_t> pixels(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) pixels[i * 4 + 3] = coverage[i];
    SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  discs_.emplace(radius, texture);
  return texture;
}

void FillRoundedRect(SDL_Renderer* renderer, CornerDiscs& discs, const SDL_FRect& rect, float radius,
                     SDL_Color color) {
  const RoundedRectParts parts = SplitRoundedRect(rect, radius);
  if (parts.bounds.w <= 0 || parts.bounds.h <= 0) return;
  // Opaque fills skip blending, which the software renderer does pixel by pixel.
  SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
  SDL_RenderFillRects(renderer, parts.bars.data(), static_cast<int>(parts.bars.size()));
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const int r = parts.radius;
  if (r <= 0) return;
  SDL_Texture* disc = discs.Get(r);
  if (disc == nullptr) return;
  SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(disc, color.a);
  const SDL_Rect& b = parts.bounds;
  // Each corner takes its own quarter of the disc.
  const std::array<std::array<int, 4>, 4> corners{{{0, 0, b.x, b.y},
                                                   {r, 0, b.x + b.w - r, b.y},
                                                   {r, r, b.x + b.w - r, b.y + b.h - r},
                                                   {0, r, b.x, b.y + b.h - r}}};
  for (const auto& [sx, sy, dx, dy] : corners) {
    const SDL_Rect source{sx, sy, r, r};
    const SDL_Rect dest{dx, dy, r, r};
    SDL_RenderCopy(renderer, disc, &source, &dest);
  }
}

RoundedRectParts SplitRoundedRect(const SDL_FRect& rect, float radius) {
  RoundedRectParts parts;
  const int left = static_cast<int>(std::lround(rect.x));
  const int top = static_cast<int>(std::lround(rect.y));
  const int right = static_cast<int>(std::lround(rect.x + rect.w));
  const int bottom = static_cast<int>(std::lround(rect.y + rect.h));
  parts.bounds = {left, top, right - left, bottom - top};
  if (parts.bounds.w <= 0 || parts.bounds.h <= 0) return parts;
  parts.radius = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(parts.bounds.w, parts.bounds.h) / 2);
  const int r = parts.radius;
  parts.bars[0] = {left + r, top, parts.bounds.w - 2 * r, parts.bounds.h};
  parts.bars[1] = {left, top + r, r, parts.bounds.h - 2 * r};
  parts.bars[2] = {right - r, top + r, r, parts.bounds.h - 2 * r};
  return parts;
}

}  // namespace engine::sdl
