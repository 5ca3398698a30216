#pragma once
// Icon glyphs as shapes, drawn in a square box of `size` design pixels around `centre`. They are plain
// silhouettes; the caller paints them (white with a shadow on buttons, coloured with a rim elsewhere).

#include <string>
#include <vector>

#include "Shape.h"

namespace art {

enum class Glyph {
    Play, Pause, Next, Previous, Back, Home, Close, Check, Plus, Download, Downloaded, Stop, Delete, DeleteAll,
    Heart, HeartOutline, Search, Keyboard, Backspace, Enter, Shift, Replay, Settings, Games, Video, Store,
    MoreApps, Lock, Unlock, Bell, Mail, Star, New, NoInternet, SoundOn, SoundOff, Music, Globe, Clock, Gift,
    ChevronLeft, ChevronRight,
};

[[nodiscard]] Shape MakeGlyph(Glyph glyph, Vec2 centre, float size);
// The sprite-name part of a glyph ("Play", "HeartOutline", ...).
[[nodiscard]] std::string GlyphName(Glyph glyph);
[[nodiscard]] std::vector<Glyph> AllGlyphs();

}  // namespace art
