#pragma once
// The font assets of text labels ("Fonts/DejaVuSans" and the like, found through the resource store), each
// opened once per pixel size. A glyph the label's font lacks is taken from the first fallback font that
// has it, so Latin digits in an Arabic label and Arabic words in a Latin one still show.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace platform {

class ResourceStore;

class Fonts {
public:
    static constexpr std::string_view kRegular = "Fonts/DejaVuSans";
    static constexpr std::string_view kBold = "Fonts/DejaVuSans-Bold";
    static constexpr std::string_view kArabic = "Fonts/NotoSansArabic-Regular";
    static constexpr std::string_view kArabicBold = "Fonts/NotoSansArabic-Bold";

    // Faces are numbers handed out in the order their assets are first asked for.
    using FaceId = int;

    explicit Fonts(const ResourceStore& store);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // False when the font library did not start; every lookup then gives none.
    [[nodiscard]] bool Ready() const { return ready_; }

    // Another name for an asset ("Fonts/MainFont SDF" for the regular font).
    void SetAlias(std::string name, std::string asset);
    // The fonts asked, in order, for glyphs a label's font lacks.
    void SetFallbacks(std::vector<std::string> assets);

    // The face of an asset (a resource path or an alias); none when no such font file exists.
    [[nodiscard]] std::optional<FaceId> Face(std::string_view asset);
    [[nodiscard]] const std::vector<FaceId>& FallbackFaces();
    // The face opened at a pixel size (clamped to 1..512); null when it cannot be opened.
    [[nodiscard]] _TTF_Font* Get(FaceId face, int pixelSize);
    [[nodiscard]] bool HasGlyph(FaceId face, char32_t codePoint);

    // How far the face's letters reach above and below the baseline at a pixel size: the tallest and the
    // deepest of a sample of Latin, Cyrillic and Arabic letters that it has. None when it has none of them.
    struct LetterInk {
        int above = 0;
        int below = 0;
    };
    [[nodiscard]] std::optional<LetterInk> Ink(FaceId face, int pixelSize);

    // Closes every opened size (they open again on demand).
    void Trim();

private:
    struct FaceFile {
        std::string asset;
        std::string file;  // empty: the asset does not exist
        // The file's bytes, read once: every size reads its glyphs from memory, not by seeks in the file.
        std::vector<char> bytes;
        std::map<int, _TTF_Font*> sizes;
        std::map<char32_t, bool> glyphs;
        std::map<int, std::optional<LetterInk>> ink;
    };

    const ResourceStore& store_;
    bool ready_ = false;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::vector<std::string> fallbackAssets_;
    std::vector<FaceId> fallbackFaces_;
    bool fallbacksResolved_ = false;
    std::vector<FaceFile> faces_;
    std::map<std::string, FaceId, std::less<>> faceByAsset_;
    std::size_t openCount_ = 0;
};

}  // namespace platform
