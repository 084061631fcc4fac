/*
 * Compares two recorded drawing steps field by field, so that two frames' lists can be compared as
 * plain vectors; SDL's rectangles and colours bring no equality of their own.
 */
#include "engine/sdl/frontend/draw_list.h"

namespace engine::sdl {
namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

bool operator==(const DrawItem& a, const DrawItem& b) {
  // Texture and font compare by pointer, so a texture changed in place differs only through its
  // version.
  return a.kind == b.kind && a.clip.has_value() == b.clip.has_value() && (!a.clip || Same(*a.clip, *b.clip)) &&
         Same(a.dest, b.dest) && Same(a.color, b.color) && a.radius == b.radius && a.texture == b.texture &&
         a.version == b.version && Same(a.source, b.source) && Same(a.uv, b.uv) && a.flip == b.flip &&
         a.layer == b.layer && a.font == b.font && a.text == b.text;
}

}  // namespace engine::sdl
