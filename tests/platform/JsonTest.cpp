/*
 * Checks how JSON text becomes records and records become text. Small record types with their own
 * read and write functions stand for an app's data: Show covers the plain member kinds, Shelf
 * covers pointers to a base type, and Menu covers documents whose order matters. Two outcomes are
 * kept apart throughout: a bad member leaves the record usable with a default in its place, while
 * a bad document yields no record at all. Further tests fix the nesting limit, the wording of
 * refusals and the exact written form.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <typeinfo>
#include <optional>
#include <string>
#include <vector>

namespace jsontest {

// The values have gaps, so a number such as 42 has no name; the tests use this to tell names and
// numbers apart.
enum class Mood { Calm = 0, Happy = 1, Sleepy = 5 };

}  // namespace jsontest

// Gives the enum its names in JSON, used in both directions. It must come before any code that
// reads or writes a Mood, because a template may not be specialised after its first use.
template <>
struct platform::EnumTraits<jsontest::Mood> {
    static constexpr EnumMember<jsontest::Mood> members[] = {
        {jsontest::Mood::Calm, "Calm"}, {jsontest::Mood::Happy, "Happy"}, {jsontest::Mood::Sleepy, "Sleepy"}};
};

namespace jsontest {

using platform::json::Json;
using platform::json::OrderedJson;

struct Season {
    std::string Title;
    int Number = 0;
};

// A key that is absent or of the wrong type leaves the member as it was, so defaults come from the
// struct itself.
void ReadJson(const Json& j, Season& s) {
    platform::json::Read(j, "Title", s.Title);
    platform::json::Read(j, "Number", s.Number);
}
void WriteJson(Json& j, const Season& s) {
    platform::json::Write(j, "Title", s.Title);
    platform::json::Write(j, "Number", s.Number);
}

// Most defaults differ from zero or empty on purpose of the checks: a member that was skipped
// keeps 7 or "none", while one that was reset would show 0 or "".
struct Show {
    std::string Name = "none";
    int Episodes = 7;
    float Rating = 1.5f;
    bool Free = true;
    Mood Feeling = Mood::Sleepy;
    std::optional<std::string> Note = "keep";
    std::vector<Season> Seasons;
    std::map<std::string, int> Views;
    std::vector<int> Ratings;
};

void ReadJson(const Json& j, Show& s) {
    platform::json::Read(j, "Name", s.Name);
    platform::json::Read(j, "Episodes", s.Episodes);
    platform::json::Read(j, "Rating", s.Rating);
    platform::json::Read(j, "Free", s.Free);
    platform::json::Read(j, "Feeling", s.Feeling);
    platform::json::Read(j, "Note", s.Note);
    platform::json::Read(j, "Seasons", s.Seasons);
    platform::json::Read(j, "Views", s.Views);
    platform::json::Read(j, "Ratings", s.Ratings);
}
// The keys must match those in ReadJson, or a round trip would lose the member without any error.
void WriteJson(Json& j, const Show& s) {
    platform::json::Write(j, "Name", s.Name);
    platform::json::Write(j, "Episodes", s.Episodes);
    platform::json::Write(j, "Rating", s.Rating);
    platform::json::Write(j, "Free", s.Free);
    platform::json::Write(j, "Feeling", s.Feeling);
    platform::json::Write(j, "Note", s.Note);
    platform::json::Write(j, "Seasons", s.Seasons);
    platform::json::Write(j, "Views", s.Views);
    platform::json::Write(j, "Ratings", s.Ratings);
}

// A record that keeps its document order, with an ordered map.
struct Menu {
    std::string Zeta;
    std::string Alpha;
    // A list of pairs, read from a JSON object, keeps the document's order; a std::map would sort
    // the keys.
    std::vector<std::pair<std::string, int>> Items;
};
void ReadJson(const OrderedJson& j, Menu& m) {
    platform::json::Read(j, "Zeta", m.Zeta);
    platform::json::Read(j, "Alpha", m.Alpha);
    platform::json::Read(j, "Items", m.Items);
}
void WriteJson(OrderedJson& j, const Menu& m) {
    platform::json::Write(j, "Zeta", m.Zeta);
    platform::json::Write(j, "Alpha", m.Alpha);
    platform::json::Write(j, "Items", m.Items);
}

Show ReadShow(const std::string& text) {
    auto show = platform::json::FromText<Show>(text);
    // A failed parse is reported here but does not stop the test, so a default record is returned
    // to keep the caller's checks valid.
    EXPECT_TRUE(show.has_value()) << text;
    return show.value_or(Show{});
}

// A base, a derived type listed for it and one that is not, in a record that holds them.
struct Prize {
    // Besides allowing deletion through the base, the virtual destructor makes the type
    // polymorphic, so that typeid on a dereferenced pointer gives the real type.
    virtual ~Prize() = default;
    std::string Title;
};
struct Medal : Prize {
    int Carats = 0;
};
// Left out of the subtype list below, to show what happens to a derived type that was not
// registered.
struct Unlisted : Prize {};
void ReadJson(const Json& j, Prize& p) { platform::json::Read(j, "Title", p.Title); }
void WriteJson(Json& j, const Prize& p) { platform::json::Write(j, "Title", p.Title); }
void ReadJson(const Json& j, Medal& m) {
    // The cast picks the Prize overload; without it the function would call itself without end.
    ReadJson(j, static_cast<Prize&>(m));
    platform::json::Read(j, "Carats", m.Carats);
}
void WriteJson(Json& j, const Medal& m) {
    // As in the reader, the cast is what selects the base overload.
    WriteJson(j, static_cast<const Prize&>(m));
    platform::json::Write(j, "Carats", m.Carats);
}
void ReadJson(const Json& j, Unlisted& u) { ReadJson(j, static_cast<Prize&>(u)); }
void WriteJson(Json& j, const Unlisted& u) { WriteJson(j, static_cast<const Prize&>(u)); }

struct Shelf {
    std::vector<std::shared_ptr<Prize>> Prizes;
    std::shared_ptr<Prize> Spare;
};
// One list of members for reading and writing.
template <platform::json::RecordOf<Shelf> R, class Field>
void JsonFields(R& s, Field&& field) {
    // The key is written once for both directions, so reading and writing cannot drift apart.
    field("Prizes", s.Prizes);
    field("Spare", s.Spare);
}

}  // namespace jsontest

template <>
struct platform::json::Subtypes<jsontest::Prize> {
    // The list is built on the first call and shared by later ones. A type missing from it is
    // neither named in the output nor created from a name in the input.
    static const SubtypeList<jsontest::Prize>& List() {
        static const auto list = SubtypeList<jsontest::Prize>().Add<jsontest::Medal>("Medal");
        return list;
    }
};

namespace jsontest {

TEST(JsonTypeNames, OnlyListedTypesAreNamedAndOnlyThoseAreMade) {
    Shelf shelf;
    auto plain = std::make_shared<Prize>();
    plain->Title = "plain";
    auto medal = std::make_shared<Medal>();
    medal->Title = "gold";
    medal->Carats = 24;
    shelf.Prizes = {plain, medal};
    const Json written = platform::json::ToJsonValue<Json>(shelf);
    // The declared type needs no name; the listed derived type has one.
    EXPECT_FALSE(written["Prizes"][0].contains("$type"));
    EXPECT_EQ(written["Prizes"][1]["$type"], "Medal");
    // An empty pointer held as a member is written as null, not left out.
    EXPECT_TRUE(written["Spare"].is_null());

    auto back = platform::json::FromText<Shelf>(written.dump());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Prizes.size(), 2u);
    EXPECT_EQ(typeid(*back->Prizes[0]), typeid(Prize));
    // Stops the test on a mismatch, because the static_cast below is only valid if the object
    // really is a Medal.
    ASSERT_EQ(typeid(*back->Prizes[1]), typeid(Medal));
    EXPECT_EQ(static_cast<const Medal&>(*back->Prizes[1]).Carats, 24);
    EXPECT_EQ(back->Spare, nullptr);
    // A list element held by pointer is never null: one of the wrong kind is a default record.
    auto odd = platform::json::FromText<Shelf>(R"({"Prizes": [null, 3, {"Title": "t"}], "Spare": {"$type": "Medal", "Carats": 1}})");
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->Prizes.size(), 3u);
    // The null and the number 3 keep their places as default prizes, which is why the size is 3
    // and not 1.
    for (const auto& prize : odd->Prizes) EXPECT_NE(prize, nullptr);
    ASSERT_NE(odd->Spare, nullptr);
    EXPECT_EQ(typeid(*odd->Spare), typeid(Medal));

    // A name the app does not list, however real the type, makes a plain base.
    auto named = platform::json::FromText<Shelf>(R"({"Prizes": [{"$type": "Unlisted", "Title": "u"},
        {"$type": "System.Diagnostics.Process, System", "Title": "p"}, {"$type": 5, "Title": "n"}]})");
    ASSERT_TRUE(named);
    // All three fall back to the base: an unlisted type, a name unknown to the program, and a name
    // that is not text. The other members are still read, as the title below shows.
    for (const auto& prize : named->Prizes) EXPECT_EQ(typeid(*prize), typeid(Prize));
    EXPECT_EQ(named->Prizes[1]->Title, "p");
    // A value of an unlisted type is written as its base.
    shelf.Prizes = {std::make_shared<Unlisted>()};
    // Only the Prize part is written, with no type name, so reading it back gives a plain Prize.
    EXPECT_FALSE(platform::json::ToJsonValue<Json>(shelf)["Prizes"][0].contains("$type"));
}

TEST(JsonRead, IntegerMemberTakesOnlyFittingNumbers) {
    struct Row {
        const char* document;
        int expected;
    };
    // 7 is the default of Episodes, so a row that expects 7 shows that the value was refused.
    const std::vector<Row> rows = {
        {R"({})", 7},                       // missing
        {R"({"Episodes": null})", 7},       // null
        {R"({"Episodes": "5"})", 7},        // text is the wrong type
        {R"({"Episodes": true})", 7},       // bool is the wrong type
        {R"({"Episodes": [5]})", 7},        // list is the wrong type
        {R"({"Episodes": 5})", 5},
        {R"({"Episodes": -5})", -5},
        {R"({"Episodes": 5.0})", 5},        // a whole number written as float
        {R"({"Episodes": 5.5})", 7},        // not an integer
        {R"({"Episodes": 3000000000})", 7}, // does not fit 32 bits: never wrapped
        {R"({"Episodes": -2147483648})", -2147483648},
    };
    // 3000000000 is above the 32-bit maximum of 2147483647 and is refused, while -2147483648 is
    // the lowest value that still fits.
    for (const auto& row : rows) EXPECT_EQ(ReadShow(row.document).Episodes, row.expected) << row.document;
}

TEST(JsonRead, EnumMemberByNameOrNumber) {
    struct Row {
        const char* document;
        Mood expected;
    };
    // Two fallbacks differ here: a value of the wrong kind keeps the member's default, Sleepy, but
    // text that matches no name gives Calm.
    const std::vector<Row> rows = {
        {R"({})", Mood::Sleepy},
        {R"({"Feeling": null})", Mood::Sleepy},
        {R"({"Feeling": true})", Mood::Sleepy},
        {R"({"Feeling": "Happy"})", Mood::Happy},
        {R"({"Feeling": 1})", Mood::Happy},
        {R"({"Feeling": 42})", static_cast<Mood>(42)},  // numbers are taken unchanged
        {R"({"Feeling": "Grumpy"})", Mood::Calm},       // unknown name: member 0
        {R"({"Feeling": "happy"})", Mood::Calm},        // names match exactly
    };
    for (const auto& row : rows) EXPECT_EQ(ReadShow(row.document).Feeling, row.expected) << row.document;
}

TEST(JsonRead, OtherMembersKeepDefaultsOnWrongTypes) {
    Show show = ReadShow(R"({"Name": 12, "Rating": "high", "Free": 0, "Note": 3, "Seasons": {}, "Views": [],
                            "Unknown": {"deep": [1, 2]}})");
    Show defaults;
    EXPECT_EQ(show.Name, defaults.Name);
    EXPECT_EQ(show.Rating, defaults.Rating);
    EXPECT_EQ(show.Free, defaults.Free);
    // An optional follows the same rule: a number where text is expected keeps "keep", whereas
    // null would clear it.
    EXPECT_EQ(show.Note, defaults.Note);
    EXPECT_TRUE(show.Seasons.empty());
    // An object in place of a list, or a list in place of a map, adds no elements; the unknown key
    // is skipped.
    EXPECT_TRUE(show.Views.empty());
}

TEST(JsonRead, NestedListsMapsAndOptionals) {
    Show show = ReadShow(R"({
        "Name": "Cubs", "Rating": 4, "Free": false, "Note": null,
        "Seasons": [{"Title": "One", "Number": 1, "Extra": 1}, "not a season", {"Number": 3}],
        "Views": {"en": 10, "fr": "many"},
        "Ratings": [1, "two", 3]
    })");
    EXPECT_EQ(show.Name, "Cubs");
    EXPECT_EQ(show.Rating, 4.0f);
    EXPECT_FALSE(show.Free);
    EXPECT_EQ(show.Note, std::nullopt);  // null clears an optional
    ASSERT_EQ(show.Seasons.size(), 3u);   // a bad element stays in place at its default
    EXPECT_EQ(show.Seasons[0].Title, "One");
    EXPECT_EQ(show.Seasons[1].Number, 0);
    EXPECT_EQ(show.Seasons[2].Title, "");
    // The third season lacks a title but still gets its number, as members are read independently
    // of each other.
    EXPECT_EQ(show.Seasons[2].Number, 3);
    // Bad map values behave like bad list elements: "fr" stays, with the value 0, and so does the
    // second rating.
    EXPECT_EQ(show.Views, (std::map<std::string, int>{{"en", 10}, {"fr", 0}}));
    EXPECT_EQ(show.Ratings, (std::vector<int>{1, 0, 3}));
}

// Covers text that does not parse as well as valid JSON whose top value is not an object.
TEST(JsonRead, DocumentsThatHoldNoRecordAreNone) {
    for (const char* text : {"", "{", "not json", "null", "[1, 2]", "\"text\"", "{\"Name\": }"})
        EXPECT_FALSE(platform::json::FromText<Show>(text).has_value()) << text;
}

TEST(JsonDepth, NestingIsCountedOutsideStringsAndComments) {
    // The limit is inclusive: 64 open brackets pass and the 65th is too many.
    const std::string deep64 = std::string(64, '[') + std::string(64, ']');
    const std::string deep65 = std::string(65, '[') + std::string(65, ']');
    struct Row {
        std::string text;
        bool tooDeep;
    };
    // The escaped-quote row guards the string scan: if \" ended the string, the 100 braces after
    // it would count as nesting.
    const std::vector<Row> rows = {
        {deep64, false},
        {deep65, true},
        {"[\"" + std::string(100, '[') + "\"]", false},               // brackets inside a string
        {"[\"\\\"" + std::string(100, '{') + "\"]", false},          // ... after an escaped quote
        {"// " + std::string(100, '[') + "\n[]", false},               // ... in a line comment
        {"/* " + std::string(100, '{') + " */ {}", false},              // ... in a block comment
        {std::string(65, '{'), true},                                    // unclosed still counts
        {std::string(300, ']') + deep64, false},                         // stray closers do not go negative
    };
    // Only the first 40 characters are shown on failure, since some rows are hundreds long.
    for (const auto& row : rows) EXPECT_EQ(platform::json::NestsDeeperThan(row.text), row.tooDeep) << row.text.substr(0, 40);
}

TEST(JsonDepth, AHugelyNestedDocumentIsRefusedWithItsReason) {
    // About 600 KB of nested arrays: any recursive reader would run out of stack on it.
    const std::string hostile = std::string(300000, '[') + std::string(300000, ']');
    auto outcome = platform::json::ParseJsonOrError(hostile);
    EXPECT_FALSE(outcome.document.has_value());
    EXPECT_EQ(outcome.error, "nested deeper than 64 levels");
    // The ordered parser and the record reader must refuse the same text, so the limit cannot be
    // avoided by taking another entry point.
    EXPECT_FALSE(platform::json::ParseOrderedJson(hostile).has_value());
    EXPECT_FALSE(platform::json::FromText<Show>("{\"Seasons\": " + hostile + "}").has_value());
}

TEST(JsonRead, RefusalsSayWhy) {
    struct Row {
        std::string text;
        std::string errorPart;
    };
    // The last row gives its length, 7, because the text contains a zero byte; built from the bare
    // literal, the string would end after "[1,".
    const std::vector<Row> rows = {
        {"", "empty"},
        {" \n\t", "empty"},
        {"{\"Title\": ", "parse error"},
        {std::string("[\"a\xff\"]"), "UTF-8"},
        {std::string("[1,\0 2]", 7), "parse error"},
    };
    for (const auto& row : rows) {
        auto outcome = platform::json::ParseJsonOrError(row.text);
        EXPECT_FALSE(outcome.document.has_value());
        // Only a part of the message is compared, so its exact wording may change.
        EXPECT_NE(outcome.error.find(row.errorPart), std::string::npos) << outcome.error;
    }
    // This text parses well, so the refusal comes from the step that turns the document into a
    // record, and it has its own reasons.
    EXPECT_EQ(platform::json::FromTextOrError<Show>("null").error, "it holds null");
    EXPECT_EQ(platform::json::FromTextOrError<Show>("[1]").error, "its top value is of another kind");
    // A hostile token is not copied whole into the message.
    EXPECT_LT(platform::json::ParseJsonOrError("[" + std::string(100000, 'x') + "]").error.size(), 200u);
}

TEST(JsonRead, CommentsAreAllowed) {
    // A line comment and a block comment are both skipped, and the value between them is still
    // read.
    EXPECT_EQ(ReadShow("{ // the show\n \"Episodes\": 3 /* three */ }").Episodes, 3);
}

TEST(JsonWrite, RoundTripWritesEnumsAsNames) {
    Show show;
    show.Name = "Ünïcödé 漫画";
    show.Episodes = -3;
    show.Rating = 0.1f;
    show.Feeling = Mood::Happy;
    // The default is "keep", so the null in the text has to clear it when the record is read back.
    show.Note = std::nullopt;
    show.Seasons = {{"One", 1}, {"Two", 2}};
    show.Views = {{"en", 4}};

    // With an indent, a space follows each colon, and the searches below rely on it.
    std::string text = platform::json::ToText(show, 2);
    EXPECT_NE(text.find("\"Feeling\": \"Happy\""), std::string::npos) << text;
    // The comma is part of the check: 0.1f widened to double prints as 0.10000000149011612, which
    // would not match.
    EXPECT_NE(text.find("\"Rating\": 0.1,"), std::string::npos) << text;  // the float's own decimal form
    EXPECT_NE(text.find("\"Note\": null"), std::string::npos) << text;

    Show back = ReadShow(text);
    EXPECT_EQ(back.Name, show.Name);
    EXPECT_EQ(back.Episodes, show.Episodes);
    // Exact comparison is right here, as the short decimal form must read back as the very same
    // float.
    EXPECT_EQ(back.Rating, show.Rating);
    EXPECT_EQ(back.Feeling, show.Feeling);
    EXPECT_EQ(back.Note, std::nullopt);
    ASSERT_EQ(back.Seasons.size(), 2u);
    EXPECT_EQ(back.Seasons[1].Title, "Two");
    EXPECT_EQ(back.Views, show.Views);
}

TEST(JsonWrite, EnumValueWithoutNameIsWrittenAsNumber) {
    Json j;
    platform::json::Write(j, "Feeling", static_cast<Mood>(42));
    // Writing the number keeps the value, since reading takes numbers unchanged; a made-up name
    // would come back as Calm.
    EXPECT_EQ(j["Feeling"], 42);
}

TEST(JsonWrite, TextThatIsNotUtf8DoesNotFailTheDocument) {
    Show show;
    // The byte 0xff cannot occur in UTF-8. The test asks only that the text is written and can be
    // read again, not what becomes of that byte.
    show.Name = std::string("bad \xff byte");
    std::string text = platform::json::ToText(show);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(platform::json::FromText<Show>(text).has_value());
}

TEST(JsonOrdered, KeepsDocumentOrder) {
    auto menu = platform::json::FromText<Menu, OrderedJson>(R"({"Items": {"z": 1, "a": 2, "m": 3}, "Zeta": "z"})");
    ASSERT_TRUE(menu.has_value());
    // The keys come back as z, a, m, just as they stood in the text; sorting would give a, m, z.
    EXPECT_EQ(menu->Items, (std::vector<std::pair<std::string, int>>{{"z", 1}, {"a", 2}, {"m", 3}}));

    std::string text = platform::json::ToText<OrderedJson>(*menu);
    // Top-level keys follow the order of the Write calls, not that of the text read, where Items
    // came first. Alpha was absent there and is written with its empty default.
    EXPECT_EQ(text, R"({"Zeta":"z","Alpha":"","Items":{"z":1,"a":2,"m":3}})");
}

}  // namespace jsontest
