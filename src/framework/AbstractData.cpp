/*
 * Maps AbstractData and DataBind to and from JSON, for both the plain and the ordered JSON type.
 * Most overloads just forward to a template that holds the shared body, while the two writers of
 * AbstractData spell out their keys themselves.
 */
#include "framework/AbstractData.h"

namespace framework {
namespace {

// Takes the two fields rather than the record. The keys must match those in both AbstractData
// writers, or a written record would not read back.
template <class J>
void ReadAbstract(const J& j, int& id, std::string& description) {
    platform::json::Read(j, "_id", id);
    platform::json::Read(j, "_description", description);
}

// These keys have no underscore, so {"Id": 7} fills a DataBind but is not matched by ReadAbstract.
template <class J>
void ReadBind(const J& j, DataBind& data) {
    platform::json::Read(j, "Id", data.Id);
    platform::json::Read(j, "Description", data.Description);
}

template <class J>
void WriteBind(J& j, const DataBind& data) {
    platform::json::Write(j, "Id", data.Id);
    platform::json::Write(j, "Description", data.Description);
}

}  // namespace

void ReadJson(const platform::json::Json& j, AbstractData& data) { ReadAbstract(j, data._id, data._description); }
void ReadJson(const platform::json::OrderedJson& j, AbstractData& data) {
    ReadAbstract(j, data._id, data._description);
}

void WriteJson(platform::json::Json& j, const AbstractData& data) {
    platform::json::Write(j, "_id", data._id);
    platform::json::Write(j, "_description", data._description);
}
void WriteJson(platform::json::OrderedJson& j, const AbstractData& data) {
    platform::json::Write(j, "_id", data._id);
    platform::json::Write(j, "_description", data._description);
}

void ReadJson(const platform::json::Json& j, DataBind& data) { ReadBind(j, data); }
void ReadJson(const platform::json::OrderedJson& j, DataBind& data) { ReadBind(j, data); }
void WriteJson(platform::json::Json& j, const DataBind& data) { WriteBind(j, data); }
void WriteJson(platform::json::OrderedJson& j, const DataBind& data) { WriteBind(j, data); }

}  // namespace framework
