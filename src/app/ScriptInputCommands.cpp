/*
 * Turns script lines into pointer and keyboard input for the injector, and checks what the scene's
 * objects show. The runner calls a command again in later frames until it stops returning Pending,
 * so tap, tap-object, key and type inject at elapsed 0 and spend the further calls waiting for the
 * input to take effect. The expect commands, press and release finish in a single call.
 * ScreenPointOf links objects to input by turning an object into the window pixel to tap.
 */
#include "app/ScriptInputCommands.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/ScriptRunner.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceManager.h"
#include "platform/TextLabel.h"
#include "platform/World.h"

namespace app {
namespace {

using Outcome = ScriptRunner::Outcome;

// Long enough for a press and its release, queued together, to reach the items (one frame each) and for
// what they start to run.
constexpr double kSettleSeconds = 3.0 / 60.0;

// Accepts the text only if all of it is a number: "12.5" passes, while "12px", "+3" and an empty
// word give none. from_chars ignores the locale, so the decimal sign is always a point.
std::optional<float> Number(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The caller guarantees at least count arguments, here through the minimum given to Register.
// After false, out may hold the numbers read before the bad one.
bool Numbers(const std::vector<std::string>& args, std::size_t count, std::vector<float>& out) {
    out.clear();
    for (std::size_t i = 0; i < count; ++i) {
        auto n = Number(args[i]);
        if (!n) return false;
        out.push_back(*n);
    }
    return true;
}

}  // namespace

std::optional<platform::Vec2> ScreenPointOf(platform::World& world, platform::InterfaceManager& ui, platform::GameObject& object) {
    auto* camera = ui.CameraFor(object);
    if (!camera) return std::nullopt;
    platform::Vec3 centre = object.GetTransform().Position();
    if (auto* collider = object.GetComponent<platform::Collider>()) {
        auto offset = collider->Offset();
        // The offset is in the object's own space, so it goes through the transform to take in the
        // object's scale and rotation.
        centre = object.GetTransform().TransformPoint({offset.x, offset.y, 0});
    }
    auto& screen = world.GetScreen();
    return camera->WorldToScreen(centre, screen.Width(), screen.Height());
}

void RegisterInputCommands(ScriptRunner& runner, platform::World& world, platform::InterfaceManager& ui,
                           platform::InputInjector& injector) {
    runner.Register("tap", 2, 2, [&injector](const auto& args, double elapsed) {
        // Injecting in the first call alone keeps the waiting frames from tapping again. The
        // settle time is 0.05 s, three frames at 60 per second.
        if (elapsed == 0) {
            std::vector<float> xy;
            if (!Numbers(args, 2, xy)) return Outcome::Fail("tap takes window pixels X Y");
            injector.TapPixel(xy[0], xy[1]);
        }
        return elapsed >= kSettleSeconds ? Outcome::Done() : Outcome::Pending();
    });
    runner.Register("tap-object", 1, 1, [&world, &ui, &injector](const auto& args, double elapsed) {
        if (elapsed == 0) {
            // Looked up in the first call only, so a tap that hides or removes its own object does
            // not fail the command while it settles.
            auto* object = world.Find(args[0]);
            if (!object) return Outcome::Fail("no object at \"" + args[0] + "\"");
            if (!object->ActiveInHierarchy()) return Outcome::Fail("the object \"" + args[0] + "\" is not visible");
            auto point = ScreenPointOf(world, ui, *object);
            if (!point) return Outcome::Fail("no camera shows \"" + args[0] + "\"");
            injector.TapPixel(point->x, point->y);
        }
        return elapsed >= kSettleSeconds ? Outcome::Done() : Outcome::Pending();
    });
    // Does not wait, so the next script line starts in the same frame. A wait between press and
    // release holds the pointer down.
    runner.Register("press", 2, 2, [&injector](const auto& args, double) {
        std::vector<float> xy;
        if (!Numbers(args, 2, xy)) return Outcome::Fail("press takes window pixels X Y");
        injector.PointerDown(xy[0], xy[1]);
        return Outcome::Done();
    });
    runner.Register("release", 2, 2, [&injector](const auto& args, double) {
        std::vector<float> xy;
        if (!Numbers(args, 2, xy)) return Outcome::Fail("release takes window pixels X Y");
        injector.PointerUp(xy[0], xy[1]);
        return Outcome::Done();
    });
    // A finger put down, moved frame by frame over the time, and lifted.
    runner.Register("drag", 5, 5, [&injector](const auto& args, double elapsed) {
        std::vector<float> v;
        if (!Numbers(args, 5, v) || v[4] < 0) return Outcome::Fail("drag takes X1 Y1 X2 Y2 SECONDS");
        // The share of the way covered, capped at 1 so that a late frame does not overshoot.
        // Dragging from X 100 to 300 over 0.5 s puts the pointer at 200 after 0.25 s. A time of 0
        // gives 1 at once, so down, move and up are all sent in one call.
        const double t = v[4] > 0 ? std::min(1.0, elapsed / v[4]) : 1.0;
        const float x = v[0] + (v[2] - v[0]) * static_cast<float>(t);
        const float y = v[1] + (v[3] - v[1]) * static_cast<float>(t);
        // The press must precede the first move, and the release is sent at the exact end point
        // once t reaches 1.
        if (elapsed == 0) injector.PointerDown(v[0], v[1]);
        injector.PointerMove(x, y);
        if (t < 1.0) return Outcome::Pending();
        injector.PointerUp(v[2], v[3]);
        return Outcome::Done();
    });
    runner.Register("key", 1, 1, [&injector](const auto& args, double elapsed) {
        if (elapsed == 0) injector.Key(args[0]);
        return elapsed >= kSettleSeconds ? Outcome::Done() : Outcome::Pending();
    });
    runner.Register("type", 1, 1, [&injector](const auto& args, double elapsed) {
        if (elapsed == 0) injector.TypeText(args[0]);
        return elapsed >= kSettleSeconds ? Outcome::Done() : Outcome::Pending();
    });
    // The label on the object (or below it) shows the text, tags left as they are; read as a person reads
    // it, a line break of the label stands for a blank.
    runner.Register("expect-text", 2, 2, [&world](const auto& args, double) {
        auto* object = world.Find(args[0]);
        if (!object) return Outcome::Fail("no object at \"" + args[0] + "\"");
        auto* label = object->template GetComponentInChildren<platform::TextLabel>(true);
        if (!label) return Outcome::Fail("the object \"" + args[0] + "\" has no label");
        std::string read = label->Text();
        std::replace(read.begin(), read.end(), '\n', ' ');
        // A script line cannot hold a line break, so a label with "Hello" above "world" is matched
        // by "Hello world" through the second comparison.
        if (label->Text() == args[1] || read == args[1]) return Outcome::Done();
        return Outcome::Fail("the label \"" + args[0] + "\" shows \"" + label->Text() + "\", not \"" + args[1] + "\"");
    });
    runner.Register("expect-visible", 1, 1, [&world](const auto& args, double) {
        auto* object = world.Find(args[0]);
        if (!object) return Outcome::Fail("no object at \"" + args[0] + "\"");
        if (!object->ActiveInHierarchy()) return Outcome::Fail("the object \"" + args[0] + "\" is not visible");
        return Outcome::Done();
    });
}

}  // namespace app
