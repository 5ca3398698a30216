/*
 * Opens font files at pixel sizes through SDL_ttf and answers questions about their glyphs. A name
 * passes through the aliases to a face number, which indexes faces_; that entry keeps the file's
 * bytes, the open sizes and the cached answers about glyphs and ink. Get is the one place that
 * opens a size, and HasGlyph and Ink go through it. The count of open sizes is shared by all
 * faces, so opening one face can close the sizes of another.
 */
#include "platform/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/ResourceStore.h"

namespace platform {
namespace {
// Sizes of every face open at once before the oldest set is closed (auto-size tries many).
constexpr std::size_t kMaxOpenSizes = 96;
}  // namespace

Fonts::Fonts(const ResourceStore& store) : store_(store) {
    ready_ = TTF_Init() == 0;  // counted by the library, so several owners may start it
    aliases_["Fonts/MainFont SDF"] = std::string(kRegular);
    aliases_["Fonts/LogoFont SDF"] = std::string(kBold);
    aliases_["MainFont SDF"] = std::string(kRegular);
    aliases_["LogoFont SDF"] = std::string(kBold);
    fallbackAssets_ = {std::string(kRegular), std::string(kArabic)};
}

Fonts::~Fonts() {
    // Fonts must be closed before TTF_Quit and while the bytes they read from still exist, so this
    // comes first.
    Trim();
    if (ready_) TTF_Quit();
}

void Fonts::SetAlias(std::string name, std::string asset) { aliases_[std::move(name)] = std::move(asset); }

void Fonts::SetFallbacks(std::vector<std::string> assets) {
    fallbackAssets_ = std::move(assets);
    // Lowering the flag is enough: the next FallbackFaces call clears the old list and resolves
    // the new one.
    fallbacksResolved_ = false;
}

std::optional<Fonts::FaceId> Fonts::Face(std::string_view asset) {
    if (!ready_ || asset.empty()) return std::nullopt;
    // One step only: an alias that names another alias is not followed further.
    if (auto alias = aliases_.find(asset); alias != aliases_.end()) asset = alias->second;
    if (auto it = faceByAsset_.find(asset); it != faceByAsset_.end()) {
        if (faces_[static_cast<std::size_t>(it->second)].file.empty()) return std::nullopt;
        return it->second;
    }
    // A missing asset gets an entry too, with an empty file, so later calls are answered from
    // faceByAsset_ without asking the store again.
    FaceFile face;
    face.asset = std::string(asset);
    if (auto path = store_.FilePath(asset)) face.file = path->string();
    // The number is the index in faces_, whose entries are never removed, so it stays good as long
    // as this object.
    const auto id = static_cast<FaceId>(faces_.size());
    const bool exists = !face.file.empty();
    faces_.push_back(std::move(face));
    faceByAsset_.emplace(std::string(asset), id);
    if (!exists) return std::nullopt;
    return id;
}

const std::vector<Fonts::FaceId>& Fonts::FallbackFaces() {
    if (!fallbacksResolved_) {
        fallbacksResolved_ = true;
        fallbackFaces_.clear();
        for (const auto& asset : fallbackAssets_)
            if (auto face = Face(asset)) fallbackFaces_.push_back(*face);
    }
    return fallbackFaces_;
}

_TTF_Font* Fonts::Get(FaceId face, int pixelSize) {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) return nullptr;
    FaceFile& f = faces_[static_cast<std::size_t>(face)];
    if (f.file.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = f.sizes.find(pixelSize); it != f.sizes.end()) return it->second;
    // With 96 sizes open, the next new one closes them all and leaves just itself open. A pointer
    // from an earlier Get must therefore not be used after a call that may open another size.
    if (openCount_ >= kMaxOpenSizes) Trim();
    // At 72 dots per inch a point is a pixel.
    if (f.bytes.empty()) {
        std::ifstream in(f.file, std::ios::binary);
        f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (f.bytes.empty()) return nullptr;
    }
    // SDL reads these bytes in place, so they must outlive the font; Trim leaves them alone. The 1
    // passed below hands the stream to the library, which closes it.
    SDL_RWops* source = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    TTF_Font* font = source ? TTF_OpenFontDPIRW(source, 1, pixelSize, 72, 72) : nullptr;
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    f.sizes.emplace(pixelSize, font);
    ++openCount_;
    return font;
}

bool Fonts::HasGlyph(FaceId face, char32_t codePoint) {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) return false;
    FaceFile& f = faces_[static_cast<std::size_t>(face)];
    if (auto it = f.glyphs.find(codePoint); it != f.glyphs.end()) return it->second;
    // Which glyphs a font has does not depend on its size, so any open size will do.
    TTF_Font* font = f.sizes.empty() ? Get(face, 16) : f.sizes.begin()->second;
    const bool has = font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
    f.glyphs.emplace(codePoint, has);
    return has;
}

std::optional<Fonts::LetterInk> Fonts::Ink(FaceId face, int pixelSize) {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) return std::nullopt;
    pixelSize = std::clamp(pixelSize, 1, 512);
    FaceFile& f = faces_[static_cast<std::size_t>(face)];
    if (auto it = f.ink.find(pixelSize); it != f.ink.end()) return it->second;
    // With this size open, HasGlyph in the loop finds an open size and opens none, so it cannot
    // set off a Trim that would close this font midway.
    TTF_Font* font = Get(face, pixelSize);
    if (!font) return std::nullopt;
    // Capitals and descenders of Latin and Cyrillic; alef with hamza above and below, the deep letters of
    // Arabic, and the presentation forms that prepared right-to-left text is made of.
    static constexpr char32_t kSample[] = {U'H', U'g', U'j', U'p', U'y', U'Q', 0x0419, 0x0449, 0x0443, 0x0623, 0x0625, 0x0644, 0x0639,
                                           0x064A, 0x0631, 0x062C, 0xFE83, 0xFE87, 0xFEDF, 0xFECB, 0xFEF1, 0xFEAE, 0xFE9D};
    std::optional<LetterInk> ink;
    for (char32_t cp : kSample) {
        if (!HasGlyph(face, cp)) continue;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
        if (!ink) ink.emplace();
        // Heights count up from the baseline: a glyph with maxY 12 and minY -4 gives above 12 and
        // below 4, and one resting on the baseline leaves below as it was.
        ink->above = std::max(ink->above, maxY);
        ink->below = std::max(ink->below, -minY);
    }
    // A face with none of the letters is recorded as well, so the sample is not measured again at
    // this size.
    f.ink.emplace(pixelSize, ink);
    return ink;
}

void Fonts::Trim() {
    for (auto& f : faces_) {
        for (auto& [size, font] : f.sizes) TTF_CloseFont(font);
        f.sizes.clear();
    }
    openCount_ = 0;
}

}  // namespace platform
