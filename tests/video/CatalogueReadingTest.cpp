/*
 * Checks how catalogue, cross-promotion, games and like-list texts become records, and which names
 * may become paths or addresses. The catalogue tests hold the fast reader against the reference
 * mapping in CatalogueJson: both read the same text and the results are written back to JSON and
 * compared. The later tests feed tables of good and bad input to the name rules and the file
 * checks, and count what is kept and what is logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "video/CatalogueFile.h"
#include "video/CatalogueJson.h"
#include "video/CatalogueReader.h"
#include "video/CrossPromoData.h"
#include "video/GameConfig.h"
#include "video/PathSegments.h"
#include "video/Series.h"
#include "video/TextCaps.h"
#include "video/VideoConfig.h"
#include "video/CatalogueJsonBuilders.h"

namespace {

using video::CatalogueJson;
using video::CatalogueReader;

// Catalogues hold their seasons and episodes through shared pointers, so two of them are compared
// by the JSON they write. A refused text stays nullopt, which keeps "refused" apart from "read as
// an empty list".
std::optional<std::string> Normalised(const std::optional<video::Catalogue>& catalogue) {
    if (!catalogue) return std::nullopt;
    return CatalogueJson::Write(*catalogue);
}

// The fast reader must give what the reference mapping gives, for every kind of text, and must not accept a
// text the reference refuses.
TEST(CatalogueReading, FastReaderAgreesWithTheReferenceMapping) {
    struct Row {
        const char* what;
        std::string text;
        bool fastPathReads;  // well-formed plain JSON lists take the simdjson path
    };
    // Two packs of different shape: "en" has two seasons of two episodes, "ru" one season of
    // three. The truncated row below cuts this same text in half.
    const std::string full = video_testing::Text(nlohmann::json::array({video_testing::SimplePack("en"), video_testing::SimplePack("ru", 1, 3)}));
    // A false flag means only that the fast path does not read the text; the combined reader may
    // still take it, as long as the reference does. The depth rows count the outer list and object
    // too: 62 brackets make 64 levels and are read, 63 make 65 and are not. The number rows draw a
    // similar line: 18446744073709551615 is the largest unsigned 64-bit value and stays on the
    // fast path, while the 30-digit integer leaves it.
    const std::vector<Row> rows = {
        {"a whole catalogue", full, true},
        {"unknown keys at every level, nested",
         R"([{"Name":"en","X":{"a":[1,{"b":null}]},"Seasons":[{"DirName":"s1","Y":[true,false],"Series":[{"ID":"a.mp4","Z":"q","W":-1.5e3}]}]}])",
         true},
        {"missing lists read as empty", R"([{"Name":"en","DirName":"en"},{"Name":"ru","Seasons":[{"DirName":"s1"}]}])", true},
        {"wrong types keep defaults",
         R"([{"Name":5,"DirName":["x"],"Seasons":{"a":1}},{"Seasons":[{"Name":null,"Series":[{"ID":7,"IsNew":"yes","Preview32Size":"12","Name":{}}]}]}])",
         true},
        {"numbers: whole floats, negatives, fractions, too large",
         R"([{"Seasons":[{"Series":[{"NormalQualityVideoSize":3.0,"LowQualityVideoSize":-4,"Preview512Size":2.5,"Preview256Size":1e3,"Preview32Size":18446744073709551615}]}]}])",
         true},
        {"elements of the wrong type keep their place", R"([1,"x",null,{"Name":"en","Seasons":[null,{"Series":[3,{"ID":"a.mp4"}]}]}])", true},
        {"escaped keys and texts", R"([{"N\u0061me":"e\u006e","DirName":"en","Seasons":[{"DirName":"s1","Series":[{"ID":"a\/b.mp4","Name":"\u00e9\ud83d\ude00"}]}]}])", true},
        {"an integer beyond 64 bits", R"([{"Seasons":[{"Series":[{"Preview32Size":123456789012345678901234567890}]}]}])", false},
        {"comments", "// shipped copy\n[{\"Name\":\"en\" /* code */}]", false},
        {"empty list", "[]", true},
        {"null", "null", false},
        {"an object", R"({"Name":"en"})", false},
        {"empty text", "", false},
        {"not JSON", "not json", false},
        {"truncated", full.substr(0, full.size() / 2), false},
        {"trailing content", "[] []", false},
        {"malformed atom inside an unknown key", R"([{"Name":"en","X":tru}])", false},
        {"malformed number inside a known key", R"([{"Name":"en","Seasons":[{"Series":[{"Preview32Size":12x}]}]}])", false},
        {"invalid UTF-8", std::string("[{\"Name\":\"\xff\"}]"), false},
        {"as deep as the readers allow", "[{\"X\":" + std::string(62, '[') + std::string(62, ']') + "}]", true},
        {"one level deeper", "[{\"X\":" + std::string(63, '[') + std::string(63, ']') + "}]", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        video::Catalogue fast;
        auto fastResult = CatalogueReader::ReadFast(row.text, fast);
        // Checked in both directions. If the fast path stopped reading plain texts, the combined
        // reader could still give the right records, and only this line would notice.
        EXPECT_EQ(fastResult == CatalogueReader::FastResult::Read, row.fastPathReads);
        auto reference = Normalised(CatalogueJson::Read(row.text));
        // Holds for every row, also where the fast path gives up: the combined reader must then
        // accept or refuse as the reference does.
        EXPECT_EQ(Normalised(CatalogueReader::Read(row.text)), reference);
        // What `fast` holds after any other result is not looked at, so a half-filled catalogue
        // does not fail the test.
        if (fastResult == CatalogueReader::FastResult::Read) {
            EXPECT_EQ(std::optional(CatalogueJson::Write(fast)), reference);
        }
    }
}

TEST(CatalogueReading, LenientValuesLandInTheirMembers) {
    auto catalogue = CatalogueReader::Read(
        R"([{"Name":"en","Seasons":[{"DirName":"s1","Series":[{"ID":"a.mp4","NormalQualityVideoSize":3.0,"LowQualityVideoSize":-4,"Preview256Size":1e3,"IsNew":true,"Extra":1}]}]}])");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->size(), 1u);
    const auto& pack = catalogue->front();
    EXPECT_EQ(pack.FolderName(), "en");  // no DirName: the Name stands in
    const auto& series = *pack.Seasons.at(0)->Series.at(0);
    EXPECT_EQ(series.ID, "a.mp4");
    // A float with a whole value counts as an integer, so 3.0 gives 3.
    EXPECT_EQ(series.NormalQualityVideoSize, 3u);
    // A negative size is not wrapped round to a huge unsigned number; the member reads as 0.
    EXPECT_EQ(series.LowQualityVideoSize, 0u);
    EXPECT_EQ(series.Preview256Size, 1000u);
    EXPECT_TRUE(series.IsNew);
    // The text has no NextButtonPush, so the member stays empty and its seconds come out as 0.
    EXPECT_EQ(series.NextButtonPush, "");
    EXPECT_EQ(series.NextButtonPushSeconds(), 0.0);
}

// An episode's long texts live in its season's record block: whatever holds the episode keeps them, after
// the catalogue and its other episodes are gone, and a copy of the record (or a "move" of it) keeps its
// own, after the block is gone too. The search's own mark grows a text in place.
TEST(CatalogueReading, LongTextsLiveAsLongAsTheirRecords) {
    // Both texts are too long for a string's inline buffer, so their bytes lie in allocated
    // memory. Short texts would sit inside the record itself and show nothing about who owns that
    // memory.
    const std::string description(300, 'd'), words = "picnic rain friends and more words than fit inline";
    const std::string text = R"([{"Name":"en","Seasons":[{"DirName":"s1","Series":[{"ID":"a.mp4","Desctription":")" + description +
                             R"(","DesctriptionForSearch":")" + words + R"("},{"ID":"b.mp4","Desctription":"short"}]}]}])";
    std::shared_ptr<video::Series> kept;
    std::optional<video::Series> copied, moved;
    {
        auto catalogue = CatalogueReader::Read(text);
        ASSERT_TRUE(catalogue);
        kept = catalogue->at(0).Seasons.at(0)->Series.at(0);
        // The move is made from a copy, so `kept` still has its texts for the checks below.
        video::Series source = *kept;
        copied.emplace(*kept);
        moved.emplace(std::move(source));
    }
    // A pmr string and a std::string have different allocators and do not compare directly, so the
    // text is copied into a std::string first.
    const auto as = [](const std::pmr::string& kept) { return std::string(kept); };
    EXPECT_EQ(as(kept->Desctription), description);
    // The catalogue is gone by now, and `kept` alone holds the episode. Growing the text takes
    // memory from the string's own resource, so that resource must have stayed alive with the
    // record.
    kept->DesctriptionForSearch += ", Picnic";
    EXPECT_EQ(as(kept->DesctriptionForSearch), words + ", Picnic");
    // This lets the last holder of the record go. The copied and the moved record must not point
    // into its memory.
    kept.reset();
    EXPECT_EQ(as(copied->Desctription), description);
    EXPECT_EQ(as(moved->DesctriptionForSearch), words);
    // Assigning one pmr string to another copies the bytes and leaves the target with its own
    // memory resource.
    copied->Desctription = moved->DesctriptionForSearch;
    EXPECT_EQ(as(copied->Desctription), words);
}

// A device whose number format writes "2,5" must still read the catalogue's "2.5".
struct CommaDecimal : std::numpunct<char> {
    // Only the decimal point differs from the classic locale, so a changed result can come from
    // nothing else.
    char do_decimal_point() const override { return ','; }
};

TEST(CatalogueReading, NextButtonPushIsReadWithADotWhateverTheLocale) {
    // The new locale owns the facet and deletes it, so there is no delete here. Streams made from
    // now on take up this global locale, and one used to parse "2.5" would stop at the dot.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    struct Row {
        const char* text;
        double seconds;
    };
    // Spaces around the number, a plus sign and an exponent are accepted. A text that is not a
    // finite number from end to end gives 0: "2.5s" is not read as 2.5, nor "2,5" as 2.
    const Row rows[] = {{"2.5", 2.5}, {"2", 2.0}, {" 2.75 ", 2.75}, {"+3", 3.0}, {"1e1", 10.0}, {"2,5", 0.0}, {"", 0.0},
                        {"abc", 0.0}, {"2.5s", 0.0}, {"inf", 0.0}, {"nan", 0.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        video::Series series;
        series.NextButtonPush = row.text;
        EXPECT_DOUBLE_EQ(series.NextButtonPushSeconds(), row.seconds);
    }
    // The locale belongs to the whole process, so later tests would run with the comma if it
    // stayed. The checks above are EXPECTs, which do not leave the function, so a failed row still
    // gets here.
    std::locale::global(previous);
}

TEST(PathSegmentsRules, PlainNamesOnly) {
    struct Row {
        std::string name;
        bool plain;
    };
    // The length limit is in bytes: 255 pass and 256 do not. A dash is refused at the start but
    // not at the end, and "a%2Fb" is plain because names are not percent-decoded. The row with a
    // zero byte gives its length, as the string would otherwise end at "a".
    const std::vector<Row> rows = {
        {"en_s1_e01.mp4", true}, {"fa-ir", true}, {".hidden", true}, {"a..b", true}, {std::string(255, 'a'), true},
        {"Sea Adventures", true}, {"caf\xc3\xa9", true}, {"\xd0\x9c\xd0\xb8\xd1\x88\xd0\xba\xd0\xb0.mp4", true}, {"a%2Fb", true},
        {"x-", true}, {"\xd8\xa8\xd8\xad\xd8\xb1", true},
        {"", false}, {".", false}, {"..", false}, {"../x", false}, {"a/b", false}, {"/abs", false}, {"a\\b", false},
        {std::string("a\0b", 3), false}, {"a\nb", false}, {"a\tb", false}, {"a\x7f", false}, {"a\xc2\x85", false},
        {std::string(256, 'a'), false}, {"-rf", false}, {"-", false},
    };
    for (const auto& row : rows) {
        // The trace is cut to 20 bytes so the rows of 255 and 256 letters do not flood the output.
        SCOPED_TRACE(row.name.substr(0, 20));
        EXPECT_EQ(video::PathSegments::IsPlainName(row.name), row.plain);
    }
    // One bad segment refuses the whole path; it is not skipped to give "/data/en/x".
    EXPECT_FALSE(video::PathSegments::Join("/data", {"en", "..", "x"}));
    EXPECT_EQ(video::PathSegments::Join("/data", {"en", "s1"}), std::filesystem::path("/data/en/s1"));
}

// Long names are looked at a word at a time: every unsafe byte is found wherever it lies in a word and
// whichever word holds it, a C1 character also when its two bytes straddle two words, and bytes that only
// look alike (letters of other scripts, 0xC2 before other bytes) are no reason to refuse a name.
TEST(PathSegmentsRules, UnsafeBytesAreFoundAtEveryPlaceOfALongName) {
    struct Row {
        std::string bytes;
        bool plain;
    };
    // The pair 0xC2 0x80 to 0xC2 0x9F is refused, and 0xC2 0xA0, just past it, is allowed. A lone
    // 0x80 or 0xFF passes too, so the rule does not ask for valid UTF-8. "\xc2""a" is written as
    // two literals because a hex escape would take the "a" as another digit.
    const std::vector<Row> rows = {
        {std::string(1, '\0'), false}, {"\x01", false}, {"\x1f", false}, {"\x7f", false}, {"/", false}, {"\\", false},
        {"\xc2\x80", false}, {"\xc2\x9f", false}, {" ", true}, {"\x80", true}, {"\xff", true}, {"\xc2\xa0", true},
        {"\xc2""a", true}, {"\xd0\x9c", true}, {"~", true}, {"0", true},
    };
    for (const auto& row : rows)
        for (std::size_t at = 1; at + row.bytes.size() <= 24; ++at) {
            // 24 bytes are three words of eight. The place starts at 1, so the name begins with a
            // plain letter; a pair at 7 or 15 has its first byte in one word and its second in the
            // next.
            std::string name(24, 'n');
            // Replaces as many bytes as it puts in, so the name stays 24 bytes long at each place.
            name.replace(at, row.bytes.size(), row.bytes);
            // The byte is shown as a number, as many of them cannot be printed. Going through
            // unsigned char keeps 0x80 and above from showing as negative.
            SCOPED_TRACE(testing::Message() << "byte " << static_cast<int>(static_cast<unsigned char>(row.bytes[0])) << " at " << at);
            EXPECT_EQ(video::PathSegments::IsPlainName(name), row.plain);
        }
}

TEST(PathSegmentsRules, AddressSegmentsArePercentEncoded) {
    // Letters and the marks "-", ".", "_" and "~" stay as they are. The slash is encoded too,
    // because the input is one segment and not a path.
    EXPECT_EQ(video::PathSegments::PercentEncode("a b/c?d#e%f~g.h_i-j"), "a%20b%2Fc%3Fd%23e%25f~g.h_i-j");
    // Encoding goes byte by byte, so one two-byte letter becomes two escapes.
    EXPECT_EQ(video::PathSegments::PercentEncode("\xc3\xa9"), "%C3%A9");
    EXPECT_EQ(video::PathSegments::JoinUrl("http://h/base", {"preview", "32x32", "x.jpg"}), "http://h/base/preview/32x32/x.jpg");
    // A percent sign in a name is encoded again as %25, so the server decodes the address back to
    // the exact file name.
    EXPECT_EQ(video::PathSegments::JoinUrl("http://h/base", {"Sea Adventures", "100%#?.mp4"}), "http://h/base/Sea%20Adventures/100%25%23%3F.mp4");
    // The name is refused before any encoding; it does not come out as "..%2Fx".
    EXPECT_FALSE(video::PathSegments::JoinUrl("http://h/base", {"preview", "../x"}));
}

TEST(PathSegmentsRules, ReplaceExtensionNeverFails) {
    EXPECT_EQ(video::PathSegments::ReplaceExtension("x.mp4", "jpg"), "x.jpg");
    // Only the part after the last dot is replaced. A name without a dot gets the extension added,
    // so "ab" becomes "ab.jpg".
    EXPECT_EQ(video::PathSegments::ReplaceExtension("a.b.webm", "jpg"), "a.b.jpg");
    EXPECT_EQ(video::PathSegments::ReplaceExtension("ab", "jpg"), "ab.jpg");
    EXPECT_EQ(video::PathSegments::ReplaceExtension("", "jpg"), ".jpg");
    EXPECT_EQ(video::PathSegments::ReplaceExtension("x.", "jpg"), "x.jpg");
}

TEST(CatalogueFileRules, UnsafeEntriesAreDroppedAndAnEmptyResultIsNoCatalogue) {
    using video_testing::Episode;
    using video_testing::SeasonOf;
    // The names are unsafe at three levels: two packs, one season ("..") and one episode
    // ("../../x"). A good entry beside each of the inner ones shows that a drop takes only the bad
    // entry with what is below it.
    nlohmann::json packs = nlohmann::json::array({
        video_testing::Pack("../../up", {SeasonOf("s1", {Episode("a.mp4")})}),
        video_testing::Pack("/abs", {SeasonOf("s1", {Episode("b.mp4")})}),
        video_testing::Pack("en", {SeasonOf("..", {Episode("c.mp4")}), SeasonOf("s2", {Episode("../../x"), Episode("ok.mp4")}),
                                   SeasonOf("Sea Adventures", {Episode("\xd0\x9c\xd0\xb8\xd1\x88\xd0\xba\xd0\xb0 1.mp4")})}),
    });
    std::vector<std::string> log;
    auto catalogue = video::CatalogueFile::Parse(packs.dump(), [&log](std::string_view line) { log.emplace_back(line); });
    ASSERT_TRUE(catalogue);
    // Only "en" is left of the three packs, with "s2" and "Sea Adventures" of its three seasons.
    ASSERT_EQ(catalogue->size(), 1u);
    ASSERT_EQ(catalogue->front().Seasons.size(), 2u);
    ASSERT_EQ(catalogue->front().Seasons[0]->Series.size(), 1u);
    EXPECT_EQ(catalogue->front().Seasons[0]->Series[0]->ID, "ok.mp4");
    // Names with spaces and letters of any script are names.
    EXPECT_EQ(catalogue->front().Seasons[1]->DirName, "Sea Adventures");
    ASSERT_EQ(catalogue->front().Seasons[1]->Series.size(), 1u);
    // One line for each dropped entry: two packs, one season, one episode. "c.mp4" goes with its
    // season and gets no line of its own.
    EXPECT_EQ(log.size(), 4u);

    // Four ways to end with no episode: no pack, a pack without seasons, a season without
    // episodes, and a single episode whose name is unsafe. The result is then nullopt and not an
    // empty catalogue.
    const char* unusable[] = {"[]", R"([{"Name":"en"}])", R"([{"Name":"en","Seasons":[{"DirName":"s1","Series":[]}]}])",
                              R"([{"Name":"en","Seasons":[{"DirName":"s1","Series":[{"ID":"../x"}]}]}])"};
    for (const char* text : unusable) {
        SCOPED_TRACE(text);
        // The log is an empty function here, and the last text does drop an entry, so Parse has to
        // cope with having nowhere to log.
        EXPECT_FALSE(video::CatalogueFile::Parse(text, {}));
    }
}

TEST(CatalogueFileRules, HostileTextsAreCutToSaneLengthsWholeCharactersOnly) {
    using video_testing::Episode;
    using video_testing::SeasonOf;
    // Three texts of this one episode are made too long; "b.mp4" stays normal to show that its
    // neighbour is left alone.
    nlohmann::json episode = Episode("a.mp4");
    std::string cyrillic;
    for (int i = 0; i < 100000; ++i) cyrillic += "\xd0\x96";  // two bytes a letter
    episode["Name"] = cyrillic;
    episode["Desctription"] = std::string(5000, 'd');
    episode["Duration"] = std::string(1000, '9');
    nlohmann::json packs = nlohmann::json::array({video_testing::Pack("en", {SeasonOf("s1", {episode, Episode("b.mp4")})})});
    std::vector<std::string> log;
    auto catalogue = video::CatalogueFile::Parse(packs.dump(), [&log](std::string_view line) { log.emplace_back(line); });
    ASSERT_TRUE(catalogue);
    const auto& series = *catalogue->front().Seasons[0]->Series[0];
    // The cap counts characters, not bytes: 100000 two-byte letters are cut to kName letters,
    // which take 2 * kName bytes.
    EXPECT_EQ(series.Name.size(), 2 * video::TextCaps::kName);
    // Decoding shows that the cut fell between letters. Half a letter at the end would not give
    // this string.
    EXPECT_EQ(platform::DecodeUtf8(series.Name), std::u32string(video::TextCaps::kName, U'\u0416'));
    EXPECT_EQ(series.Desctription.size(), video::TextCaps::kDescription);
    EXPECT_EQ(series.Duration.size(), video::TextCaps::kShort);
    EXPECT_EQ(catalogue->front().Seasons[0]->Series[1]->Name, Episode("b.mp4")["Name"].get<std::string>());
    // The cuts are summed up in one line: the name, the description and the duration make three.
    EXPECT_THAT(log, ::testing::ElementsAre("Catalogue: 3 texts cut to their longest allowed length"));
}

// The fast reader notes unsafe names and long texts as it reads, and the checks' passes run only when it saw
// some: the records and the log lines must be what the reference mapping followed by both passes gives.
TEST(CatalogueFileRules, ChecksGiveWhatTheirPassesOverTheReferenceMappingGive) {
    using video_testing::Episode;
    using video_testing::SeasonOf;
    std::string letters;  // 150 letters in 300 bytes: over the name cap in bytes, not in characters
    for (int i = 0; i < 150; ++i) letters += "\xd0\x96";
    // Each text set here is over its cap. wideName below must come through uncut, although a fast
    // reader that looks at bytes alone may mark it as long.
    nlohmann::json longTexts = Episode("long.mp4");
    longTexts["Name"] = std::string(300, 'n');
    longTexts["Desctription"] = std::string(2001, 'd');
    longTexts["DesctriptionForSearch"] = std::string(2500, 's');
    longTexts["Duration"] = std::string(33, '9');
    longTexts["NextButtonPush"] = std::string(40, '1');
    nlohmann::json wideName = Episode("wide.mp4");
    wideName["Name"] = letters;
    nlohmann::json longSeason = SeasonOf("s9", {Episode("ok9.mp4")});
    longSeason["Name"] = std::string(201, 'x');
    // Without a DirName the Name serves as the folder, so the unsafe name has to be found there.
    nlohmann::json namedOnly = {{"Name", "../named"}, {"Seasons", {SeasonOf("s1", {Episode("n.mp4")})}}};

    const std::string clean = video_testing::Text(nlohmann::json::array({video_testing::SimplePack("en"), video_testing::SimplePack("ru", 1, 3)}));
    // The clean "ru" pack follows, so a catalogue is left even when the "en" pack loses entries.
    const auto inEn = [](std::vector<nlohmann::json> seasons) {
        return nlohmann::json::array({video_testing::Pack("en", std::move(seasons)), video_testing::SimplePack("ru")}).dump();
    };
    // Most rows have one kind of trouble alone, so a note the fast reader forgets to make is not
    // hidden by another that starts the passes anyway. In the row with duplicate keys a safe and
    // an unsafe value share one key, in both orders, and the reader must judge the one the
    // reference keeps.
    std::vector<std::pair<std::string, std::string>> rows = {
        {"a clean catalogue", clean},
        {"an unsafe episode ID alone", inEn({SeasonOf("s1", {Episode("a.mp4"), Episode("../b")})})},
        {"an unsafe season folder alone", inEn({SeasonOf("s1", {Episode("a.mp4")}), SeasonOf("..", {Episode("b.mp4")})})},
        {"an unsafe pack folder alone, named by its Name",
         nlohmann::json::array({video_testing::SimplePack("en"), namedOnly}).dump()},
        {"a long season name alone", inEn({SeasonOf("s1", {Episode("a.mp4")}), longSeason})},
        {"long texts alone", inEn({SeasonOf("s1", {longTexts, wideName, Episode("a.mp4")})})},
        {"unsafe names at every level, long texts among them",
         nlohmann::json::array({video_testing::Pack("..", {SeasonOf("../s", {Episode("../x")})}), namedOnly,
                                video_testing::Pack("en", {SeasonOf("s1", {Episode("a.mp4"), Episode("a/b"), longTexts}),
                                                           SeasonOf("s 2", {Episode("-rf"), Episode("")}), SeasonOf("/", {wideName})}),
                                video_testing::Pack("ru", {SeasonOf("s1", {Episode(std::string("x\x01y", 3)), Episode("ok.mp4")})})})
             .dump()},
        {"elements of the wrong type and duplicate keys",
         R"([{"Name":"en","DirName":"en","Seasons":[3,{"DirName":"s1","DirName":"..","Series":[{"ID":"a.mp4"}]},)"
         R"({"DirName":"s2","Series":[null,{"ID":"../b","ID":"b.mp4"},{"ID":"c.mp4","ID":"c/d"}]}]}])"},
    };
    // Each text of an episode over its cap alone.
    for (const auto& [key, length] : std::vector<std::pair<const char*, std::size_t>>{
             {"Name", 201}, {"Desctription", 2001}, {"DesctriptionForSearch", 2001}, {"Duration", 33}, {"NextButtonPush", 33}}) {
        // One long text per row: if the reader missed the length of just this member, no other
        // text would trigger the cut.
        nlohmann::json episode = Episode("a.mp4");
        episode[key] = std::string(length, '7');
        rows.emplace_back(std::string("a long ") + key + " alone", inEn({SeasonOf("s1", {Episode("b.mp4"), episode})}));
    }
    for (const auto& [what, text] : rows) {
        SCOPED_TRACE(what);
        std::vector<std::string> log;
        auto read = video::CatalogueFile::Parse(text, [&log](std::string_view line) { log.emplace_back(line); });

        std::vector<std::string> referenceLog;
        const video::CatalogueFile::Log toReference = [&referenceLog](std::string_view line) { referenceLog.emplace_back(line); };
        auto reference = CatalogueJson::Read(text);
        ASSERT_TRUE(reference);
        // Dropping comes before cutting, as the count of cut texts must not include those of
        // dropped entries, and the log lines are compared in order.
        video::CatalogueFile::DropUnsafeEntries(*reference, toReference);
        video::CatalogueFile::CapTexts(*reference, toReference);

        ASSERT_TRUE(read);
        EXPECT_EQ(CatalogueJson::Write(*read), CatalogueJson::Write(*reference));
        // Equal records are not enough: the lines must match in wording, number and order.
        EXPECT_EQ(log, referenceLog);
    }
}

TEST(CrossPromoRecords, NullOrEmptyObjectGivesAnEmptyListAndNamesFollowDocumentOrder) {
    struct Row {
        const char* text;
        // nullopt means the text is refused; a number is how many entries are kept. An empty list
        // and a refusal are different answers.
        std::optional<std::size_t> entries;
    };
    // A missing or null list counts as empty, but a top-level list is refused. In the last row
    // "../b" and the 5 are left out, so one entry of three remains.
    const Row rows[] = {{"null", 0}, {"{}", 0}, {R"({"CrossPromoGames":null})", 0}, {"[]", std::nullopt},
                        {"", std::nullopt}, {"{", std::nullopt}, {R"({"CrossPromoGames":[{"Id":"a"},{"Id":"../b"},5]})", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        auto data = video::CrossPromoData::Parse(row.text, {});
        ASSERT_EQ(data.has_value(), row.entries.has_value());
        if (data) {
            EXPECT_EQ(data->CrossPromoGames.size(), *row.entries);
        }
    }

    // "zz" comes before "aa" on purpose: with sorted keys the fallback for "de" would be "Ay"
    // instead of "Zed".
    auto data = video::CrossPromoData::Parse(R"({"CrossPromoGames":[{"Id":"a","NameText":{"zz":"Zed","aa":"Ay"}},{"Id":"b"}]})", {});
    ASSERT_TRUE(data);
    const auto& named = data->CrossPromoGames[0];
    EXPECT_EQ(named.NameFor("aa"), "Ay");
    EXPECT_EQ(named.NameFor("de"), "Zed");  // the first member in the file, not in sorted order
    // An entry without any names gives an empty text, not an error.
    EXPECT_EQ(data->CrossPromoGames[1].NameFor("de"), "");
}

TEST(GamesRecords, ListsReadLenientlyAndUnsafeNamesAreDropped) {
    auto list = video::GamesList::Parse(
        R"({"DefaultGames":[{"BundleId":"com.a","Mark":4.5,"OS":[0,"IOS","Nope",2]},{"BundleId":"../../g"}],
            "LocalizationGames":[{"BundleId":"com.a","Language":"ru"},{"BundleId":"com.a","Language":"../x"}]})",
        {});
    ASSERT_TRUE(list);
    ASSERT_EQ(list->DefaultGames.size(), 1u);
    EXPECT_FLOAT_EQ(list->DefaultGames[0].Mark, 4.5f);
    // Numbers and names are both read, and an unknown name falls back to Android instead of being
    // skipped: 0, "IOS", "Nope" and 2 give four values in the same order.
    EXPECT_THAT(list->DefaultGames[0].OS,
                ::testing::ElementsAre(video::OsType::Android, video::OsType::IOS, video::OsType::Android, video::OsType::BolgenOS));
    // Both entries have a good BundleId, so the second is dropped for its Language alone.
    ASSERT_EQ(list->LocalizationGames.size(), 1u);
    EXPECT_EQ(list->LocalizationGames[0].Language, "ru");
    // "null" gives an empty list that can be used, while a top-level array is refused.
    EXPECT_EQ(video::GamesList::Parse("null", {})->DefaultGames.size(), 0u);
    EXPECT_FALSE(video::GamesList::Parse("[]", {}));
}

TEST(GamesRecords, OnlyPlainPackageIdsAndShortLanguageCodesStay) {
    // Each id becomes a store address and a file name; each language code part of a file name.
    const std::pair<const char*, bool> ids[] = {
        {"com.maker.game", true}, {"com.maker.game_2", true}, {"../x", false},  {"com.a/../b", false}, {"-x", false},
        {"com.a b", false},       {"1com.a", false},          {"com..a", false}, {"com.a.", false},    {"", false},
    };
    for (auto [id, kept] : ids) {
        // The extra pair of braces makes a list holding one object; with one pair fewer
        // DefaultGames would be the object itself.
        auto list = video::GamesList::Parse(nlohmann::json{{"DefaultGames", {{{"BundleId", id}}}}}.dump(), {});
        ASSERT_TRUE(list) << id;
        // A bad id drops its game but not the list. Ids are checked part by part: a part may not
        // be empty ("com..a", "com.a.") and the first may not start with a digit.
        EXPECT_EQ(list->DefaultGames.size(), kept ? 1u : 0u) << id;
    }
    // The first part may not have one letter ("e") or four ("engl"), but a second part may have
    // four, as in "zh-Hans". Either "-" or "_" may join them, with something valid after it: "en-"
    // and "en-x" are dropped.
    const std::pair<const char*, bool> languages[] = {
        {"en", true},   {"fa-ir", true}, {"pt_BR", true}, {"zh-Hans", true}, {"../x", false}, {"e", false},
        {"engl", false}, {"en-", false}, {"en/x", false}, {"en-x", false},  {"", false},
    };
    for (auto [language, kept] : languages) {
        // The BundleId is a good one, so the language alone decides whether the entry stays.
        auto list = video::GamesList::Parse(
            nlohmann::json{{"LocalizationGames", {{{"BundleId", "com.a"}, {"Language", language}}}}}.dump(), {});
        ASSERT_TRUE(list) << language;
        EXPECT_EQ(list->LocalizationGames.size(), kept ? 1u : 0u) << language;
    }
}

TEST(LikeListRecords, StoredListReadsEachIdOnce) {
    // The second "a.mp4", the number, the empty text and the null are skipped, and the ids keep
    // the order of their first appearance.
    EXPECT_THAT(video::VideoConfig::ParseLikeList(R"(["a.mp4","b.mp4","a.mp4",3,"",null,"c.mp4"])"),
                ::testing::ElementsAre("a.mp4", "b.mp4", "c.mp4"));
    // Text that is empty or holds something other than a list gives no likes instead of an error.
    EXPECT_TRUE(video::VideoConfig::ParseLikeList("").empty());
    EXPECT_TRUE(video::VideoConfig::ParseLikeList(R"({"a":1})").empty());
}

}  // namespace
