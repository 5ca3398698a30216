#pragma once
#include <optional>

#include "framework/Spreadsheet.h"

namespace framework::gsimporter {

// Reading cells of a loaded sheet.
struct GSImporterCellExtension {
    // A missing cell, or one whose value is empty.
    [[nodiscard]] static bool IsNullOrEmpty(const Cell* cell);
    [[nodiscard]] static bool IsNullOrEmpty(const std::optional<Cell>& cell) { return IsNullOrEmpty(cell ? &*cell : nullptr); }
    // The value as a whole number (spaces around it allowed); 0 when it is none.
    [[nodiscard]] static int GetAsInt(const Cell* cell);
    [[nodiscard]] static int GetAsInt(const std::optional<Cell>& cell) { return GetAsInt(cell ? &*cell : nullptr); }
    // The value as a number with a point for decimals; 0 when it is none.
    [[nodiscard]] static float GetAsFloat(const Cell* cell);
    [[nodiscard]] static float GetAsFloat(const std::optional<Cell>& cell) { return GetAsFloat(cell ? &*cell : nullptr); }
};

}  // namespace framework::gsimporter
