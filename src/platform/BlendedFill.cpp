#include "platform/BlendedFill.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr int kLanes = 4;
using Lanes = std::uint32_t __attribute__((vector_size(kLanes * sizeof(std::uint32_t))));

// Both 16-bit halves of each sum divided by 255, rounded down: exact for every product of two channels.
template <class T>
T Over255(T x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// One pixel (or one in each lane): its channels times the rest, plus the premultiplied colour.
template <class T>
T Blend(T p, std::uint32_t rest, std::uint32_t addRb, std::uint32_t addAg) {
    const T rb = Over255((p & 0x00FF00FFu) * rest) + addRb;
    const T ag = Over255(((p >> 8) & 0x00FF00FFu) * rest) + addAg;
    return (ag << 8) | rb;
}

}  // namespace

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
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch) + area.x;
        int x = 0;
        // Four pixels a step in the machine's vector registers, the rest one by one: the same sums either way.
        for (; x + kLanes <= area.w; x += kLanes) {
            Lanes p;
            std::memcpy(&p, row + x, sizeof p);
            p = Blend(p, rest, addRb, addAg);
            std::memcpy(row + x, &p, sizeof p);
        }
        for (; x < area.w; ++x) row[x] = Blend(row[x], rest, addRb, addAg);
    }
    return true;
}

}  // namespace platform
