#pragma once
#include <string>
#include <string_view>

namespace framework::gsimporter {

// The error codes of the spreadsheet loader and their texts.
struct Errors {
    // The sheet failed to load: no internet, a wrong link, or no access to the file.
    static constexpr std::string_view LoadFailed = "01";
    // The answer is not a sheet query's answer.
    static constexpr std::string_view ResponseFormat = "02";
    // The answer does not read as a sheet.
    static constexpr std::string_view Deserialize = "03";

    // "error code not found" for a code that is none of them.
    [[nodiscard]] static std::string GetErrorText(std::string_view code);
};

}  // namespace framework::gsimporter
