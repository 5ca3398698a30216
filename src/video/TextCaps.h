#pragma once
#include <cstddef>
#include <memory_resource>
#include <string>

#include "platform/TextLayout.h"

namespace video {

// The longest texts the configuration files may give, in characters: far above any real title or
// description, and small enough that a hostile file cannot make a label or a search slow.
struct TextCaps {
    static constexpr std::size_t kName = 200;
    static constexpr std::size_t kDescription = 2000;
    static constexpr std::size_t kShort = 32;  // durations, numbers of seconds

    // Cuts `text` to `maxCharacters` and counts it in `cut` when it was longer.
    static void Cap(std::string& text, std::size_t maxCharacters, int& cut) {
        // No text has more characters than bytes: the common short text needs no walk.
        if (text.size() > maxCharacters && platform::KeepFirstCodePoints(text, maxCharacters)) ++cut;
    }
    // The same for a text kept in its records' arena (only a hostile file has one this long).
    static void Cap(std::pmr::string& text, std::size_t maxCharacters, int& cut) {
        if (text.size() <= maxCharacters) return;
        std::string kept(text);
        if (!platform::KeepFirstCodePoints(kept, maxCharacters)) return;
        text.resize(kept.size());
        ++cut;
    }
};

}  // namespace video
