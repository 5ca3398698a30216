/*
 * Holds the connection settings of the text import and maps them to and from JSON through
 * hand-written field lists. Each reader and its writer use the same keys, which equal the member
 * names, so a key changed in one must change in the other.
 */
#pragma once
// "Localization/Settings/ConnectionSettings.json": which spreadsheets the text import reads, and the host
// of the spreadsheet service.

#include <string>

#include "platform/Json.h"

namespace framework {

struct SpreadsheetConnectionData {
    // The spreadsheet's id.
    std::string SpreadsheetApiKey;
    std::string SpreadsheetSheetName;
};

struct LocalizationConnectionSettingsData {
    SpreadsheetConnectionData BaseSpreadsheet;
    SpreadsheetConnectionData AppSpreadsheet;
    // "https://host", without a trailing slash.
    std::string ServiceHost;
};

inline void ReadJson(const platform::json::Json& j, SpreadsheetConnectionData& d) {
    platform::json::Read(j, "SpreadsheetApiKey", d.SpreadsheetApiKey);
    platform::json::Read(j, "SpreadsheetSheetName", d.SpreadsheetSheetName);
}
inline void WriteJson(platform::json::Json& j, const SpreadsheetConnectionData& d) {
    platform::json::Write(j, "SpreadsheetApiKey", d.SpreadsheetApiKey);
    platform::json::Write(j, "SpreadsheetSheetName", d.SpreadsheetSheetName);
}
// The two spreadsheet records are read as nested values under their own keys, beside the plain
// string host.
inline void ReadJson(const platform::json::Json& j, LocalizationConnectionSettingsData& d) {
    platform::json::Read(j, "BaseSpreadsheet", d.BaseSpreadsheet);
    platform::json::Read(j, "AppSpreadsheet", d.AppSpreadsheet);
    platform::json::Read(j, "ServiceHost", d.ServiceHost);
}
// Mirrors the reader above key for key; a new field needs a line in both, or it is lost on a round
// trip.
inline void WriteJson(platform::json::Json& j, const LocalizationConnectionSettingsData& d) {
    platform::json::Write(j, "BaseSpreadsheet", d.BaseSpreadsheet);
    platform::json::Write(j, "AppSpreadsheet", d.AppSpreadsheet);
    platform::json::Write(j, "ServiceHost", d.ServiceHost);
}

}  // namespace framework
