/*
 * Checks that InputBlockManager remembers who is blocking input as a set of owners and drives the
 * one switch in InterfaceManager from it. The tests call SetInputState with the address of a
 * fixture int as the owner, then compare the manager's own answer with the global switch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/InputBlockManager.h"
#include "platform/Input.h"
#include "platform/InterfaceManager.h"
#include "platform/World.h"

namespace {

using framework::InputBlockManager;

class InputBlockManagerTest : public ::testing::Test {
protected:
    // Declared in dependency order: each later member takes a reference to an earlier one.
    platform::World world;
    platform::Input input{world};
    platform::InterfaceManager manager{world, input};
    InputBlockManager blocks{manager};
    int popup = 0, panel = 0;  // two owners, told apart by address
};

struct BlockStep {
    const int* owner;
    bool state;
    bool inputAfter;
};

TEST_F(InputBlockManagerTest, InputIsOnExactlyWhileNoOwnerBlocks) {
    struct Case {
        const char* name;
        std::vector<BlockStep> steps;
    };
    // The third case shows a set rather than a counter: popup blocks twice, and its single unblock
    // already turns input on.
    const std::vector<Case> cases = {
        {"two owners, removed in the order they came",
         {{&popup, false, false}, {&panel, false, false}, {&popup, true, false}, {&panel, true, true}}},
        {"two owners, removed in reverse order",
         {{&popup, false, false}, {&panel, false, false}, {&panel, true, false}, {&popup, true, true}}},
        {"blocking twice and unblocking once leaves input on", {{&popup, false, false}, {&popup, false, false}, {&popup, true, true}}},
        {"an owner without a block unblocking changes nothing", {{&popup, false, false}, {&panel, true, false}, {&popup, true, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one manager, so each must end with no owner left, or the next would
        // start blocked.
        ASSERT_TRUE(blocks.IsInputEnabled());
        for (const auto& step : c.steps) {
            blocks.SetInputState(step.owner, step.state);
            EXPECT_EQ(blocks.IsInputEnabled(), step.inputAfter);
            EXPECT_EQ(manager.InputEnabled(), step.inputAfter);
        }
    }
}

TEST_F(InputBlockManagerTest, OnlyAChangeToTheSetTouchesTheGlobalSwitch) {
    // Nothing is set at start.
    manager.SetInputEnabled(false);
    InputBlockManager fresh{manager};
    EXPECT_FALSE(manager.InputEnabled());
    manager.SetInputEnabled(true);

    blocks.SetInputState(&popup, false);
    manager.SetInputEnabled(true);  // some other code meanwhile
    blocks.SetInputState(&panel, true);
    // popup is already in the set, so this call leaves the switch on, while IsInputEnabled,
    // answered from the set, still says false.
    blocks.SetInputState(&popup, false);
    EXPECT_TRUE(manager.InputEnabled());
    EXPECT_TRUE(blocks.IsBlockedBy(&popup));
    EXPECT_FALSE(blocks.IsInputEnabled());
}

}  // namespace
