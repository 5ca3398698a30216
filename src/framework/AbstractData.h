#pragma once
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/Json.h"

namespace framework {

// A base for records with an id and a description; JSON keys "_id" and "_description".
class AbstractData {
public:
    virtual ~AbstractData() = default;

    [[nodiscard]] int Id() const { return _id; }
    [[nodiscard]] const std::string& Description() const { return _description; }

    // Derived records read and write these two members as their own.
    template <class R, class Field>
        requires std::derived_from<std::remove_const_t<R>, AbstractData>
    friend void JsonFields(R& data, Field&& field) {
        using Base = std::conditional_t<std::is_const_v<R>, const AbstractData, AbstractData>;
        Base& base = data;
        field("_id", base._id);
        field("_description", base._description);
    }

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

template <platform::json::RecordOf<DataBind> R, class Field>
void JsonFields(R& data, Field&& field) {
    field("Id", data.Id);
    field("Description", data.Description);
}

}  // namespace framework
