#include "platform/BlendedFill.h"

#include <cstdint>

namespace platform {

bool BlendFillRect(SDL_Surface& target, const SDL_Rect& rect, SDL_Color color) {
    if (!target.format || target.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&target) || !target.pixels) return false;
    // A rectangle less than a pixel wide or high still fills one, as the renderer's does.
    SDL_Rect wanted = rect;
    if (wanted.w < 1) wanted.w = 1;
    if (wanted.h < 1) wanted.h = 1;
    SDL_Rect area{};
    if (!SDL_IntersectRect(&wanted, &target.clip_rect, &area)) return true;
    const std::uint32_t a = color.a, rest = 255 - a;
    if (a == 0) return true;  // every channel times 255 over 255: the pixels stay as they are
    const std::uint32_t r = color.r * a / 255, g = color.g * a / 255, b = color.b * a / 255;
    const std::uint32_t addRb = (r << 16) | b, addAg = (a << 16) | g;
    // Both 16-bit halves of the sum divided by 255, rounded down: exact for every product of two channels.
    auto over255 = [](std::uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; };
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch) + area.x;
        for (int x = 0; x < area.w; ++x) {
            const std::uint32_t p = pixel[x];
            const std::uint32_t rb = over255((p & 0x00FF00FFu) * rest) + addRb;
            const std::uint32_t ag = over255(((p >> 8) & 0x00FF00FFu) * rest) + addAg;
            pixel[x] = (ag << 8) | rb;
        }
    }
    return true;
}

}  // namespace platform
