/*
 * Turns a loader error code into a Russian message by comparing it with the known codes in turn;
 * other codes get an English fallback.
 */
#include "framework/SpreadsheetErrors.h"

namespace framework::gsimporter {

std::string Errors::GetErrorText(std::string_view code) {
    if (code == LoadFailed) return "Ошибка загрузки Google таблицы, возможно нет интернета, неверная ссылка или нет доступа к файлу";
    if (code == ResponseFormat) return "Ошибка формата Google таблицы";
    if (code == Deserialize) return "Ошибка десериализации Google таблицы";
    return "error code not found";
}

}  // namespace framework::gsimporter
