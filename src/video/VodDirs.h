/*
 * Keeps the folder names and resource paths as compile-time constants, with no state or behaviour.
 * The folder names are single path parts without slashes, so whoever joins them has to add the
 * separators.
 */
#pragma once
#include <string_view>

namespace video {

// Fixed folder names and shipped resource paths of the video library.
struct VodDirs {
    static constexpr std::string_view LowQualityVideoDirName = "Series_480p";
    static constexpr std::string_view NormalQualityVideoDirName = "Series_720p";
    static constexpr std::string_view PreviewDirName = "preview";
    static constexpr std::string_view GamesDirName = "games";
    static constexpr std::string_view LowQualityPreviewDirName = "32x32";
    static constexpr std::string_view NormalQualityPreviewDirName = "256x256";
    static constexpr std::string_view HighQualityPreviewDirName = "512x512";
    // The resource paths below spell this folder out again instead of being built from it, so
    // renaming it means changing each of them, including the cross-promotion one at the end.
    static constexpr std::string_view DefaultResourcesVodPath = "DefaultResourcesVOD";
    static constexpr std::string_view DefaultVideoCfgPath = "DefaultResourcesVOD/DefaultVideoConfig";
    static constexpr std::string_view DefaultGamesCfgPath = "DefaultResourcesVOD/DefaultGamesConfig";
    static constexpr std::string_view DefaultPreviewPath = "DefaultResourcesVOD/PreviewLod";
    static constexpr int DownloadLQPreviewTimeOut = 10;

    static constexpr std::string_view CrossPromoDirName = "CrossPromo";
    static constexpr std::string_view DefaultCrossPromoCfgPath = "DefaultResourcesVOD/DefaultCrossPromoConfig";
};

}  // namespace video
