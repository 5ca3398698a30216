/*
 * Checks a file manager that keeps text and JSON records as Base64 files and raw bytes unchanged,
 * under an AppCache folder, and that also reads records from bundled resources. The fixture first
 * writes resource files into a scratch folder, then builds the resource store over them and the
 * manager over both. Tests save through the manager and look at the disk directly, so an error
 * made alike in saving and loading can't cancel itself out. A small playlist record with an enum
 * field carries the JSON checks. An older wrapper and the enum converter are covered at the end.
 */
#include "framework/FileManager.h"

#include "framework/DefaultUnknownEnumConverter.h"
#include "framework/ObsoleteFileManager.h"

#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/ScratchFolder.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Base64.h"

namespace filemanagertest {

// The numbers matter as much as the names, since JSON may hold either: 1 and "Cartoons" read as
// the same member.
enum class Channel { None = 0, Cartoons = 1, Songs = 2 };

}  // namespace filemanagertest

// Has to stand before the code that reads or writes the enum as JSON, and outside the test
// namespace, which is why that namespace is closed and opened again.
template <>
struct platform::EnumTraits<filemanagertest::Channel> {
    static constexpr EnumMember<filemanagertest::Channel> members[] = {{filemanagertest::Channel::None, "None"},
                                                                       {filemanagertest::Channel::Cartoons, "Cartoons"},
                                                                       {filemanagertest::Channel::Songs, "Songs"}};
};

namespace filemanagertest {

namespace fs = std::filesystem;
using framework::FileManager;
using platform::json::Json;

struct Playlist {
    std::string Title;
    Channel Kind = Channel::None;
    std::vector<int> Episodes;
};
// The keys must match those in WriteJson, or a saved record wouldn't come back equal. A missing
// key is no error: the dotted resource holds just a title and still loads.
void ReadJson(const Json& j, Playlist& p) {
    platform::json::Read(j, "Title", p.Title);
    platform::json::Read(j, "Kind", p.Kind);
    platform::json::Read(j, "Episodes", p.Episodes);
}
void WriteJson(Json& j, const Playlist& p) {
    platform::json::Write(j, "Title", p.Title);
    platform::json::Write(j, "Kind", p.Kind);
    platform::json::Write(j, "Episodes", p.Episodes);
}

using testing_support::ScratchFolder;

// A missing file reads as empty text, so this can't tell a missing file from an empty one; tests
// that care ask the file system.
std::string ReadRaw(const fs::path& file) { return testing_support::ReadFile(file).value_or(std::string()); }
using testing_support::WriteFile;

// Members are initialised in the order they are declared: the scratch folder, the paths in it, the
// resource store, then the manager that uses them. Reordering them would use a member before it
// exists.
class FileManagerTest : public testing::Test {
protected:
    // Works out the place on disk without asking the manager, so a wrong path inside the manager
    // can't hide.
    [[nodiscard]] fs::path CacheFile(const std::string& relative) const {
        return dataFolder_ / "AppCache" / relative;
    }

    ScratchFolder folder_;
    fs::path dataFolder_ = folder_.Path() / "data";
    fs::path resourcesRoot_ = folder_.Path() / "resources";
    // The files come first: the store indexes once, when it is made.
    platform::ResourceStore resources_{[this] {
        WriteFile(resourcesRoot_ / "Sounds/SoundsConfig.json", R"({"Title": "sounds", "Kind": "Songs"})");
        // Has no extension and gives its kind as a number, unlike the first file.
        WriteFile(resourcesRoot_ / "Localization/Text/en", R"({"Title": "english", "Kind": 1})");
        WriteFile(resourcesRoot_ / "Menu.x1.json", R"({"Title": "dotted"})");
        // Cut off in the middle on purpose, to make parsing fail.
        WriteFile(resourcesRoot_ / "Broken.json", R"({"Title": )");
        // Shares its file name with the next one but has another title, so a test can see which
        // folder was read.
        WriteFile(resourcesRoot_ / "Configs/Player.json", R"({"Title": "config"})");
        WriteFile(resourcesRoot_ / "Player.json", R"({"Title": "plain"})");
        return std::vector<fs::path>{resourcesRoot_};
    }()};
    FileManager files_{dataFolder_, resources_};
};

TEST_F(FileManagerTest, CacheFolderIsMadeOnEveryUse) {
    EXPECT_EQ(files_.CacheFolderPath(), dataFolder_ / "AppCache");
    EXPECT_TRUE(fs::is_directory(dataFolder_ / "AppCache"));
    ASSERT_TRUE(files_.Save("a.txt", "x"));
    ASSERT_TRUE(files_.DeleteCache());
    // Asks the file system, because asking the manager would make the folder again, as the next
    // two checks show.
    EXPECT_FALSE(fs::exists(dataFolder_ / "AppCache"));
    EXPECT_FALSE(files_.IsFileExists("a.txt"));
    EXPECT_TRUE(fs::is_directory(dataFolder_ / "AppCache"));
}

TEST_F(FileManagerTest, NonLatinTextRoundTripsAsBase64UnderASubFolder) {
    const std::string text = "Привет, 世界! مرحبا 🐻";
    ASSERT_TRUE(files_.Save("Pymo/Records/greeting.dat", text));

    const fs::path file = CacheFile("Pymo/Records/greeting.dat");
    ASSERT_TRUE(fs::is_regular_file(file));
    const std::string raw = ReadRaw(file);
    EXPECT_EQ(raw, platform::Base64Encode(text));  // no byte-order mark, no newline
    // Finding no character outside the Base64 alphabet means the stored file is plain ASCII,
    // whatever script the text uses.
    EXPECT_EQ(raw.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_TRUE(files_.IsFileExists("Pymo/Records/greeting.dat"));
    EXPECT_EQ(files_.Load("Pymo/Records/greeting.dat"), text);
}

TEST_F(FileManagerTest, SaveRenamesANewFileIntoPlace) {
    ASSERT_TRUE(files_.Save("slot.txt", "a much longer first text"));
    // A second name for the old file shows whether it was written into (a crash could cut it) or replaced.
    fs::create_hard_link(CacheFile("slot.txt"), folder_.Path() / "old-slot");
    ASSERT_TRUE(files_.Save("slot.txt", "short"));
    EXPECT_EQ(files_.Load("slot.txt"), "short");
    // Writing into the old file would show the new text through this second name. The old text is
    // still there, so the save put a different file in its place.
    EXPECT_EQ(ReadRaw(folder_.Path() / "old-slot"), platform::Base64Encode("a much longer first text"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataFolder_ / "AppCache")) names.push_back(entry.path().filename());
    // Nothing else is in the folder, so the temporary file of the save doesn't stay behind.
    EXPECT_EQ(names, std::vector<std::string>{"slot.txt"});
}

TEST_F(FileManagerTest, EmptyTextIsAnEmptyFileAndNoRecord) {
    ASSERT_TRUE(files_.Save("empty.txt", ""));
    EXPECT_TRUE(fs::is_regular_file(CacheFile("empty.txt")));
    EXPECT_EQ(fs::file_size(CacheFile("empty.txt")), 0u);
    EXPECT_EQ(files_.Load("empty.txt"), "");
    // An empty file gives no record, not a record filled with default values.
    EXPECT_EQ(files_.Load<Playlist>("empty.txt"), std::nullopt);
}

TEST_F(FileManagerTest, MissingFileGivesEmptyResults) {
    EXPECT_FALSE(files_.IsFileExists("none.txt"));
    EXPECT_EQ(files_.Load("none.txt"), "");
    EXPECT_EQ(files_.Load<Playlist>("none.txt"), std::nullopt);
    EXPECT_EQ(files_.LoadBytes("none.bin"), "");
    // Deleting a file that isn't there counts as success: the wanted state is already reached.
    EXPECT_TRUE(files_.DeleteFile("none.txt"));
    EXPECT_FALSE(files_.IsFileExists("none.txt"));
}

TEST_F(FileManagerTest, TextThatIsNotBase64LoadsAsEmptyAndIsLogged) {
    // Written past the manager, which would have encoded it. Braces and spaces are not Base64
    // characters.
    WriteFile(CacheFile("spoiled.dat"), "this is {not} base64!");
    testing::internal::CaptureStderr();
    EXPECT_EQ(files_.Load("spoiled.dat"), "");
    EXPECT_EQ(files_.Load<Playlist>("spoiled.dat"), std::nullopt);
    std::string log = testing::internal::GetCapturedStderr();
    // The log must name the file, or nobody could tell which one was spoiled.
    EXPECT_NE(log.find("spoiled.dat"), std::string::npos) << log;
}

TEST_F(FileManagerTest, CachePathsStayInsideTheCacheFolder) {
    // These two lie just outside the cache folder, where "../x" and "a/../../b" would lead. Their
    // content shows afterwards whether a refused call touched them.
    WriteFile(dataFolder_ / "x", "outside");
    WriteFile(dataFolder_ / "b", "outside");
    struct Row {
        std::string path;
        bool allowed;
    };
    // "a/.." leads back to the cache folder itself and "dir/" names no file, so both are refused
    // without leaving the folder. Dots inside a name are harmless: what counts is a whole ".."
    // step.
    const std::vector<Row> rows = {
        {"../x", false},          {"/etc/passwd", false}, {"a/../../b", false}, {"a/..", false},
        {"", false},              {"dir/", false},        {"ok/fine.txt", true}, {"./plain.txt", true},
        {"name..with..dots", true},
    };
    testing::internal::CaptureStderr();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // Never try the writes when the check itself is broken: "/etc/passwd" is a real file.
        if (files_.GetFileFullPath(row.path).has_value() != row.allowed) {
            ADD_FAILURE() << "confinement check is wrong";
            continue;
        }
        EXPECT_EQ(files_.Save(row.path, "new"), row.allowed);
        // Runs after Save on the same path and replaces its Base64 text; that is why LoadBytes
        // below finds a plain "new".
        EXPECT_EQ(files_.SaveBytes(row.path, "new"), row.allowed);
        EXPECT_EQ(files_.IsFileExists(row.path), row.allowed);
        EXPECT_EQ(files_.LoadBytes(row.path), row.allowed ? "new" : "");
        // A refused path gives false, whereas a permitted path with no file gives true.
        EXPECT_EQ(files_.DeleteFile(row.path), row.allowed);
    }
    (void)testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadRaw(dataFolder_ / "x"), "outside");
    EXPECT_EQ(ReadRaw(dataFolder_ / "b"), "outside");
    EXPECT_FALSE(fs::exists(folder_.Path() / "ok"));
}

TEST_F(FileManagerTest, RecordsAreIndentedJsonWithEnumNames) {
    // The episodes are out of order, so sorting them on the way would be noticed.
    const Playlist playlist{"Морские истории", Channel::Cartoons, {3, 1, 2}};
    ASSERT_TRUE(files_.Save("Lists/playlist.dat", playlist));

    auto text = platform::Base64Decode(ReadRaw(CacheFile("Lists/playlist.dat")));
    ASSERT_TRUE(text.has_value());
    // Looks for the line break, the two-space indent and the member's name; a kind stored as 1
    // would fail here.
    EXPECT_NE(text->find("\n  \"Kind\": \"Cartoons\""), std::string::npos) << *text;

    auto back = files_.Load<Playlist>("Lists/playlist.dat");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Title, playlist.Title);
    EXPECT_EQ(back->Kind, Channel::Cartoons);
    EXPECT_EQ(back->Episodes, playlist.Episodes);
}

TEST_F(FileManagerTest, RecordReadsEnumNumbersAndUnknownNames) {
    ASSERT_TRUE(files_.Save("n.dat", std::string(R"({"Kind": 2})")));
    EXPECT_EQ(files_.Load<Playlist>("n.dat")->Kind, Channel::Songs);
    ASSERT_TRUE(files_.Save("u.dat", std::string(R"({"Kind": "Podcasts"})")));
    // A name the enum doesn't know becomes member 0 and doesn't spoil the whole record.
    EXPECT_EQ(files_.Load<Playlist>("u.dat")->Kind, Channel::None);
}

TEST_F(FileManagerTest, BytesAreStoredAsTheyAre) {
    // The length is given because the bytes include zeros, at which a plain C string would end.
    // The line breaks would reveal a text-mode conversion.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    ASSERT_TRUE(files_.SaveBytes("Pictures/icon.png", bytes));
    EXPECT_EQ(ReadRaw(CacheFile("Pictures/icon.png")), bytes);
    EXPECT_EQ(files_.LoadBytes("Pictures/icon.png"), bytes);
    ASSERT_TRUE(files_.DeleteFile("Pictures/icon.png"));
    EXPECT_FALSE(files_.IsFileExists("Pictures/icon.png"));
}

TEST_F(FileManagerTest, LoadFromResourcesCutsOnlyARealExtension) {
    auto sounds = files_.LoadFromResources<Playlist>("Sounds/SoundsConfig.json");
    ASSERT_TRUE(sounds.has_value());
    EXPECT_EQ(sounds->Kind, Channel::Songs);

    auto english = files_.LoadFromResources<Playlist>("Localization/Text/en");
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(english->Title, "english");
    EXPECT_EQ(english->Kind, Channel::Cartoons);

    // Looks for "Menu.x1.json". Cutting at the last dot would search for "Menu" instead, which
    // doesn't exist.
    auto dotted = files_.LoadFromResources<Playlist>("Menu.x1");
    ASSERT_TRUE(dotted.has_value());
    EXPECT_EQ(dotted->Title, "dotted");

    EXPECT_EQ(files_.LoadFromResources<Playlist>("Sounds/Missing.json"), std::nullopt);
    testing::internal::CaptureStderr();
    // A resource that can't be parsed gives the same empty result as a missing one.
    EXPECT_EQ(files_.LoadFromResources<Playlist>("Broken.json"), std::nullopt);
    (void)testing::internal::GetCapturedStderr();
}

// The older form is used nowhere in the app; it is kept working for code written against it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST_F(FileManagerTest, TheObsoleteFormAddsDatAndForwards) {
    // Holds no files of its own: what it saves is read back through the manager below, and the
    // other way round.
    const framework::obsolete::FileManager old(files_);
    const Playlist playlist{"old", Channel::Songs, {1}};
    ASSERT_TRUE(old.SaveJson("Lists/old", playlist));
    EXPECT_TRUE(fs::is_regular_file(CacheFile("Lists/old.dat")));
    EXPECT_TRUE(old.IsFileExists("Lists/old"));
    EXPECT_EQ(old.LoadJson<Playlist>("Lists/old")->Kind, Channel::Songs);
    EXPECT_EQ(files_.Load<Playlist>("Lists/old.dat")->Title, "old");
    ASSERT_TRUE(old.SaveData("raw", "bytes"));
    EXPECT_EQ(ReadRaw(CacheFile("raw.dat")), "bytes");
    EXPECT_EQ(old.LoadData("raw"), "bytes");
    // Deleting takes the whole name.
    ASSERT_TRUE(old.DeleteFile("raw.dat"));
    // This check adds ".dat" by itself, while the delete above doesn't, so the two calls name the
    // same file differently.
    EXPECT_FALSE(old.IsFileExists("raw"));
    // The flag selects the Configs folder: true reads "Configs/Player.json", false the file of
    // that name at the root.
    EXPECT_EQ(old.LoadConfigFromResources<Playlist>("Player.json", true)->Title, "config");
    EXPECT_EQ(old.LoadConfigFromResources<Playlist>("Player.json", false)->Title, "plain");
    EXPECT_EQ(old.CacheFolderPath(), files_.CacheFolderPath());
}
#pragma GCC diagnostic pop

TEST(DefaultUnknownEnumConverterTest, AnythingUnreadableBecomesTheFallbackMember) {
    // The fallback is given as a number; 2 is Songs, which differs from member 0, so the rows can
    // tell the two fallbacks apart.
    const framework::DefaultUnknownEnumConverter<Channel> converter(2);
    EXPECT_TRUE(converter.CanConvert());
    struct Row {
        Json value;
        Channel read;
    };
    // Names must match in case. True and 1.5 give the fallback, not Cartoons, so neither is turned
    // into the number 1.
    const std::vector<Row> rows = {
        {"Cartoons", Channel::Cartoons}, {1, Channel::Cartoons}, {"Podcasts", Channel::Songs},
        {"cartoons", Channel::Songs},    {true, Channel::Songs}, {nullptr, Channel::Songs}, {1.5, Channel::Songs},
    };
    for (const auto& row : rows) EXPECT_EQ(converter.ReadJson(row.value), row.read) << row.value.dump();
    EXPECT_EQ(converter.WriteJson(Channel::Cartoons), "Cartoons");
    // Made without a fallback, member 0 stands in; a fallback that is no member makes it refuse the enum.
    EXPECT_EQ(framework::DefaultUnknownEnumConverter<Channel>().ReadJson("Podcasts"), Channel::None);
    EXPECT_FALSE(framework::DefaultUnknownEnumConverter<Channel>(7).CanConvert());
}

}  // namespace filemanagertest
