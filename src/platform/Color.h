#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {

// An RGBA colour with channels from 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // From 0..255 channels, as colours are written in scene data.
    static constexpr Color FromRgba32(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                      std::uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    // A channel as a byte: clamped to 0..1, then rounded (so 0.5 gives 128).
    static std::uint8_t ChannelByte(float channel) {
        if (!(channel > 0.0f)) return 0;  // NaN counts as 0
        return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
    }

    // Six upper-case hexadecimal digits of red, green and blue; alpha is left out ("FF0000" for red).
    [[nodiscard]] std::string ToHexRgb() const {
        constexpr char digits[] = "0123456789ABCDEF";
        std::string hex;
        hex.reserve(6);
        for (float channel : {r, g, b}) {
            auto byte = ChannelByte(channel);
            hex += digits[byte >> 4];
            hex += digits[byte & 0x0F];
        }
        return hex;
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
