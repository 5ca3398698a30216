/*
 * Fetches one sheet over HTTP and hands the caller either a filled Spreadsheet or an error code.
 * Load builds the URL and sends the request, and its completion goes to Finish, which looks for a
 * transport error first and then has ReadAnswer unwrap and parse the body. ReadAnswer returns its
 * failures as values and touches neither callbacks nor log; Finish does both.
 */
#include "framework/SpreadsheetLoader.h"

#include <fmt/format.h>

#include "framework/SpreadsheetErrors.h"
#include "platform/EngineLog.h"

namespace framework::gsimporter {

namespace {

// Everything but the unreserved characters, so a sheet named "A&B" or "Осно" reaches the service whole.
std::string PercentEncoded(std::string_view text) {
    std::string out;
    // Works on bytes, not characters: "&" becomes "%26" and a two-byte Cyrillic letter becomes two
    // escapes. Unsigned, so that bytes from 0x80 up format as two hex digits and not as negative
    // numbers.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                                c == '.' || c == '~';
        if (unreserved)
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace

// Trailing slashes are cut because the URL format puts its own slash after the host.
SpreadsheetLoader::SpreadsheetLoader(platform::IHttpClient& http, std::string host, platform::EngineLog* log)
    : _http(http), _host(std::move(host)), _log(log) {
    while (!_host.empty() && _host.back() == '/') _host.pop_back();
}

std::string SpreadsheetLoader::QueryUrl(std::string_view spreadsheetId, std::string_view sheetName) const {
    return fmt::format(fmt::runtime(SpreadsheetDownloadFormatUrl), _host, PercentEncoded(spreadsheetId), PercentEncoded(sheetName));
}

platform::HttpRequest SpreadsheetLoader::Load(std::string_view spreadsheetId, std::string_view sheetName, Callback callback,
                                              ErrorCallback errorCallback) const {
    platform::HttpRequestOptions options;
    options.url = QueryUrl(spreadsheetId, sheetName);
    options.timeoutSeconds = TimeoutSeconds;
    // Copied before the options are moved into Send, since the error line in Finish still needs
    // the URL.
    std::string url = options.url;
    // The completion may come after the loader is gone, so it takes only what it needs.
    return _http.Send(std::move(options), [log = _log, url = std::move(url), sheet = std::string(sheetName), callback = std::move(callback),
                                           errorCallback = std::move(errorCallback)](const platform::HttpResponse& response) {
        Finish(response, url, sheet, callback, errorCallback, log);
    });
}

void SpreadsheetLoader::Finish(const platform::HttpResponse& response, const std::string& url, const std::string& sheetName,
                               const Callback& callback, const ErrorCallback& errorCallback, platform::EngineLog* log) {
    auto fail = [&](std::string_view code, const std::string& line) {
        // The caller is told before the line is logged; either of the two may be absent.
        if (errorCallback) errorCallback(std::string(code));
        if (log) log->Error(line);
    };
    if (response.IsError()) {
        fail(Errors::LoadFailed, fmt::format("GSImporter error:\nSpreadsheet with URL: {0}\nfailed to load with error: {1}", url, response.error));
        return;
    }
    auto read = ReadAnswer(response.body);
    if (auto* failure = std::get_if<Failure>(&read)) {
        if (failure->code == Errors::ResponseFormat) {
            fail(failure->code,
                 "GSImporter error: Responce format error\nВозможно проблемы в неправильной ссылке на документ или же в том что он не "
                 "открыт для всех в интернете");
        } else {
            // This failure logs two lines: the parser's detail here, before the error callback,
            // and the general line after it.
            if (log) log->Error(failure->description);
            fail(failure->code, "GSImporter error: Responce deserialize error");
        }
        return;
    }
    // Failures have returned above, so the variant holds a Spreadsheet here and std::get cannot
    // throw.
    if (callback) callback(sheetName, std::get<Spreadsheet>(read));
}

std::variant<Spreadsheet, SpreadsheetLoader::Failure> SpreadsheetLoader::ReadAnswer(std::string_view answer) {
    const auto start = answer.find(ResponceStartString);
    // Searched from the back, because text inside the JSON may itself contain ");".
    const auto end = answer.rfind(ResponceEndString);
    // The last ");" must close the call: one before the call's start is no answer at all.
    if (start == std::string_view::npos || end == std::string_view::npos || end < start + ResponceStartString.size())
        return Failure{std::string(Errors::ResponseFormat), "no setResponse( ... ); in the answer"};
    // For "x.setResponse({"a":1});" start is 2 and the opening string is 12 long, so the JSON
    // begins at 14; end is 21, which leaves 21 - 2 - 12 = 7 characters, {"a":1}.
    std::string json(answer.substr(start + ResponceStartString.size(), end - start - ResponceStartString.size()));
    // What follows the call is kept behind the JSON, so a trailing line break does no harm, but
    // other text there fails the parse and gives Deserialize.
    json += answer.substr(end + ResponceEndString.size());

    platform::json::Json document;
    try {
        document = platform::json::Json::parse(json);
    } catch (const platform::json::Json::exception& error) {
        return Failure{std::string(Errors::Deserialize), error.what()};
    }
    Spreadsheet spreadsheet;
    // Text can parse and still be no object, a bare number for example; that counts as Deserialize
    // too.
    if (!platform::json::ReadValue(document, spreadsheet))
        return Failure{std::string(Errors::Deserialize), "the answer holds no JSON object"};
    return spreadsheet;
}

}  // namespace framework::gsimporter
