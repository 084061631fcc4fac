// Rectangles with rounded corners for SDL_RenderGeometry. Edges are anti-aliased with a one-pixel
// ring that fades from the fill colour to transparent, so corners look smooth on every renderer,
// the software one included.
//
// A textured rectangle is one fan of triangles. A plain-coloured one is split: its straight middle
// is up to three whole-pixel rectangles that a plain fill draws fast (the software renderer spends
// most of a frame on triangles otherwise), and only the four corners are triangles.
#pragma once

#include <SDL.h>

#include <array>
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

// Adds the four corners of such a rectangle: each a quarter disc with its soft edge.
void AppendRoundedCorners(Geometry& out, const SDL_Rect& rect, int radius, SDL_Color color);

}  // namespace engine::sdl
