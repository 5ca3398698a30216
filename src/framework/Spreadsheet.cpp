/*
 * Fills the sheet records from parsed JSON, one ReadJson overload for each level: the answer, its
 * table, the columns and rows, and the cells. Cells are the exception to plain reading, since
 * their values go through ValueText, which turns the JSON type that arrived into text.
 */
#include "framework/Spreadsheet.h"

#include <cmath>

#include <fmt/format.h>

namespace framework::gsimporter {

namespace {

// The service types its cells, so a number column arrives as numbers; the records keep text.
std::string ValueText(const platform::json::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        // The finite test and the 9.0e15 bound keep the cast to long long within range; -0.0 comes
        // out as "0".
        const double d = value.get<double>();
        // Whole numbers come as 3.0; they read as the integer they are.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15) return fmt::format("{}", static_cast<long long>(d));
        // Fractions and larger whole numbers take the shortest text that reads back as the same
        // double, so 2.5 gives "2.5".
        return fmt::format("{}", d);
    }
    // Null ends here, and so does an array or object.
    return {};
}

}  // namespace

void ReadJson(const platform::json::Json& j, Cell& cell) {
    // A missing key leaves the field untouched, while a null one sets it to empty text.
    if (auto it = j.find("v"); it != j.end()) cell.v = ValueText(*it);
    if (auto it = j.find("f"); it != j.end()) cell.f = ValueText(*it);
}

void ReadJson(const platform::json::Json& j, Row& row) { platform::json::Read(j, "c", row.c); }

void ReadJson(const platform::json::Json& j, Col& col) {
    platform::json::Read(j, "id", col.id);
    platform::json::Read(j, "label", col.label);
    platform::json::Read(j, "type", col.type);
}

void ReadJson(const platform::json::Json& j, Table& table) {
    platform::json::Read(j, "cols", table.cols);
    platform::json::Read(j, "rows", table.rows);
}

void ReadJson(const platform::json::Json& j, Spreadsheet& spreadsheet) {
    platform::json::Read(j, "version", spreadsheet.version);
    platform::json::Read(j, "reqId", spreadsheet.reqId);
    platform::json::Read(j, "status", spreadsheet.status);
    platform::json::Read(j, "sig", spreadsheet.sig);
    platform::json::Read(j, "table", spreadsheet.table);
}

}  // namespace framework::gsimporter
