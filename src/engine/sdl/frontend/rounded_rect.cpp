#include "engine/sdl/frontend/rounded_rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

constexpr float kHalfEdge = 0.5F;  // the soft edge reaches half a pixel in and half a pixel out
constexpr float kQuarterTurn = 0.5F * std::numbers::pi_v<float>;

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

void AppendRoundedCorners(Geometry& out, const SDL_Rect& rect, int radius, SDL_Color color) {
  if (radius <= 0) return;
  const SDL_FRect box{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                      static_cast<float>(rect.h)};
  const auto r = static_cast<float>(radius);
  const int segments = CornerSegments(r);
  const int perCorner = segments + 1;
  Corner corners[4];
  Corners(box, r, corners);
  for (const Corner& corner : corners) {
    const int centre = static_cast<int>(out.vertices.size());
    out.vertices.push_back({corner.centre, color, {0, 0}});
    const int first = AppendArc(out, corner, r, segments, color, box, {0, 0, 1, 1});
    for (int s = 0; s < segments; ++s) {
      out.indices.insert(out.indices.end(), {centre, first + s, first + s + 1});
      AppendRingStep(out, first + s, first + s + 1, first + s + perCorner, first + s + 1 + perCorner);
    }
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
