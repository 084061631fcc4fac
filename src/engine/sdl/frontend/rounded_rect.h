// Rectangles with rounded corners.
//
// A plain-coloured one is drawn as up to three whole-pixel rectangles for its straight middle and
// its four corners copied from a disc picture whose alpha is each pixel's coverage (the share of
// the pixel inside the circle, found by sampling), tinted to the fill: the edge is anti-aliased
// the same on every renderer, the software one included, and corners meet the middle without a
// seam, as both lie on whole pixels.
//
// A textured one (a photo with round corners) is one fan of triangles for SDL_RenderGeometry,
// its edge softened by a one-pixel ring that fades from the picture to transparent.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

struct Geometry {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Adds the whole rectangle (pixels) with corners of the radius (pixels, capped at half the shorter
// side). uv gives the texture coordinates of the rectangle's corners, for a textured fill.
void AppendRoundedRect(Geometry& out, const SDL_FRect& rect, float radius, SDL_Color color,
                       const SDL_FRect& uv = {0, 0, 1, 1});

// A plain rounded rectangle snapped to whole pixels: the middle as rectangles (some may be empty)
// and the radius its corners take.
struct RoundedRectParts {
  SDL_Rect bounds{};
  int radius = 0;
  std::array<SDL_Rect, 3> bars{};  // the full-height middle, then the left and right strips
};
RoundedRectParts SplitRoundedRect(const SDL_FRect& rect, float radius);

// The coverage of a disc of the radius (whole pixels) in a square of twice that side, row by row:
// 255 for a pixel wholly inside the circle, 0 for one wholly outside, the share inside between.
[[nodiscard]] std::vector<std::uint8_t> DiscCoverage(int radius);

// Disc pictures by radius (white, the coverage as alpha), made when first asked for, owned here.
class CornerDiscs {
 public:
  explicit CornerDiscs(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~CornerDiscs();
  CornerDiscs(const CornerDiscs&) = delete;
  CornerDiscs& operator=(const CornerDiscs&) = delete;

  // nullptr when the renderer cannot make the texture.
  SDL_Texture* Get(int radius);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<int, SDL_Texture*> discs_;
};

// Fills the rectangle (pixels) with corners of the radius in the colour, alpha included.
void FillRoundedRect(SDL_Renderer* renderer, CornerDiscs& discs, const SDL_FRect& rect, float radius,
                     SDL_Color color);

}  // namespace engine::sdl
