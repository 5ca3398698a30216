/*
 * Loads the connection settings on the first call and answers later calls from the kept copy.
 */
#include "framework/LocalizationConnectionSettings.h"

#include "framework/FileManager.h"
#include "framework/LocalizationConsts.h"

namespace framework {

const LocalizationConnectionSettingsData& LocalizationConnectionSettings::ConnectionSettingsData() {
    // A failed load stores the defaults too, so the file is not tried again.
    if (!_data)
        _data = _fileManager.LoadFromResources<LocalizationConnectionSettingsData>(LocalizationConsts::ConnectionSettingsFile)
                    .value_or(LocalizationConnectionSettingsData{});
    return *_data;
}

}  // namespace framework
