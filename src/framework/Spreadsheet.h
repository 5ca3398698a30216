#pragma once
// The spreadsheet service's answer to a sheet query, as records named after its JSON keys.

#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace framework::gsimporter {

struct Cell {
    // The value as text: numbers and booleans are written out ("3", "2.5", "true"); null is "".
    std::string v;
    // The formatted value.
    std::string f;
};

struct Row {
    // One per column; none where the service sends null (an empty cell).
    std::vector<std::optional<Cell>> c;
};

struct Col {
    std::string id;
    std::string label;
    std::string type;
};

struct Table {
    std::vector<Col> cols;
    std::vector<Row> rows;
};

struct Spreadsheet {
    std::string version;
    std::string reqId;
    std::string status;
    std::string sig;
    Table table;
};

void ReadJson(const platform::json::Json& j, Cell& cell);
void ReadJson(const platform::json::Json& j, Row& row);
void ReadJson(const platform::json::Json& j, Col& col);
void ReadJson(const platform::json::Json& j, Table& table);
void ReadJson(const platform::json::Json& j, Spreadsheet& spreadsheet);

}  // namespace framework::gsimporter
