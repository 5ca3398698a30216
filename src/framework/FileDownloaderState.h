#pragma once
#include "platform/EnumNames.h"

namespace framework {

// Where the shared downloader stands. Aborted lasts from AbortDownload until the aborted request's
// completion arrives.
enum class FileDownloaderState {
    Idle = 0,
    DownloadInProgress = 1,
    Aborted = 2,
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::FileDownloaderState> {
    using E = framework::FileDownloaderState;
    static constexpr platform::EnumMember<E> members[] = {
        {E::Idle, "Idle"},
        {E::DownloadInProgress, "DownloadInProgress"},
        {E::Aborted, "Aborted"},
    };
};
