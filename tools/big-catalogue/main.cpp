// big-catalogue --out DIR [--episodes N] [--packs N] [--per-season N] --picture FILE
// Writes a content tree with N episodes for the content server to serve (--root DIR).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "BigCatalogue.h"

int main(int argc, char** argv) {
    big_catalogue::Shape shape;
    std::string out, picturePath;
    // Flags and values are taken in pairs, and a repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string value = argv[i + 1];
        try {
            if (flag == "--out") out = value;
            else if (flag == "--picture") picturePath = value;
            else if (flag == "--episodes") shape.episodes = std::stoi(value);
            else if (flag == "--packs") shape.packs = std::stoi(value);
            else if (flag == "--per-season") shape.episodesPerSeason = std::stoi(value);
            else {
                std::fprintf(stderr, "unknown option %s\n", argv[i]);
                return 2;
            }
        } catch (const std::exception&) {
            // std::stoi throws both for text that is no number and for one too large for an int,
            // so both end with this message.
            std::fprintf(stderr, "%s wants a number, not \"%s\"\n", argv[i], value.c_str());
            return 2;
        }
    }
    // Zero episodes is allowed and gives packs with no seasons, but packs and season length must
    // be at least one.
    if (out.empty() || picturePath.empty() || shape.episodes < 0 || shape.packs < 1 || shape.episodesPerSeason < 1) {
        std::fprintf(stderr, "usage: %s --out DIR --picture FILE [--episodes N] [--packs N] [--per-season N]\n", argv[0]);
        return 2;
    }
    std::ifstream in(picturePath, std::ios::binary);
    const std::string picture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read the stream buffer directly and do not set the stream's end flag, so a
    // failed state here comes from the open. An empty file passes and becomes an empty picture.
    if (!in && !in.eof()) {
        std::fprintf(stderr, "cannot read %s\n", picturePath.c_str());
        return 1;
    }
    if (auto error = big_catalogue::Write(out, shape, picture)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    std::printf("%d episodes written below %s\n", shape.episodes, out.c_str());
    return 0;
}
