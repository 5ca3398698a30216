/*
 * Defines the ids by which popups are requested, stored and compared, together with the table that
 * gives each id its text name. The enum carries the numbers and the EnumTraits specialisation
 * below carries the names, so both have to be kept in step.
 */
#pragma once
#include "platform/EnumNames.h"

namespace framework {

// The popups the app knows, by their stored numbers (162 and 163 are unused). 0 stands for "no popup".
enum class PopupId {
    // The numbers are written out because they are stored: renumbering an entry would make
    // existing data point at another popup.
    PopupNoInternet = 153,
    PopupDeleteAll = 154,
    PopupDeleteDownloading = 155,
    PopupRate = 156,
    PopupPush = 157,
    PopupAbortDownloadingSeries = 158,
    PopupDeleteSeries = 159,
    PopupDownloadError = 160,
    PopupBase = 161,
    PopupPushN = 164,
    PopupNewGame = 165,
    PopupNewSeries = 166,
    PopupOnNotifications = 167,
    PopupParentControlAge = 168,
    PopupNotReadyGame = 169,
    PopupExit = 170,
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::PopupId> {
    using P = framework::PopupId;
    // The compiler does not tie this table to the enum, so a new id needs its own row here.
    static constexpr platform::EnumMember<P> members[] = {
        {P::PopupNoInternet, "PopupNoInternet"},
        {P::PopupDeleteAll, "PopupDeleteAll"},
        {P::PopupDeleteDownloading, "PopupDeleteDownloading"},
        {P::PopupRate, "PopupRate"},
        {P::PopupPush, "PopupPush"},
        {P::PopupAbortDownloadingSeries, "PopupAbortDownloadingSeries"},
        {P::PopupDeleteSeries, "PopupDeleteSeries"},
        {P::PopupDownloadError, "PopupDownloadError"},
        {P::PopupBase, "PopupBase"},
        {P::PopupPushN, "PopupPushN"},
        {P::PopupNewGame, "PopupNewGame"},
        {P::PopupNewSeries, "PopupNewSeries"},
        {P::PopupOnNotifications, "PopupOnNotifications"},
        {P::PopupParentControlAge, "PopupParentControlAge"},
        {P::PopupNotReadyGame, "PopupNotReadyGame"},
        {P::PopupExit, "PopupExit"},
    };
};
