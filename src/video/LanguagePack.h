#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "video/Season.h"

namespace video {

// One language's part of the catalogue.
struct LanguagePack {
    std::string Name;
    std::string DirName;
    std::vector<std::shared_ptr<Season>> Seasons;

    // The pack's folder and language segment: DirName, or Name when a catalogue leaves DirName out.
    [[nodiscard]] std::string_view FolderName() const { return DirName.empty() ? std::string_view(Name) : std::string_view(DirName); }
};

// The loaded catalogue: one pack per language.
using Catalogue = std::vector<LanguagePack>;

}  // namespace video
