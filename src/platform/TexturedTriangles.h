#pragma once
// Textured triangles drawn straight into a picture in memory, pixel for pixel as SDL's software renderer draws
// them through SDL_RenderGeometry: the same integer raster (vertices truncated to whole pixels, pixel centres,
// the top-left rule), the same nearest texel and the same tint and blend sums. The renderer looks at every
// pixel of each triangle's bounding box and converts each one through its generic pixel formats; this walks
// only the spans inside the triangle, steps the texel coordinates instead of dividing for them, and passes
// over clear texels, which leave the pixel as it was.

#include <SDL.h>

#include <span>

namespace platform {

// Draws `indices` (three a triangle, into `vertices`) with `picture` blended over `target`, both ARGB8888, as
// the software renderer drawing into `target` would with the picture's texture in the blend mode BLEND.
// Draws nothing and returns false when it cannot promise the renderer's pixels: other formats, vertices of
// more than one colour, texture points outside the picture, sums that overflow the renderer's integers, or
// two triangles the renderer would take for a rectangle and copy as one; the caller then hands the
// triangles to the renderer.
[[nodiscard]] bool DrawTexturedTriangles(SDL_Surface& target, const SDL_Surface& picture, std::span<const SDL_Vertex> vertices,
                                         std::span<const int> indices);

}  // namespace platform
