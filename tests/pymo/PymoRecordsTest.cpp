// The records as the servers write them: lenient enums, absent members, the per-language choice, the
// category look-up, names that may not become cache path segments, and the copy kept in the cache.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pymo/LocalizationChoice.h"
#include "pymo/PymoRecords.h"
#include "pymo/PymoUtils.h"
#include "pymo/RecordText.h"

namespace {

using platform::json::FromText;
using platform::json::ToText;
using namespace pymo;

// Parses a text into a record without stopping the test on failure: EXPECT_TRUE only notes the
// problem and the text, and a default-constructed T comes back. A caller that then looks into an
// optional member or an index of that empty record needs its own ASSERT first.
template <class T>
T Read(const std::string& text) {
    auto read = ReadRecordText<T>(text);
    EXPECT_TRUE(read.record) << read.problem << " in " << text;
    return read.record.value_or(T{});
}

// Enum members are matched by exact name or by numeric value. Anything else reads as Unknown, and
// the rest of the record is still read.
TEST(PymoRecords, EnumsReadByNameOrNumberAndUnknownNamesAsMemberZero) {
    struct Row {
        std::string value;
        MonetizationType expected;
    };
    // Each value is pasted into the JSON as it stands, so the names carry their own quotes while
    // the numbers and null do not. The lower-case "adspriority" row pins down that names are
    // case-sensitive.
    for (const auto& row : std::vector<Row>{{R"("AdsPriority")", MonetizationType::AdsPriority},
                                            {R"("CustomPriority1")", MonetizationType::CustomPriority1},
                                            {"1", MonetizationType::AdsPriority},
                                            {"4", MonetizationType::CustomPriority1},
                                            {R"("SubscriptionOnly")", MonetizationType::Unknown},
                                            {R"("adspriority")", MonetizationType::Unknown},
                                            {"null", MonetizationType::Unknown}}) {
        SCOPED_TRACE(row.value);
        auto record = Read<MonetizationData>(R"({"Default": {"LanguageCode": "en", "MonetizationType": )" + row.value + "}}");
        // Default is optional and the next line dereferences it, so the test has to stop here if
        // it is absent.
        ASSERT_TRUE(record.Default);
        EXPECT_EQ(record.Default->MonetizationType, row.expected);
    }
    // The same rule in every enum of the records.
    auto mediation = Read<MediationData>(
        R"({"AdTypesData": [{"AdType": "Native", "ZonesData": [{"Network": "NewNet"}, {"Network": 13}]}, {"AdType": 3}]})");
    // An unknown AdType name does not drop its entry: "Native" and 3 both stay in the list, in
    // order. The size is asserted because the lines below index into it.
    ASSERT_EQ(mediation.AdTypesData.size(), 2u);
    EXPECT_EQ(mediation.AdTypesData[0].AdType, AdType::Unknown);
    // The two zones take the two paths: "NewNet" has no member of that name and becomes Unknown,
    // while the number 13 is the value of InstanceNet.
    EXPECT_EQ(mediation.AdTypesData[0].ZonesData[0].Network, MediationNetwork::Unknown);
    EXPECT_EQ(mediation.AdTypesData[0].ZonesData[1].Network, MediationNetwork::InstanceNet);
    EXPECT_EQ(mediation.AdTypesData[1].AdType, AdType::Rewarded);
    EXPECT_EQ(Read<PlatformData>(R"({"Platform": "Windows"})").Platform, Platform::Unknown);
    EXPECT_EQ(Read<IconData>(R"({"Default": {"IconTypeSettings": [{"IconType": "Tiny"}]}})").Default->IconTypeSettings[0].IconType,
              CrosspromoIconType::Unknown);
}

// A value of the wrong kind is treated like null or a missing key. The text "on" where an object
// belongs leaves the optional empty, and the number 7 where a text belongs gives an empty string;
// neither fails the whole read.
TEST(PymoRecords, NullAndMissingMembersReadAsAbsent) {
    auto info = Read<AppInfoData>(R"({"CommonInfo": null, "MediationModulesStatuses": "on",
                                      "AnalyticsModulesStatuses": {"Statuses": null},
                                      "AppLocalizationData": {"Default": null, "List": [{"LanguageCode": null, "YouTubeUrl": 7}]}})");
    EXPECT_FALSE(info.CommonInfo);
    EXPECT_FALSE(info.MediationModulesStatuses);
    // The outer object is there and only its list is null, so the optional is filled and the list
    // inside it is empty.
    ASSERT_TRUE(info.AnalyticsModulesStatuses);
    EXPECT_TRUE(info.AnalyticsModulesStatuses->Statuses.empty());
    ASSERT_TRUE(info.AppLocalizationData);
    EXPECT_FALSE(info.AppLocalizationData->Default);
    ASSERT_EQ(info.AppLocalizationData->List.size(), 1u);
    // A null language code keeps the entry, with an empty code. Only a code that could not be a
    // path segment removes an entry.
    EXPECT_EQ(info.AppLocalizationData->List[0].LanguageCode, "");
    EXPECT_EQ(info.AppLocalizationData->List[0].YouTubeUrl, "");

    // The key "Unknown" matches no member and is skipped, so servers may add keys without breaking
    // the read.
    auto mediation = Read<MediationData>(R"({"AdaptersData": {"BlockNetAdapterData": null}, "Unknown": 1})");
    ASSERT_TRUE(mediation.AdaptersData);
    EXPECT_FALSE(mediation.AdaptersData->BlockNetAdapterData);
    EXPECT_TRUE(mediation.AdTypesData.empty());
}

// Lists are plain vectors and switches plain bools, so null has to collapse to empty and false.
// Code that uses the records can loop over a list without first asking whether it was sent.
TEST(PymoRecords, NullListsOfTheCrossPromotionRecordsReadAsEmptyAndNullSwitchesAsOff) {
    const auto backFill = Read<BackFillData>(R"({"Default": {"LanguageCode": "en", "MainApp": "M", "OtherApps": null}, "List": null})");
    ASSERT_TRUE(backFill.Default);
    EXPECT_TRUE(backFill.Default->OtherApps.empty());
    EXPECT_TRUE(backFill.List.empty());
    const auto featured = Read<FeaturedData>(
        R"({"Default": {"LanguageCode": "en", "BundleId": "B", "Enabled": null, "AdTypeSettings": null, "ShowInApps": null}})");
    ASSERT_TRUE(featured.Default);
    EXPECT_FALSE(featured.Default->Enabled);
    EXPECT_TRUE(featured.Default->AdTypeSettings.empty());
    EXPECT_TRUE(featured.Default->ShowInApps.empty());
    // Enabled is true here beside two null lists, which shows that a null resets its own member
    // and leaves its neighbours alone.
    const auto icon = Read<IconData>(R"({"Default": {"BundleId": "B", "Enabled": true, "IconTypeSettings": null, "ShowInApps": null}})");
    ASSERT_TRUE(icon.Default);
    EXPECT_TRUE(icon.Default->Enabled);
    EXPECT_TRUE(icon.Default->IconTypeSettings.empty());
    EXPECT_TRUE(icon.Default->ShowInApps.empty());
    const auto statuses = Read<AppInfoData>(R"({"MediationModulesStatuses": {"CrosspromoBackFill": null, "CrosspromoIcon": true}})");
    ASSERT_TRUE(statuses.MediationModulesStatuses);
    EXPECT_FALSE(statuses.MediationModulesStatuses->CrosspromoBackFill);
    EXPECT_TRUE(statuses.MediationModulesStatuses->CrosspromoIcon);
}

TEST(PymoRecords, AZoneIdIsReadFromTheKeyZoneId) {
    // The member DefaultZoneId is filled from the key "ZoneId". The text also holds a key spelled
    // like the member, and its value "ignored" must not win, so the key and the member name have
    // to stay apart when either is edited.
    auto zone = Read<MediationData>(R"({"AdTypesData": [{"ZonesData": [
        {"Network": "BlockNet", "ZoneId": "main", "SecondaryZoneId": "wide", "DefaultZoneId": "ignored"}]}]})")
                    .AdTypesData[0]
                    .ZonesData[0];
    EXPECT_EQ(zone.Network, MediationNetwork::BlockNet);
    EXPECT_EQ(zone.DefaultZoneId, "main");
    EXPECT_EQ(zone.SecondaryZoneId, "wide");
}

// The placement text is the enum member's name in capitals with nothing put between its words, so
// WinPopup gives WINPOPUP and not WIN_POPUP.
TEST(PymoRecords, PlacementsNameThemselvesInUpperCase) {
    AdTypeSettingsData ad;
    ad.AdType = AdType::Interstitial;
    IconTypeSettingsData icon;
    icon.IconType = CrosspromoIconType::WinPopup;
    EXPECT_EQ(ad.AdvertismentType(), "INTERSTITIAL");
    EXPECT_EQ(icon.AdvertismentType(), "WINPOPUP");
}

// The look-up compares whole codes, walks the list from the front and turns to Default only when
// nothing matched. "en" therefore stops at first-en and never reaches second-en.
TEST(PymoRecords, TheEntryForALanguageIsTheFirstExactMatchElseTheDefault) {
    const auto set = Read<FeaturedData>(R"({"Default": {"LanguageCode": "xx", "BundleId": "default"},
        "List": [{"LanguageCode": "en", "BundleId": "first-en"}, {"LanguageCode": "pt-br", "BundleId": "brazil"},
                 {"LanguageCode": "en", "BundleId": "second-en"}]})");
    struct Row {
        std::string code;
        std::string expected;
    };
    // There is no partial or case-blind match: "pt" does not find "pt-br" and "EN" does not find
    // "en". An empty code matches none of these entries either, so all three get the default.
    for (const auto& row : std::vector<Row>{{"en", "first-en"},
                                            {"pt-br", "brazil"},
                                            {"pt", "default"},
                                            {"EN", "default"},
                                            {"", "default"}}) {
        SCOPED_TRACE(row.code);
        const auto* entry = ChooseLocalization(set, row.code);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->BundleId, row.expected);
    }
    // With neither a match nor a default the result is a null pointer, so callers must test it
    // before use.
    const auto noDefault = Read<FeaturedData>(R"({"List": [{"LanguageCode": "en"}]})");
    EXPECT_EQ(ChooseLocalization(noDefault, "ru"), nullptr);
    EXPECT_EQ(ChooseLocalization(FeaturedData{}, "en"), nullptr);
}

TEST(PymoRecords, TheAppsCategoryIsTheFirstThatListsIt) {
    // For org.maker.own the search passes over "games", finds the id in "kids" and never gets to
    // "again", although that lists it too. An unlisted app, or an empty category list, gives an
    // empty id instead of an error.
    const auto platform = Read<PlatformData>(R"({"CategoriesData": [
        {"CategoryId": "games", "AppsList": [{"BundleId": "org.maker.other"}]},
        {"CategoryId": "kids", "AppsList": [{"BundleId": "org.maker.Own"}, {"BundleId": "org.maker.own"}]},
        {"CategoryId": "again", "AppsList": [{"BundleId": "org.maker.own"}]}]})");
    EXPECT_EQ(Utils::GetCategoryId(platform.CategoriesData, "org.maker.own"), "kids");
    EXPECT_EQ(Utils::GetCategoryId(platform.CategoriesData, "org.maker.other"), "games");
    EXPECT_EQ(Utils::GetCategoryId(platform.CategoriesData, "org.maker.missing"), "");
    EXPECT_EQ(Utils::GetCategoryId({}, "org.maker.own"), "");
}

// Two different rules are at work: an unusable language code removes the whole entry, while an
// unusable bundle id is only blanked and its entry stays.
TEST(PymoRecords, NamesThatCouldLeaveTheirCachePathAreDropped) {
    const auto backFill = Read<BackFillData>(R"({
        "Default": {"LanguageCode": "../..", "MainApp": "org.maker.a"},
        "List": [{"LanguageCode": "en", "MainApp": "../../escape", "OtherApps": ["org.maker.b", "a/b", "..", "", "org.maker.c"]},
                 {"LanguageCode": "en/../../x", "MainApp": "org.maker.d"},
                 {"LanguageCode": "zh-tw", "MainApp": "org_maker-e.f"}]})");
    EXPECT_FALSE(backFill.Default);
    // Three entries go in and the one with "en/../../x" is dropped, so index 1 below is the zh-tw
    // entry.
    ASSERT_EQ(backFill.List.size(), 2u);
    EXPECT_EQ(backFill.List[0].MainApp, "");
    // In a list of ids the unusable ones are taken out instead of blanked, the empty one included,
    // and the others keep their order: five go in and two remain.
    EXPECT_EQ(backFill.List[0].OtherApps, (std::vector<std::string>{"org.maker.b", "org.maker.c"}));
    // Dots, underscores and hyphens inside a name are accepted, so ordinary bundle ids pass
    // unchanged.
    EXPECT_EQ(backFill.List[1].MainApp, "org_maker-e.f");

    // In the raw literal the two backslashes are a JSON escape for one, so the code that is
    // checked is a, backslash, b. A backslash is refused just like a slash.
    const auto info = Read<AppInfoData>(R"({"CommonInfo": {"BundleId": "/etc/passwd"},
        "AppLocalizationData": {"Default": {"LanguageCode": ""}, "List": [{"LanguageCode": "a\\b"}]}})");
    EXPECT_EQ(info.CommonInfo->BundleId, "");
    EXPECT_TRUE(info.AppLocalizationData->Default);  // no code is no path segment
    EXPECT_TRUE(info.AppLocalizationData->List.empty());
    // The JSON escape puts a real NUL character at the end of the id. The id is blanked as a
    // whole, not cut short at the NUL.
    EXPECT_EQ(Read<IconData>(R"({"Default": {"BundleId": "org.maker.x\u0000"}})").Default->BundleId, "");
    // A lone dot is refused even though dots are fine within a longer name, because as a path
    // segment it means the current directory.
    EXPECT_EQ(Read<PlatformData>(R"({"CategoriesData": [{"AppsList": [{"BundleId": "."}]}]})").CategoriesData[0].AppsList[0].BundleId, "");
}

// Exactly one of the two results is filled: a record with an empty problem, or no record with a
// reason.
TEST(PymoRecords, TextsThatHoldNoRecordSayWhy) {
    // These 65 arrays sit inside the object of the row below, which makes 66 levels. The brackets
    // are balanced, so the row is refused for its depth and not for broken syntax.
    std::string deep(65, '[');
    deep += std::string(65, ']');
    // The same kind of brackets inside a quoted text open no levels, so this one must be read. Its
    // key "x" is simply unknown.
    std::string deepInAString = R"({"x": ")" + std::string(100, '[') + R"("})";
    struct Row {
        std::string text;
        bool record;
    };
    // "null", "[]" and a quoted text are valid JSON but not objects, so they hold no record. "{}"
    // is an object and gives a record with every member absent.
    for (const auto& row : std::vector<Row>{{"", false},
                                            {" \n", false},
                                            {"null", false},
                                            {"[]", false},
                                            {"\"text\"", false},
                                            {"{\"List\": [", false},
                                            {"<html>busy</html>", false},
                                            {R"({"List": )" + deep + "}", false},
                                            {deepInAString, true},
                                            {"{}", true}}) {
        SCOPED_TRACE(row.text.substr(0, 40));
        auto read = ReadRecordText<MonetizationData>(row.text);
        EXPECT_EQ(read.record.has_value(), row.record);
        EXPECT_EQ(read.problem.empty(), row.record);
    }
    // The limit itself is still allowed: 64 open braces pass a limit of 64, and the 65th exceeds
    // it. Unclosed braces count as well, since the input here never closes them.
    EXPECT_FALSE(NestsDeeperThan(std::string(64, '{'), 64));
    EXPECT_TRUE(NestsDeeperThan(std::string(65, '{'), 64));
    // The escaped quote does not end the string, so the four brackets after it are text. The later
    // pairs each open and close at level 2, so siblings do not add up.
    EXPECT_FALSE(NestsDeeperThan(R"(["\"[[[[", [], [], {}])", 2));
}

TEST(PymoRecords, ACachedCopyReadsBackWithEveryMemberAndNoStamp) {
    AppInfoData info = Read<AppInfoData>(R"({
        "CommonInfo": {"AppName": "Club", "BundleId": "org.maker.club", "StoreUrl": "https://store.example/club", "YouTubeUrl": "y"},
        "MediationModulesStatuses": {"ThirdPartyAds": true, "CrosspromoBackFill": false, "CrosspromoFeatured": true, "CrosspromoIcon": true},
        "AnalyticsModulesStatuses": {"Statuses": [{"ModuleId": "Session", "Status": true}]},
        "AppLocalizationData": {"Default": {"LanguageCode": "en", "IconDesciption": "d", "YouTubeUrl": "u"}, "List": []}})");
    // The stamp lives only in memory. It is set here so that its absence from the text, and from
    // the record read back, proves that the writer leaves it out.
    info.LastUpdateTime = 42.0;
    const std::string text = ToText(info, 2);
    EXPECT_EQ(text.find("LastUpdateTime"), std::string::npos);
    auto back = FromText<AppInfoData>(text);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->LastUpdateTime);
    // Comparing the two texts covers the members without needing an equality operator on the
    // records. A member the writer skipped would be missing from both, which is why one key is
    // also looked for by name below.
    EXPECT_EQ(ToText(*back, 2), text);
    EXPECT_NE(text.find("\"IconDesciption\": \"d\""), std::string::npos);

    // Enums go to the cache as names.
    MediationData mediation = Read<MediationData>(R"({"AdaptersData": {"TokenNetAdapterData": {"PublisherId": "p", "SecurityToken": "s"}},
        "AdTypesData": [{"AdType": 1, "ZonesData": [{"Network": 10, "ZoneId": "z", "SecondaryZoneId": "w"}]}]})");
    const std::string mediationText = ToText(mediation, 2);
    // The record was read from the numbers 1 and 10, so finding "Banner" and "BlockNet" shows that
    // the writer does not echo the input form.
    EXPECT_NE(mediationText.find("\"AdType\": \"Banner\""), std::string::npos);
    EXPECT_NE(mediationText.find("\"Network\": \"BlockNet\""), std::string::npos);
    EXPECT_EQ(ToText(*FromText<MediationData>(mediationText), 2), mediationText);

    FeaturedData featured = Read<FeaturedData>(R"({"List": [{"LanguageCode": "ru", "BundleId": "org.a", "Enabled": true,
        "AdTypeSettings": [{"CooldownTimer": -1, "LimitShow": 3, "ClickDisable": 2, "AdType": "Rewarded", "SpecialLink": "s"}],
        "ShowInApps": ["org.b"]}]})");
    const std::string featuredText = ToText(featured, 2);
    auto featuredBack = FromText<FeaturedData>(featuredText);
    ASSERT_TRUE(featuredBack);
    // at() throws if an entry was lost on the way, which fails the test instead of reading past
    // the end. The -1 checks that a negative timer survives the trip.
    const auto& settings = featuredBack->List.at(0).AdTypeSettings.at(0);
    EXPECT_EQ(settings.CooldownTimer, -1);
    EXPECT_EQ(settings.AdType, AdType::Rewarded);
    EXPECT_EQ(ToText(*featuredBack, 2), featuredText);
}

}  // namespace
