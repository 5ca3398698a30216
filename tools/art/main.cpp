// The art generator: draws every atlas at 1x and 2x and writes the pictures and data assets, checks what
// was written, or writes the sprite list.
//
//   art_generator --out <resource root> [--preview <folder>]
//   art_generator --check <resource root>
//   art_generator --doc <file>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "AtlasCheck.h"
#include "AtlasWriter.h"
#include "ScenePreview.h"
#include "SpriteDoc.h"

namespace {

// Exit code 2 marks a wrong command line, while work that fails ends with 1.
int Usage() {
    std::fprintf(stderr, "usage: art_generator --out <root> [--preview <folder>] | --check <root> | --doc <file>\n");
    return 2;
}

// Names must be unique within an atlas and sizes sane before anything is drawn.
bool CatalogueIsSound(const std::vector<art::AtlasDef>& atlases) {
    // The result is collected rather than returned at the first problem, so one run reports every
    // bad sprite. The name set is made anew for each atlas, which lets two atlases use the same
    // sprite name.
    bool sound = true;
    for (const art::AtlasDef& atlas : atlases) {
        std::set<std::string> names;
        for (const art::SpriteDef& s : atlas.sprites) {
            if (!names.insert(s.name).second) {
                std::fprintf(stderr, "art: %s has two sprites named %s\n", atlas.name.c_str(), s.name.c_str());
                sound = false;
            }
            // Borders may use up the whole sprite but not overlap: a width of 20 with 10 left and
            // 10 right passes, 10 and 11 does not.
            if (s.width <= 0 || s.height <= 0 || s.border.left + s.border.right > s.width || s.border.top + s.border.bottom > s.height) {
                std::fprintf(stderr, "art: %s %s has a bad size or border\n", atlas.name.c_str(), s.name.c_str());
                sound = false;
            }
        }
    }
    return sound;
}

// Works through the atlases in order and stops at the first failure. Nothing is rolled back, so
// atlases finished before the failure stay written.
int Generate(const std::filesystem::path& root, const std::filesystem::path& preview) {
    const auto atlases = art::AllAtlases();
    if (!CatalogueIsSound(atlases)) return 1;
    for (const art::AtlasDef& atlas : atlases) {
        std::vector<art::FrameSize> sizes;
        for (const art::SpriteDef& s : atlas.sprites) sizes.push_back({s.width, s.height});
        // Packing happens once, on the 1x sizes, and both scales are drawn from that one layout,
        // so the two pictures keep the same arrangement.
        const auto layout = art::PackShelves(sizes, art::kFramePadding, art::kMaxAtlasSide);
        if (!layout) {
            long area = 0;
            // Padding counts on both sides of a frame: with a padding of 2, a 40 by 20 sprite
            // would take 44 by 24, or 1056 square pixels.
            for (const art::FrameSize& f : sizes)
                area += static_cast<long>(f.width + 2 * art::kFramePadding) * (f.height + 2 * art::kFramePadding);
            std::fprintf(stderr, "art: the sprites of %s (%ld square pixels at 1x) do not fit in %dx%d\n", atlas.name.c_str(), area,
                         art::kMaxAtlasSide * 2, art::kMaxAtlasSide * 2);
            return 1;
        }
        for (int scale : {1, 2}) {
            const auto written = art::WriteAtlas(atlas, *layout, root, scale, preview);
            if (!written.ok) {
                std::fprintf(stderr, "art: %s\n", written.error.c_str());
                return 1;
            }
        }
        std::printf("art: %s %dx%d (%zu sprites)\n", atlas.name.c_str(), layout->width * 2, layout->height * 2, atlas.sprites.size());
    }
    // Scene previews are optional and come last, after every atlas has been written.
    if (!preview.empty() && !art::WriteScenePreviews(atlases, preview)) {
        std::fprintf(stderr, "art: cannot write the scene previews into %s\n", preview.string().c_str());
        return 1;
    }
    return 0;
}

int Check(const std::filesystem::path& root) {
    std::vector<std::string> names;
    // The expected names come from the catalogue, not from the folder, so the check is told of
    // every atlas that should be there.
    for (const art::AtlasDef& atlas : art::AllAtlases()) names.push_back(atlas.name);
    const auto errors = art::CheckAtlases(root, names);
    for (const std::string& e : errors) std::fprintf(stderr, "art check: %s\n", e.c_str());
    if (errors.empty()) std::printf("art check: %zu atlases are sound\n", names.size());
    return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out, check, doc, preview;
    // Arguments are read as flag and value pairs. The bound keeps argv[i + 1] in range, and a flag
    // left without a value is caught by the parity test below.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        else if (std::strcmp(argv[i], "--check") == 0) check = argv[i + 1];
        else if (std::strcmp(argv[i], "--doc") == 0) doc = argv[i + 1];
        else if (std::strcmp(argv[i], "--preview") == 0) preview = argv[i + 1];
        else return Usage();
    }
    // The program name plus whole pairs makes argc odd, so an even count means a flag lacks its
    // value. No arguments at all also ends here.
    if (argc < 3 || argc % 2 == 0) return Usage();
    // The sprite list needs no image library, so it is written before SDL_image starts, and any
    // other options given with it are ignored.
    if (!doc.empty()) return art::WriteSpriteDoc(art::AllAtlases(), doc) ? 0 : 1;
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "art: SDL_image has no PNG support: %s\n", IMG_GetError());
        return 1;
    }
    int rc = 0;
    if (!out.empty()) rc = Generate(out, preview);
    // Given both --out and --check, the check runs only after a successful generation, so one call
    // can write and then verify. Both outcomes fall through to IMG_Quit.
    if (rc == 0 && !check.empty()) rc = Check(check);
    IMG_Quit();
    return rc;
}
