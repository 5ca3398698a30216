/*
 * Supplies the hit test for GUI rectangles and the parser that splits a colour-wrapped text into
 * its colour and inner text.
 */
#include "platform/ImmediateGui.h"

#include <cstdlib>

namespace platform {

bool GuiRect::Contains(Vec2 point) const {
    // A mirrored rectangle is tested over the area it covers: x 10 with width -4 spans 6 up to,
    // not including, 10.
    const float left = width < 0 ? x + width : x, top = height < 0 ? y + height : y;
    return point.x >= left && point.x < left + std::abs(width) && point.y >= top && point.y < top + std::abs(height);
}

GuiColoredText ParseGuiColorTag(std::string_view text) {
    constexpr std::string_view open = "<color=#", close = "</color>";
    if (!text.starts_with(open) || !text.ends_with(close)) return {std::nullopt, text};
    const auto end = text.find('>', open.size());
    if (end == std::string_view::npos || end != open.size() + 6) return {std::nullopt, text};
    const std::string hex(text.substr(open.size(), 6));
    char* stop = nullptr;
    const unsigned long value = std::strtoul(hex.c_str(), &stop, 16);
    if (stop != hex.c_str() + 6) return {std::nullopt, text};
    // FF8000 gives red 255, green 128 and blue 0, as each cast keeps the low byte.
    const Color color = Color::FromRgba32(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
    const std::size_t first = end + 1;
    if (first + close.size() > text.size()) return {std::nullopt, text};
    // The result is a view into the caller's text, which must outlive it.
    return {color, text.substr(first, text.size() - close.size() - first)};
}

}  // namespace platform
