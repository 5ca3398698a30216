/*
 * Checks how a saves service gets its data from disk, upgrades it and writes it back, using a
 * small concrete service and a scratch folder. Initialize reads the "Saves" file and passes the
 * record through ProcessingSaves; when it gets no usable record it falls back on LoadDefault and
 * writes that out. Changes made afterwards stay in memory until Save is called. The last test
 * covers session data, which has no file behind it.
 */
#include "framework/AbstractSavesService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/AbstractSessionService.h"
#include "framework/FileManager.h"
#include "platform/ResourceStore.h"
#include "support/ScratchFolder.h"

namespace {

// An aggregate with a base class, so its initialisers begin with an empty pair of braces for the
// base: {{}, 2, 0} is version 2 with 0 stars.
struct Progress : framework::AbstractSavesData {
    int version = 0;
    int stars = 0;
};
void ReadJson(const platform::json::Json& j, Progress& p) {
    platform::json::Read(j, "version", p.version);
    platform::json::Read(j, "stars", p.stars);
}
void WriteJson(platform::json::Json& j, const Progress& p) {
    platform::json::Write(j, "version", p.version);
    platform::json::Write(j, "stars", p.stars);
}

// Saves of version 1 are brought to version 2 as they load.
class ProgressService final : public framework::AbstractSavesService<Progress> {
public:
    ProgressService(const framework::FileManager& files, std::optional<Progress> defaults)
        : AbstractSavesService(files), defaults_(std::move(defaults)) {}
    // Does nothing while there are no saves in memory.
    void AddStar() {
        if (_savesData) ++_savesData->stars;
    }

protected:
    std::optional<Progress> ProcessingSaves(Progress saves) override {
        // Version 1 with 3 stars becomes version 2 with 30. The new version number keeps the stars
        // from being multiplied again on the next load.
        if (saves.version == 1) saves = {{}, 2, saves.stars * 10};
        return saves;
    }
    std::optional<Progress> LoadDefault() override { return defaults_; }

private:
    std::optional<Progress> defaults_;
};

class SavesServiceTest : public ::testing::Test {
protected:
    testing_support::ScratchFolder folder{"saves"};
    platform::ResourceStore resources{std::vector<std::filesystem::path>{}};
    // Built from the two members above, so it has to be declared after them.
    framework::FileManager files{folder.Path(), resources};
};

TEST_F(SavesServiceTest, WithoutAFileAndWithoutADefaultItKeepsNoneAndWritesNothing) {
    ProgressService service(files, std::nullopt);
    service.Initialize();
    EXPECT_FALSE(service.SavesData());
    EXPECT_FALSE(files.IsFileExists("Saves"));
    // With no data in memory, Save reports false.
    EXPECT_FALSE(service.Save());
}

TEST_F(SavesServiceTest, ADefaultIsSavedAndTheNextStartLoadsWhatWasSaved) {
    ProgressService first(files, Progress{{}, 2, 0});
    first.Initialize();
    ASSERT_TRUE(first.SavesData());
    EXPECT_TRUE(files.IsFileExists("Saves"));
    first.AddStar();
    EXPECT_TRUE(first.Save());

    // The second service's default has 0 stars, so the 1 read below can only come from the file.
    ProgressService second(files, Progress{{}, 2, 0});
    second.Initialize();
    ASSERT_TRUE(second.SavesData());
    EXPECT_EQ(second.SavesData()->stars, 1);
}

TEST_F(SavesServiceTest, LoadedSavesPassThroughProcessing) {
    ASSERT_TRUE(files.Save("Saves", Progress{{}, 1, 3}));
    ProgressService service(files, std::nullopt);
    service.Initialize();
    ASSERT_TRUE(service.SavesData());
    EXPECT_EQ(service.SavesData()->version, 2);
    EXPECT_EQ(service.SavesData()->stars, 30);
}

TEST_F(SavesServiceTest, AnUnreadableFileIsKeptAsideBeforeTheDefaultReplacesIt) {
    // Raw text is written under the saves name to make the record fail to parse.
    ASSERT_TRUE(files.Save("Saves", std::string_view("not a record")));
    ProgressService service(files, Progress{{}, 2, 0});
    service.Initialize();
    ASSERT_TRUE(service.SavesData());
    EXPECT_EQ(service.SavesData()->stars, 0);
    // The old text survives under a second name, while "Saves" itself holds a record that parses
    // again.
    EXPECT_EQ(files.Load("Saves.unreadable"), "not a record");
    EXPECT_TRUE(files.Load<Progress>("Saves"));
}

struct Session : framework::AbstractSessionData {
    int rounds = 0;
};
class SessionService final : public framework::AbstractSessionService<Session> {
public:
    int Next() { return ++_sessionData.rounds; }
};

TEST_F(SavesServiceTest, SessionDataLivesWithItsService) {
    SessionService session;
    EXPECT_EQ(session.Next(), 1);
    EXPECT_EQ(session.Next(), 2);
    // A new temporary service counts from 0 again, so the rounds belong to the object and are
    // neither static nor stored.
    EXPECT_EQ(SessionService().Next(), 1);
}

}  // namespace
