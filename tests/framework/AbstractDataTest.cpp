/*
 * Pins down the JSON keys of two small framework types. AbstractData reads and writes underscore
 * keys, DataBind plain ones, and each ignores the other's spelling. Keys that are missing leave
 * the default values and do not make the reading fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/AbstractData.h"

namespace datatest {

class Sticker : public framework::AbstractData {
public:
    Sticker() = default;
    Sticker(int id, std::string description) : AbstractData(id, std::move(description)) {}
};

namespace {

using platform::json::FromText;
using platform::json::Json;
using platform::json::ToJsonValue;

TEST(AbstractData, UsesUnderscoreKeysOnly) {
    const Json j = ToJsonValue<Json>(Sticker(7, "star"));
    EXPECT_EQ(j, Json::parse(R"({"_id": 7, "_description": "star"})"));

    // The plain "Id" is there as a decoy: reading it would give 99 instead of 3.
    auto read = FromText<Sticker>(R"({"_id": 3, "_description": "moon", "Id": 99})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Id(), 3);
    EXPECT_EQ(read->Description(), "moon");
}

TEST(AbstractData, MissingKeysLeaveTheDefaults) {
    // The only key is in the wrong spelling, so neither field is set.
    auto read = FromText<Sticker>(R"({"Description": "ignored"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Id(), 0);
    EXPECT_EQ(read->Description(), "");
}

TEST(DataBind, UsesPlainKeysAndRoundTrips) {
    const framework::DataBind bind{12, "cloud"};
    const Json j = ToJsonValue<Json>(bind);
    EXPECT_EQ(j, Json::parse(R"({"Id": 12, "Description": "cloud"})"));
    EXPECT_EQ(FromText<framework::DataBind>(j.dump()), bind);
    // The mirror case: an underscore key leaves a DataBind at its defaults.
    EXPECT_EQ(FromText<framework::DataBind>(R"({"_id": 5})"), framework::DataBind{});
}

}  // namespace
}  // namespace datatest
