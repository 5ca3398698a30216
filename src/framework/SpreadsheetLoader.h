#pragma once
// Loads one sheet of a public spreadsheet as the service's JSON answer, so that the editor-side import can
// turn it into text tables. The answer wraps the JSON in a call ("...setResponse({...});"), which is taken
// off before reading.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "framework/Spreadsheet.h"
#include "platform/HttpClient.h"

namespace platform {
class EngineLog;
}

namespace framework::gsimporter {

class SpreadsheetLoader {
public:
    // The host, then the id and the sheet name, each percent-encoded.
    static constexpr std::string_view SpreadsheetDownloadFormatUrl = "{0}/spreadsheets/d/{1}/gviz/tq?tqx=out:json&sheet={2}";
    static constexpr std::string_view ResponceStartString = "setResponse(";
    static constexpr std::string_view ResponceEndString = ");";
    static constexpr int TimeoutSeconds = 30;

    using Callback = std::function<void(const std::string& sheetName, const Spreadsheet& spreadsheet)>;
    using ErrorCallback = std::function<void(const std::string& code)>;

    // An answer that did not read: the error code and what went wrong.
    struct Failure {
        std::string code;
        std::string description;
    };

    // `host` is the service's "scheme://host[:port]"; the log (optional) gets the error lines.
    SpreadsheetLoader(platform::IHttpClient& http, std::string host, platform::EngineLog* log = nullptr);

    // Starts the query; one of the callbacks follows on a later frame, unless the returned request is
    // dropped first (which cancels it).
    [[nodiscard]] platform::HttpRequest Load(std::string_view spreadsheetId, std::string_view sheetName, Callback callback,
                                             ErrorCallback errorCallback = {}) const;

    [[nodiscard]] std::string QueryUrl(std::string_view spreadsheetId, std::string_view sheetName) const;
    // Reads the whole text of an answer.
    [[nodiscard]] static std::variant<Spreadsheet, Failure> ReadAnswer(std::string_view answer);

private:
    static void Finish(const platform::HttpResponse& response, const std::string& url, const std::string& sheetName,
                       const Callback& callback, const ErrorCallback& errorCallback, platform::EngineLog* log);

    platform::IHttpClient& _http;
    std::string _host;
    platform::EngineLog* _log;
};

}  // namespace framework::gsimporter
