#pragma once
#include <string>
#include <utility>

#include "platform/Json.h"

namespace framework {

// A base for records with an id and a description; JSON keys "_id" and "_description".
class AbstractData {
public:
    virtual ~AbstractData() = default;

    [[nodiscard]] int Id() const { return _id; }
    [[nodiscard]] const std::string& Description() const { return _description; }

    friend void ReadJson(const platform::json::Json& j, AbstractData& data);
    friend void WriteJson(platform::json::Json& j, const AbstractData& data);
    friend void ReadJson(const platform::json::OrderedJson& j, AbstractData& data);
    friend void WriteJson(platform::json::OrderedJson& j, const AbstractData& data);

protected:
    AbstractData() = default;
    AbstractData(int id, std::string description) : _id(id), _description(std::move(description)) {}
    AbstractData(const AbstractData&) = default;
    AbstractData& operator=(const AbstractData&) = default;

private:
    int _id = 0;
    std::string _description;
};

// The same two fields, under the JSON keys "Id" and "Description".
struct DataBind {
    int Id = 0;
    std::string Description;

    friend bool operator==(const DataBind&, const DataBind&) = default;
};

void ReadJson(const platform::json::Json& j, DataBind& data);
void WriteJson(platform::json::Json& j, const DataBind& data);
void ReadJson(const platform::json::OrderedJson& j, DataBind& data);
void WriteJson(platform::json::OrderedJson& j, const DataBind& data);

}  // namespace framework
