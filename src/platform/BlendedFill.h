#pragma once
// A rectangle of one see-through colour blended straight into a picture in memory, pixel for pixel as SDL's
// software renderer blends a filled rectangle (the colour taken times its alpha, each pixel's channels times
// the rest, both rounded down), two channels a sum and with no division, so a fading sheet over the whole
// screen costs a fraction of the renderer's pass.

#include <SDL.h>

namespace platform {

// Blends `rect` (cut to the picture's clip rectangle) of the ARGB8888 `target` with the colour, as the
// software renderer drawing into it fills the rectangle in the blend mode BLEND. False, with nothing drawn,
// for another format.
[[nodiscard]] bool BlendFillRect(SDL_Surface& target, const SDL_Rect& rect, SDL_Color color);

}  // namespace platform
