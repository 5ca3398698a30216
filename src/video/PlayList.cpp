/*
 * Writes a list to the editor log in a fixed order, name, id, then one line per episode name,
 * passing over null episode entries.
 */
#include "video/PlayList.h"

#include "framework/StringExtensions.h"
#include "video/Series.h"

namespace video {

void PlayList::ToLog() const {
    framework::StringExtensions::LogEditor("PlaylistName = " + Name);
    framework::StringExtensions::LogEditor("PlaylistId = " + std::to_string(Id));
    for (const auto& series : Series)
        if (series) framework::StringExtensions::LogEditor(series->Name);
}

}  // namespace video
