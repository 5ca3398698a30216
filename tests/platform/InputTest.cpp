/*
 * Drives the input class frame by frame, with events queued either through the injector or as
 * hand-built SDL events, and checks what each frame then reports. Queued events are not all
 * delivered at once: a press and its release never share a frame in these tests, so a release and
 * whatever was queued behind it wait for the next one. Assertions therefore depend on how many
 * frames ran since the last event was queued. The helpers in the unnamed namespace fill in just
 * the SDL fields that the tests need.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using platform::Input;
using platform::PointerEvent;
using platform::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    // Members are built in declaration order and hold references to earlier ones, so the world
    // must stay first and the input must precede its injector.
    platform::World world;
    Input input{world};
    platform::InputInjector inject{input};
    testing_support::FrameDriver frames{world};
};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
// The position is a fraction of the window, not pixels as in MouseButton.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST_F(InputTest, APressAndItsReleaseQueuedTogetherLandInConsecutiveFrames) {
    inject.TapPixel(10, 20);
    frames.Frames(1);
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(input.PointerPressedThisFrame());
    ASSERT_TRUE(input.PrimaryTouch());
    EXPECT_EQ(input.PrimaryTouch()->phase, TouchPhase::Began);
    // The release was held back for this frame; if both landed together, code that polls once a
    // frame would miss the tap.
    frames.Frames(1);
    EXPECT_FALSE(input.IsPointerDown());
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PrimaryTouch()->phase, TouchPhase::Ended);
    EXPECT_EQ(input.PointerPosition(), (platform::Vec2{10, 20}));
    frames.Frames(1);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.HasQueuedEvents());
}

TEST_F(InputTest, MovesKeepTheirOrderAndTouchPhasesFollowThePointer) {
    inject.PointerDown(0, 0);
    inject.PointerMove(5, 0);
    inject.PointerUp(5, 0);
    inject.PointerMove(9, 9);
    frames.Frames(1);
    // Down and the first move share a frame, since only the release has to wait. The move to (9,
    // 9) was queued behind the release, so it waits too and arrives in the second frame.
    ASSERT_EQ(input.FramePointerEvents().size(), 2u);
    EXPECT_EQ(input.FramePointerEvents()[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(input.FramePointerEvents()[1].kind, PointerEvent::Kind::Move);
    frames.Frames(1);
    ASSERT_EQ(input.FramePointerEvents().size(), 2u);
    EXPECT_EQ(input.FramePointerEvents()[0].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(input.PointerPosition(), (platform::Vec2{9, 9}));

    inject.PointerDown(0, 0);
    // The first frame reports Began; the second has no new event, which turns the phase into
    // Stationary.
    frames.Frames(2);
    EXPECT_EQ(input.PrimaryTouch()->phase, TouchPhase::Stationary);
    inject.PointerMove(3, 3);
    frames.Frames(1);
    EXPECT_EQ(input.PrimaryTouch()->phase, TouchPhase::Moved);
}

TEST_F(InputTest, BackKeyIsReadAsTheKeyUpOfEscapeUnderAnyOfItsNames) {
    for (const char* name : {"Escape", "escape", "Back", "ESC"}) {
        SCOPED_TRACE(name);
        inject.Key(name);
        frames.Frames(1);
        EXPECT_TRUE(input.GetKeyDown("Escape"));
        EXPECT_FALSE(input.BackKeyUp());
        frames.Frames(1);
        EXPECT_TRUE(input.BackKeyUp());
        EXPECT_FALSE(input.GetKey("escape"));
        // A third frame shows that the key-up lasts one frame, and leaves the key released before
        // the next name is tried.
        frames.Frames(1);
        EXPECT_FALSE(input.BackKeyUp());
    }
}

TEST_F(InputTest, SdlEventsFeedOnePointerKeysAndText) {
    // Mouse: left button only; the mouse copies of touches are dropped.
    EXPECT_TRUE(input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)));
    EXPECT_FALSE(input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    frames.Frames(2);
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_EQ(input.PointerPosition(), (platform::Vec2{100, 50}));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 50));
    frames.Frames(1);
    EXPECT_FALSE(input.IsPointerDown());

    // Touch: normalised to window pixels; only the first finger counts.
    EXPECT_TRUE(input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
    // Finger 7 is still down, so finger 8 is refused, and its lift must not end the press of
    // finger 7.
    EXPECT_FALSE(input.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
    EXPECT_FALSE(input.HandleEvent(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f)));
    frames.Frames(1);
    EXPECT_TRUE(input.IsPointerDown());
    // 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_EQ(input.PointerPosition(), (platform::Vec2{640, 180}));
    input.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    frames.Frames(1);
    EXPECT_FALSE(input.IsPointerDown());

    // Keys by the platform's names; auto-repeat is not a new press.
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "hé");
    input.HandleEvent(text);
    // The text was queued after the key-up, so it shares that event's wait and shows up only in
    // the second frame.
    frames.Frames(1);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    EXPECT_EQ(input.FrameText(), "");
    frames.Frames(1);
    EXPECT_TRUE(input.BackKeyUp());
    EXPECT_EQ(input.FrameText(), "hé");
}

TEST_F(InputTest, TypedTextArrivesInOneFrameAndIsGoneTheNext) {
    inject.TypeText("abc");
    inject.TypeText("d");
    frames.Frames(1);
    EXPECT_EQ(input.FrameText(), "abcd");
    frames.Frames(1);
    EXPECT_EQ(input.FrameText(), "");
}

TEST_F(InputTest, ASecondPressWithoutALiftIsOnlyAMove) {
    inject.PointerDown(1, 1);
    inject.PointerDown(2, 2);
    inject.PointerUp(2, 2);
    // The second press counts as a move and so joins the first in this frame, giving (2, 2); one
    // lift then ends the press.
    frames.Frames(1);
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_EQ(input.PointerPosition(), (platform::Vec2{2, 2}));
    frames.Frames(1);
    EXPECT_FALSE(input.IsPointerDown());
}

}  // namespace
