#include "video/CatalogueReader.h"

#include <simdjson.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/Json.h"
#include "video/CatalogueJson.h"

namespace video {

namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;

// Every function answers false when simdjson reports anything amiss; the caller then leaves the whole text
// to the nlohmann mapping, which decides. A value of the wrong type is no error: it is walked so that
// malformed text inside it is still noticed, and the member keeps its default.

bool Validate(od::value value);

bool ValidateArray(od::array array) {
    for (auto element : array) {
        od::value item;
        if (std::move(element).get(item) != simdjson::SUCCESS || !Validate(item)) return false;
    }
    return true;
}

bool ValidateObject(od::object object) {
    for (auto field : object) {
        od::field f;
        if (std::move(field).get(f) != simdjson::SUCCESS) return false;
        std::string_view key;
        if (f.unescaped_key().get(key) != simdjson::SUCCESS) return false;
        if (!Validate(f.value())) return false;
    }
    return true;
}

bool Validate(od::value value) {
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    switch (type) {
        case od::json_type::array: {
            od::array array;
            return value.get_array().get(array) == simdjson::SUCCESS && ValidateArray(array);
        }
        case od::json_type::object: {
            od::object object;
            return value.get_object().get(object) == simdjson::SUCCESS && ValidateObject(object);
        }
        case od::json_type::number: {
            // Integers beyond 64 bits fail here and leave the text to the slow path.
            od::number number;
            return value.get_number().get(number) == simdjson::SUCCESS;
        }
        case od::json_type::string: {
            std::string_view text;
            return value.get_string().get(text) == simdjson::SUCCESS;
        }
        case od::json_type::boolean: {
            bool flag;
            return value.get_bool().get(flag) == simdjson::SUCCESS;
        }
        case od::json_type::null: {
            bool isNull = false;
            return value.is_null().get(isNull) == simdjson::SUCCESS && isNull;
        }
    }
    return false;
}

bool ReadString(od::value value, std::string& out) {
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    if (type != od::json_type::string) return Validate(value);
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS) return false;
    out.assign(text);
    return true;
}

bool ReadBool(od::value value, bool& out) {
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    if (type != od::json_type::boolean) return Validate(value);
    return value.get_bool().get(out) == simdjson::SUCCESS;
}

// As platform::json's integers: unsigned values as they are, negative ones and fractions are the wrong type,
// whole floats (3.0, 1e3) count when they fit.
bool ReadUInt64(od::value value, std::uint64_t& out) {
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    if (type != od::json_type::number) return Validate(value);
    od::number number;
    if (value.get_number().get(number) != simdjson::SUCCESS) return false;
    switch (number.get_number_type()) {
        case od::number_type::unsigned_integer:
            out = number.get_uint64();
            break;
        case od::number_type::signed_integer:
            if (number.get_int64() >= 0) out = static_cast<std::uint64_t>(number.get_int64());
            break;
        case od::number_type::floating_point_number: {
            double d = number.get_double();
            if (std::isfinite(d) && std::trunc(d) == d && d >= 0.0 && d < std::ldexp(1.0, 64)) out = static_cast<std::uint64_t>(d);
            break;
        }
    }
    return true;
}

// An object's members one by one; `member(key, value)` reads the value or validates it.
template <class Member>
bool ForEachMember(od::value value, Member&& member) {
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    if (type != od::json_type::object) return Validate(value);
    od::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return false;
    for (auto field : object) {
        od::field f;
        if (std::move(field).get(f) != simdjson::SUCCESS) return false;
        std::string_view key;
        if (f.unescaped_key().get(key) != simdjson::SUCCESS) return false;
        if (!member(key, f.value())) return false;
    }
    return true;
}

// A list member: replaces `out` when the value is a list; each element read with `readItem`.
template <class T, class ReadItem>
bool ReadSharedList(od::value value, std::vector<std::shared_ptr<T>>& out, ReadItem&& readItem) {
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    if (type != od::json_type::array) return Validate(value);
    od::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) return false;
    out.clear();
    for (auto element : array) {
        od::value item;
        if (std::move(element).get(item) != simdjson::SUCCESS) return false;
        auto record = std::make_shared<T>();
        if (!readItem(item, *record)) return false;
        out.push_back(std::move(record));
    }
    return true;
}

bool ReadSeries(od::value value, Series& s) {
    // Ten thousand episodes of twelve keys each: dispatch on the key's length before comparing text.
    return ForEachMember(value, [&s](std::string_view key, od::value v) {
        switch (key.size()) {
            case 2:
                if (key == "ID") return ReadString(v, s.ID);
                break;
            case 4:
                if (key == "Name") return ReadString(v, s.Name);
                break;
            case 5:
                if (key == "IsNew") return ReadBool(v, s.IsNew);
                break;
            case 8:
                if (key == "Duration") return ReadString(v, s.Duration);
                break;
            case 12:
                if (key == "Desctription") return ReadString(v, s.Desctription);
                break;
            case 13:
                if (key == "Preview32Size") return ReadUInt64(v, s.Preview32Size);
                break;
            case 14:
                if (key == "Preview512Size") return ReadUInt64(v, s.Preview512Size);
                if (key == "Preview256Size") return ReadUInt64(v, s.Preview256Size);
                if (key == "NextButtonPush") return ReadString(v, s.NextButtonPush);
                break;
            case 19:
                if (key == "LowQualityVideoSize") return ReadUInt64(v, s.LowQualityVideoSize);
                break;
            case 21:
                if (key == "DesctriptionForSearch") return ReadString(v, s.DesctriptionForSearch);
                break;
            case 22:
                if (key == "NormalQualityVideoSize") return ReadUInt64(v, s.NormalQualityVideoSize);
                break;
            default:
                break;
        }
        return Validate(v);
    });
}

bool ReadSeason(od::value value, Season& season) {
    return ForEachMember(value, [&season](std::string_view key, od::value v) {
        if (key == "Name") return ReadString(v, season.Name);
        if (key == "DirName") return ReadString(v, season.DirName);
        if (key == "Series") return ReadSharedList(v, season.Series, ReadSeries);
        return Validate(v);
    });
}

bool ReadPack(od::value value, LanguagePack& pack) {
    return ForEachMember(value, [&pack](std::string_view key, od::value v) {
        if (key == "Name") return ReadString(v, pack.Name);
        if (key == "DirName") return ReadString(v, pack.DirName);
        if (key == "Seasons") return ReadSharedList(v, pack.Seasons, ReadSeason);
        return Validate(v);
    });
}

}  // namespace

CatalogueReader::FastResult CatalogueReader::ReadFast(std::string_view text, Catalogue& out) {
    // The walk below recurses once per level.
    if (platform::json::NestsDeeperThan(text)) return FastResult::Refused;
    simdjson::padded_string padded(text);
    od::parser parser;
    od::document document;
    if (parser.iterate(padded).get(document) != simdjson::SUCCESS) return FastResult::Refused;
    od::json_type type;
    if (document.type().get(type) != simdjson::SUCCESS) return FastResult::Refused;
    // Any other top value is no catalogue; the slow path tells "not JSON" from "not a list".
    if (type != od::json_type::array) return FastResult::Refused;
    od::array array;
    if (document.get_array().get(array) != simdjson::SUCCESS) return FastResult::Refused;
    Catalogue catalogue;
    for (auto element : array) {
        od::value item;
        if (std::move(element).get(item) != simdjson::SUCCESS) return FastResult::Refused;
        LanguagePack pack;
        if (!ReadPack(item, pack)) return FastResult::Refused;
        catalogue.push_back(std::move(pack));
    }
    // Anything after the list makes the text something other than one JSON value.
    const char* trailing = nullptr;
    if (document.current_location().get(trailing) == simdjson::SUCCESS) return FastResult::Refused;
    out = std::move(catalogue);
    return FastResult::Read;
}

std::optional<Catalogue> CatalogueReader::Read(std::string_view text) {
    Catalogue catalogue;
    if (ReadFast(text, catalogue) == FastResult::Read) return catalogue;
    return CatalogueJson::Read(text);
}

}  // namespace video
