/*
 * Saves the window's current frame as a PNG and measures or pictures how two images differ. Both
 * comparisons read the surfaces directly as 32-bit pixels, byte by byte, and need two non-empty
 * images of equal size.
 */
#include "platform/Screenshot.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/Window.h"

namespace platform {
namespace {
// Rows are found by pitch, in bytes, because a surface may pad its rows beyond width times four.
const Uint32* PixelRow(const Texture& t, int y) {
    const SDL_Surface* s = t.Surface();
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}
}  // namespace

bool Screenshot::Save(const Window& window, const std::filesystem::path& file, std::string* error) {
    auto frame = window.CaptureFrame();
    if (!frame) {
        if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    std::error_code ec;
    // The error code stops this from throwing; it is not checked, so the outcome rests on SavePng.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return frame->SavePng(file, error);
}

ImageDifference Screenshot::Compare(const Texture& a, const Texture& b, int channelTolerance) {
    ImageDifference d;
    // Images that cannot be compared get the largest possible differences, so a threshold test on
    // them fails.
    if (a.Empty() || b.Empty() || a.Width() != b.Width() || a.Height() != b.Height()) {
        d.meanAbsoluteDifference = 255;
        d.differingPixelFraction = 1;
        d.maxChannelDifference = 255;
        return d;
    }
    d.sameSize = true;
    // A 3840x2160 pair differing fully sums to 8,460,288,000, more than 32 bits hold.
    unsigned long long sum = 0, differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const Uint32* ra = PixelRow(a, y);
        const Uint32* rb = PixelRow(b, y);
        for (int x = 0; x < a.Width(); ++x) {
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int diff = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF));
                sum += static_cast<unsigned long long>(diff);
                worst = std::max(worst, diff);
            }
            d.maxChannelDifference = std::max(d.maxChannelDifference, worst);
            // A pixel counts once, by its worst channel, and a difference equal to the tolerance
            // is still accepted.
            if (worst > channelTolerance) ++differing;
        }
    }
    const double pixels = static_cast<double>(a.Width()) * a.Height();
    // The mean is over channels, the fraction over pixels. In a 2x1 image with one channel off by
    // 40, the mean is 40 / 8 = 5 and, at a tolerance below 40, the fraction is 0.5.
    d.meanAbsoluteDifference = static_cast<double>(sum) / (pixels * 4);
    d.differingPixelFraction = static_cast<double>(differing) / pixels;
    return d;
}

std::shared_ptr<Texture> Screenshot::DifferenceImage(const Texture& a, const Texture& b) {
    if (a.Empty() || b.Empty() || a.Width() != b.Width() || a.Height() != b.Height()) return nullptr;
    auto out = Texture::Blank(a.Width(), a.Height());
    if (!out) return nullptr;
    for (int y = 0; y < a.Height(); ++y) {
        const Uint32* ra = PixelRow(a, y);
        const Uint32* rb = PixelRow(b, y);
        auto* ro = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->Surface()->pixels) + static_cast<std::ptrdiff_t>(y) * out->Surface()->pitch);
        for (int x = 0; x < a.Width(); ++x) {
            // The top byte starts full and the loop stops before it, so differences there are not
            // shown.
            Uint32 px = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const int diff = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF));
                // Amplified to make small differences visible: 10 becomes 40, and anything from 64
                // up is capped at 255.
                px |= static_cast<Uint32>(std::min(255, diff * 4)) << shift;
            }
            ro[x] = px;
        }
    }
    out->Invalidate();
    return out;
}

}  // namespace platform
