/*
 * Pins down the edge behaviour of four small utilities: an emptiness check, enum listing, a list
 * with a wrapping cursor and a factory base class. The tests share no state; each builds its own
 * inputs, and the enum and toy types here exist just to feed them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/AbstractFactory.h"
#include "framework/CircularList.h"
#include "framework/CollectionExtensions.h"
#include "framework/EnumUtil.h"

namespace helperstest {
// Negative values and a gap, so that the order of the listing shows how members are compared.
enum class Tab : int { Downloads = -3, Likes = -2, Season0 = 0, Season1 = 1, Season9 = 9 };
}  // namespace helperstest

// A specialization has to be declared in a namespace that encloses its template, so this one
// stands outside helperstest. It must also come before the first use of the traits for Tab.
template <>
struct platform::EnumTraits<helperstest::Tab> {
    using Tab = helperstest::Tab;
    // Listed out of order on purpose.
    static constexpr EnumMember<Tab> members[] = {{Tab::Season9, "Season9"},
                                                  {Tab::Likes, "Likes"},
                                                  {Tab::Season0, "Season0"},
                                                  {Tab::Downloads, "Downloads"},
                                                  {Tab::Season1, "Season1"}};
};

namespace helperstest {
namespace {

using framework::CollectionExtensions::IsNullOrEmpty;

// A missing holder (null pointer, empty optional, empty smart pointer) and a present but empty
// collection give the same answer.
TEST(CollectionExtensions, IsNullOrEmpty) {
    const std::vector<int> empty, full{1};
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(empty));
    EXPECT_FALSE(IsNullOrEmpty(full));
    EXPECT_TRUE(IsNullOrEmpty(missing));
    EXPECT_TRUE(IsNullOrEmpty(&empty));
    EXPECT_FALSE(IsNullOrEmpty(&full));
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::vector<int>>{}));
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::vector<int>>{std::vector<int>{}}));
    EXPECT_FALSE(IsNullOrEmpty(std::optional<std::vector<int>>{full}));
    EXPECT_TRUE(IsNullOrEmpty(std::shared_ptr<std::vector<int>>{}));
    EXPECT_FALSE(IsNullOrEmpty(std::make_unique<std::vector<int>>(full)));
    EXPECT_TRUE(IsNullOrEmpty(std::string()));
}

// Read as 32-bit unsigned, -3 becomes 4294967293 and -2 becomes 4294967294, so both follow 9, with
// Downloads before Likes.
TEST(EnumUtil, AscendingAsUnsignedSoNegativeMembersComeLast) {
    EXPECT_EQ(framework::EnumUtil::GetValues<Tab>(),
              (std::vector<Tab>{Tab::Season0, Tab::Season1, Tab::Season9, Tab::Downloads, Tab::Likes}));
}

TEST(CircularList, CursorWrapsAtBothEnds) {
    framework::CircularList<std::string> list{"a", "b", "c"};
    EXPECT_EQ(*list.GetCurrent(), "a");
    // Stepping moves the cursor before returning the element. This call wraps from "a" to "c",
    // which is why the next GetNext gives "a" and not "b".
    EXPECT_EQ(*list.GetPrevios(), "c");
    EXPECT_EQ(*list.GetNext(), "a");
    EXPECT_EQ(*list.GetNext(), "b");
    EXPECT_EQ(*list.GetNext(), "c");
    EXPECT_EQ(*list.GetNext(), "a");
}

TEST(CircularList, EmptyListHasNoCurrentAndEditsKeepTheCursorOnItsElement) {
    framework::CircularList<int> list;
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.GetNext(), nullptr);
    list.Add(1);
    list.Add(2);
    list.Add(3);
    // The cursor is on value 3 at index 2. The insert makes the list 0, 1, 2, 3 and moves the
    // cursor to index 3; removing 1 leaves 0, 2, 3 and moves it back to index 2, still on value 3.
    list.SetIndex(2);
    list.Insert(0, 0);
    EXPECT_EQ(*list.GetCurrent(), 3);
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(*list.GetCurrent(), 3);
    EXPECT_TRUE(list.RemoveAt(2));  // the cursor's own element: it moves on, wrapping
    EXPECT_EQ(*list.GetCurrent(), 0);
    EXPECT_FALSE(list.RemoveAt(7));
}

// The virtual destructor makes Toy polymorphic, which a runtime check from Toy down to Ball
// requires.
struct Toy {
    virtual ~Toy() = default;
};
struct Ball : Toy {};
struct Kite : Toy {};

class ToyFactory : public framework::AbstractFactory<std::string, Toy> {
public:
    std::shared_ptr<Toy> GetObject(const std::string& key) override {
        if (key == "ball") return std::make_shared<Ball>();
        if (key == "kite") return std::make_shared<Kite>();
        return nullptr;
    }
};

TEST(AbstractFactory, DefaultsGiveNoneAndTheTypedFormChecksTheType) {
    framework::AbstractFactory<int, Toy> plain;
    plain.Filling();
    EXPECT_EQ(plain.GetObject(), nullptr);
    EXPECT_EQ(plain.GetObject(3), nullptr);

    ToyFactory toys;
    // The override in ToyFactory hides the base class's other GetObject forms, so the typed form
    // is called through a base reference.
    framework::AbstractFactory<std::string, Toy>& factory = toys;
    EXPECT_NE(factory.GetObject<Ball>("ball"), nullptr);
    // A kite asked for as a Ball and an unknown key both come back as null, so a caller cannot
    // tell the two apart by the result.
    EXPECT_EQ(factory.GetObject<Ball>("kite"), nullptr);
    EXPECT_EQ(factory.GetObject<Ball>("boat"), nullptr);
    EXPECT_NE(factory.GetObject<Toy>("kite"), nullptr);
}

}  // namespace
}  // namespace helperstest
