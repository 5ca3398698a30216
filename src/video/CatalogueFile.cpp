#include "video/CatalogueFile.h"

#include <algorithm>
#include <string>

#include "video/CatalogueJson.h"
#include "video/CatalogueReader.h"
#include "video/ConfigText.h"
#include "video/PathSegments.h"
#include "video/TextCaps.h"

namespace video {

static_assert(ConfigText::kReadPadding >= CatalogueReader::kPadding);

namespace {
// Long hostile values stay readable in the log.
std::string Shown(std::string_view value) {
    constexpr std::size_t kMax = 64;
    if (value.size() <= kMax) return std::string(value);
    return std::string(value.substr(0, kMax)) + "... (" + std::to_string(value.size()) + " bytes)";
}

void Emit(const CatalogueFile::Log& log, const std::string& line) {
    if (log) log(line);
}
}  // namespace

void CatalogueFile::DropUnsafeEntries(Catalogue& catalogue, const Log& log) {
    std::erase_if(catalogue, [&log](const LanguagePack& pack) {
        if (PathSegments::IsPlainName(pack.FolderName())) return false;
        Emit(log, "Catalogue: language pack dropped, its folder name is not a plain name: \"" + Shown(pack.FolderName()) + "\"");
        return true;
    });
    for (auto& pack : catalogue) {
        std::erase_if(pack.Seasons, [&](const std::shared_ptr<Season>& season) {
            if (!season) return true;
            if (PathSegments::IsPlainName(season->DirName)) return false;
            Emit(log, "Catalogue: season dropped from pack " + std::string(pack.FolderName()) +
                          ", its folder name is not a plain name: \"" + Shown(season->DirName) + "\"");
            return true;
        });
        for (auto& season : pack.Seasons) {
            std::erase_if(season->Series, [&](const std::shared_ptr<Series>& series) {
                if (!series) return true;
                if (PathSegments::IsPlainName(series->ID)) return false;
                Emit(log, "Catalogue: episode dropped from " + std::string(pack.FolderName()) + "/" + season->DirName +
                              ", its ID is not a plain name: \"" + Shown(series->ID) + "\"");
                return true;
            });
        }
    }
}

void CatalogueFile::CapTexts(Catalogue& catalogue, const Log& log) {
    int cut = 0;
    for (auto& pack : catalogue)
        for (auto& season : pack.Seasons) {
            TextCaps::Cap(season->Name, TextCaps::kName, cut);
            for (auto& series : season->Series) {
                TextCaps::Cap(series->Name, TextCaps::kName, cut);
                TextCaps::Cap(series->Desctription, TextCaps::kDescription, cut);
                TextCaps::Cap(series->DesctriptionForSearch, TextCaps::kDescription, cut);
                TextCaps::Cap(series->Duration, TextCaps::kShort, cut);
                TextCaps::Cap(series->NextButtonPush, TextCaps::kShort, cut);
            }
        }
    if (cut > 0) Emit(log, "Catalogue: " + std::to_string(cut) + " texts cut to their longest allowed length");
}

bool CatalogueFile::HoldsEpisodes(const Catalogue& catalogue) {
    return std::any_of(catalogue.begin(), catalogue.end(), [](const LanguagePack& pack) {
        return std::any_of(pack.Seasons.begin(), pack.Seasons.end(),
                           [](const std::shared_ptr<Season>& season) { return season && !season->Series.empty(); });
    });
}

std::optional<Catalogue> CatalogueFile::Parse(const std::string& text, const Log& log) {
    return Parse(text, CatalogueReader::IsPadded(text), log);
}

std::optional<Catalogue> CatalogueFile::Parse(const ConfigText::Text& text, const Log& log) { return Parse(text.View(), true, log); }

std::optional<Catalogue> CatalogueFile::Parse(std::string_view text, bool padded, const Log& log) {
    CatalogueReader::Findings findings;
    auto catalogue = CatalogueReader::Read(text, padded, &findings);
    if (!catalogue) {
        Emit(log, "Catalogue: not a catalogue: " + CatalogueJson::WhyNotACatalogue(text));
        return std::nullopt;
    }
    // The reader has looked at every name and text as it read them: a pass that would change nothing is
    // not made.
    if (findings.unsafeNames) DropUnsafeEntries(*catalogue, log);
    if (findings.longTexts) CapTexts(*catalogue, log);
    if (!HoldsEpisodes(*catalogue)) {
        Emit(log, "Catalogue: no episode in the file");
        return std::nullopt;
    }
    return catalogue;
}

}  // namespace video
