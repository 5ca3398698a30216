/*
 * Lets a text script steer the running app and records what the app does, so that the script can
 * check it. The constructor fills the runner with commands, Load checks the script against them,
 * then in each frame Tick runs commands and AfterDraw serves the picture requests they left
 * behind. Log subscriptions and the replaced launcher and presenter fill lists that the expect
 * commands search. A command that needs a later frame returns Pending and is called again with the
 * seconds since its first call, so an elapsed time of 0 marks the call that acts.
 */
#include "app/ScriptHarness.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "app/PlatformServices.h"
#include "app/ScriptInputCommands.h"
#include "app/ScriptRunner.h"
#include "app/ScriptSdkCommands.h"
#include "framework/AndroidSystemDialogService.h"
#include "framework/IDebugService.h"
#include "framework/ui/NumericParentalControl.h"
#include "framework/ui/NumericParentalControlButton.h"
#include "framework/ui/ParentalControlTransitionButton.h"
#include "framework/ui/PopupManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Container.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceManager.h"
#include "platform/LocalNotifications.h"
#include "platform/Network.h"
#include "platform/Screenshot.h"
#include "platform/Texture.h"
#include "platform/UrlOpener.h"
#include "platform/WallClock.h"
#include "platform/Window.h"
#include "platform/World.h"

namespace app {

using Outcome = ScriptRunner::Outcome;
using Args = std::vector<std::string>;

// Registration has to be complete before Load, which refuses a command name it does not know. The
// command lambdas keep references to the services and to this harness, so the services must
// outlive it.
ScriptHarness::ScriptHarness(PlatformServices& services)
    : services_(services), runner_(std::make_unique<ScriptRunner>(*services.world)) {
    RegisterInputCommands(*runner_, *services.world, *services.ui, *services.injector);
    RegisterAppCommands();
    RegisterLogCommands();
    RegisterOutwardCommands();
    RegisterSdkCommands(*runner_, *services.world);
}

// Defaulted here because the header only declares ScriptRunner, and unique_ptr needs the complete
// type to delete it.
ScriptHarness::~ScriptHarness() = default;

std::optional<std::string> ScriptHarness::Load(const std::filesystem::path& script) { return runner_->Load(script); }

// Lines logged before this call are not recorded, so expect-log and wait-log cannot find them. The
// container must already be able to resolve the debug service.
void ScriptHarness::AttachToProject(platform::Container& project) {
    developerLog_ = project.Resolve<framework::IDebugService>().OnRawLog().Subscribe(
        [this](const std::string& line) { developerLines_.push_back(line); });
}

void ScriptHarness::Tick() { runner_->Tick(); }

// Must follow the Tick of the same frame, whose commands leave the requests. Each request is
// cleared once served and so yields one picture. A screenshot that cannot be saved does not fail
// the script, as its command has already returned Done; a comparison's verdict does reach the
// expect-screenshot that waits for it.
void ScriptHarness::AfterDraw() {
    auto& s = services_;
    if (screenshotRequest_) {
        std::string error;
        if (!platform::Screenshot::Save(*s.window, *screenshotRequest_, &error))
            s.engineLog.Error("cannot save the screenshot " + *screenshotRequest_ + ": " + error);
        screenshotRequest_.reset();
    }
    if (compareRequest_) {
        compareVerdict_ = CompareFrame(*compareRequest_);
        compareRequest_.reset();
    }
}

bool ScriptHarness::Failed() const { return runner_->Failed(); }
const std::string& ScriptHarness::FailureMessage() const { return runner_->FailureMessage(); }
// A quit command ends the run even when script lines are left.
bool ScriptHarness::Done() const { return runner_->QuitRequested() || runner_->Finished(); }

void ScriptHarness::RegisterAppCommands() {
    // The lambdas below capture s by reference; as s is itself a reference, they refer to the
    // services object and stay valid after this function returns.
    auto& s = services_;
    auto& runner = *runner_;
    runner.Register("screenshot", 1, 1, [this](const Args& args, double) {
        // Taken after this frame is drawn.
        screenshotRequest_ = args[0];
        return Outcome::Done();
    });
    // Spans two frames: the first call stores the reference and drops an old verdict, AfterDraw
    // compares the drawn frame, and the call in the next frame collects the verdict. Without the
    // first Pending the check would run before the picture exists.
    runner.Register("expect-screenshot", 1, 1, [this](const Args& args, double elapsed) {
        if (elapsed == 0) {
            compareRequest_ = runner_->Resolve(args[0]);
            compareVerdict_.reset();
            return Outcome::Pending();
        }
        if (!compareVerdict_) return Outcome::Pending();
        auto verdict = *compareVerdict_;
        compareVerdict_.reset();
        return verdict.empty() ? Outcome::Done() : Outcome::Fail(verdict);
    });
    // Files and folders of the persistent data folder, by their path inside it.
    runner.Register("expect-data-file", 1, 1, [&s](const Args& args, double) {
        // With an error_code, exists returns false instead of throwing, so a path that cannot be
        // looked up counts as absent.
        std::error_code ec;
        if (std::filesystem::exists(s.paths.dataDir / args[0], ec)) return Outcome::Done();
        return Outcome::Fail("the data folder holds no \"" + args[0] + "\"");
    });
    runner.Register("expect-no-data-file", 1, 1, [&s](const Args& args, double) {
        std::error_code ec;
        if (!std::filesystem::exists(s.paths.dataDir / args[0], ec)) return Outcome::Done();
        return Outcome::Fail("the data folder holds \"" + args[0] + "\"");
    });
    runner.Register("set-online", 1, 1, [&s](const Args& args, double) {
        if (args[0] != "yes" && args[0] != "no") return Outcome::Fail("set-online takes yes or no");
        s.network->SetOnlineOverride(args[0] == "yes");
        return Outcome::Done();
    });
    // Looked up at each call and not once here, since registration happens in the harness's
    // constructor. Null means that the project binds no such service, and the dialog commands test
    // for that.
    auto dialogs = [&s]() -> framework::AndroidSystemDialogService* {
        return s.world->ProjectContainer().TryResolve<framework::AndroidSystemDialogService>();
    };
    runner.Register("expect-dialog", 1, 1, [dialogs](const Args& args, double) {
        auto* service = dialogs();
        const auto* dialog = service ? service->Current() : nullptr;
        if (!dialog) return Outcome::Fail("no native dialog is shown");
        // The text may be part of the title, the body or a button label; one hit is enough.
        bool found = dialog->TitleText().find(args[0]) != std::string::npos || dialog->BodyText().find(args[0]) != std::string::npos;
        for (auto& button : dialog->Buttons()) found = found || button.ButtonLabel().find(args[0]) != std::string::npos;
        if (found) return Outcome::Done();
        return Outcome::Fail("the dialog \"" + dialog->TitleText() + "\" / \"" + dialog->BodyText() + "\" does not show \"" + args[0] + "\"");
    });
    runner.Register("expect-no-dialog", 0, 0, [dialogs](const Args&, double) {
        // A project without the dialog service counts as showing no dialog, so the command passes
        // there.
        auto* service = dialogs();
        if (service && service->Current()) return Outcome::Fail("a native dialog is still shown: \"" + service->Current()->TitleText() + "\"");
        return Outcome::Done();
    });
    runner.Register("dialog-answer", 1, 1, [dialogs](const Args& args, double elapsed) {
        if (elapsed > 0) return Outcome::Done();  // the answer runs on the next frame
        auto* service = dialogs();
        std::size_t index = 0;
        // The whole argument has to be an unsigned number: "1" is taken, while "1x", "-1" and an
        // empty word are refused.
        auto [end, error] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), index);
        if (error != std::errc() || end != args[0].data() + args[0].size()) return Outcome::Fail("dialog-answer takes a button number");
        if (!service || !service->Answer(index)) return Outcome::Fail("no native dialog with a button " + args[0]);
        return Outcome::Pending();
    });
    runner.Register("dialog-dismiss", 0, 0, [dialogs](const Args&, double elapsed) {
        // Leaving here on the second call keeps the command from dismissing a further dialog that
        // the first dismissal may have brought up.
        if (elapsed > 0) return Outcome::Done();
        auto* service = dialogs();
        if (!service || !service->Dismiss()) return Outcome::Fail("no native dialog is shown");
        return Outcome::Pending();
    });
}

// The two line lists only grow, so a check also matches a line logged long before the command ran.
// The engine log is followed from here on, the developer log only from AttachToProject.
void ScriptHarness::RegisterLogCommands() {
    auto& runner = *runner_;
    engineLog_ = services_.engineLog.OnMessage.Subscribe(
        [this](platform::LogLevel, const std::string& line) { engineLines_.push_back(line); });
    // A plain, case-sensitive substring search; with no lines recorded it is false whatever the
    // text.
    auto contains = [](const std::vector<std::string>& lines, const std::string& text) {
        for (auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    runner.Register("expect-engine-log", 1, 1, [this, contains](const Args& args, double) {
        if (contains(engineLines_, args[0])) return Outcome::Done();
        return Outcome::Fail("no engine log line contains \"" + args[0] + "\"");
    });
    runner.Register("wait-log", 1, 2, [this, contains](const Args& args, double elapsed) {
        const double timeout = args.size() > 1 ? std::atof(args[1].c_str()) : 30.0;
        // Searched before the time-out is tested, so a line that is there by a late frame still
        // passes: with a time-out of 5, a call at 5.2 s succeeds if the line has arrived.
        if (contains(developerLines_, args[0])) return Outcome::Done();
        if (elapsed > timeout) return Outcome::Fail(fmt::format("no developer log line contains \"{}\" after {:g} s", args[0], timeout));
        return Outcome::Pending();
    });
    runner.Register("expect-log", 1, 1, [this, contains](const Args& args, double) {
        if (contains(developerLines_, args[0])) return Outcome::Done();
        return Outcome::Fail("no developer log line contains \"" + args[0] + "\"");
    });
}

// The window minimised and restored as the desktop reports it, the addresses opened and the reminders.
void ScriptHarness::RegisterOutwardCommands() {
    auto& s = services_;
    auto& runner = *runner_;
    // Either service may be null, and its commands then find an empty list. The callbacks store
    // into this harness, which must therefore be alive whenever an address is opened or a reminder
    // shown.
    if (s.urlOpener)
        s.urlOpener->SetLauncher([this](const std::string& address) {
            openedAddresses_.push_back(address);
            return true;
        });
    if (s.notifications)
        s.notifications->SetPresenter([this](const std::string& title, const std::string& body) {
            shownReminders_.push_back(title + ": " + body);
            return true;
        });
    // Builds the command for one kind of window event. The kind is captured by value because this
    // parameter is gone by the time the command runs.
    auto windowEvent = [](Uint8 kind) {
        return [kind](const Args&, double elapsed) {
            if (elapsed > 0) return Outcome::Done();  // taken in with the next frame's events
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = kind;
            if (SDL_PushEvent(&event) < 0) return Outcome::Fail(std::string("cannot queue the window event: ") + SDL_GetError());
            return Outcome::Pending();
        };
    };
    runner.Register("minimise-window", 0, 0, windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    runner.Register("restore-window", 0, 0, windowEvent(SDL_WINDOWEVENT_RESTORED));
    // Needs the exact address. On failure the message lists what was opened, passed through
    // Printable first.
    runner.Register("expect-opened", 1, 1, [this](const Args& args, double) {
        for (auto& address : openedAddresses_)
            if (address == args[0]) return Outcome::Done();
        std::string seen;
        for (auto& address : openedAddresses_) seen += "\n  " + platform::UrlOpener::Printable(address);
        return Outcome::Fail("\"" + args[0] + "\" was not opened; opened:" + (seen.empty() ? " nothing" : seen));
    });
    runner.Register("expect-opened-starting", 1, 1, [this](const Args& args, double) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test: "abc" accepts "abcd" but not "xabc".
        for (auto& address : openedAddresses_)
            if (address.rfind(args[0], 0) == 0) return Outcome::Done();
        std::string seen;
        for (auto& address : openedAddresses_) seen += "\n  " + platform::UrlOpener::Printable(address);
        return Outcome::Fail("no opened address starts with \"" + args[0] + "\"; opened:" + (seen.empty() ? " nothing" : seen));
    });
    runner.Register("expect-opened-count", 1, 1, [this](const Args& args, double) {
        // Compared as text, so the count is written without leading zeros: "2", not "02".
        if (std::to_string(openedAddresses_.size()) == args[0]) return Outcome::Done();
        return Outcome::Fail(fmt::format("{} addresses were opened, not {}", openedAddresses_.size(), args[0]));
    });
    // Pending reminders: their count, and one due SECONDS from now (within 2 s) whose body is one of those given.
    // Preferences by key, as an earlier run of the app would have left them (integers).
    runner.Register("set-preference", 2, 2, [&s](const Args& args, double) {
        char* end = nullptr;
        const long value = std::strtol(args[1].c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so end must stand on the terminator:
        // "12" is taken, "12a" is not. An empty argument also leaves end there and needs its own
        // test.
        if (args[1].empty() || *end) return Outcome::Fail("set-preference takes KEY INTEGER");
        s.preferences->SetInt(args[0], static_cast<int>(value));
        return Outcome::Done();
    });
    runner.Register("expect-preference", 2, 2, [&s](const Args& args, double) {
        // Asked first so that the default of 0 below cannot pass for a stored value: expecting 0
        // for a missing key fails.
        if (!s.preferences->HasKey(args[0])) return Outcome::Fail("no preference \"" + args[0] + "\"");
        const auto value = std::to_string(s.preferences->GetInt(args[0], 0));
        if (value == args[1]) return Outcome::Done();
        return Outcome::Fail("the preference \"" + args[0] + "\" is " + value + ", not " + args[1]);
    });
    // The adult at the parental gate: reads the question, taps its three digits in order, then continue.
    runner.Register("answer-gate", 0, 0, [&s, nextTap = std::make_shared<int>(0)](const Args&, double elapsed) {
        constexpr double kTapSpacing = 0.1;
        // Starts from the first digit again when the script uses the command a second time.
        if (elapsed == 0) *nextTap = 0;
        auto& project = s.world->ProjectContainer();
        auto* gate = project.TryResolve<framework::NumericParentalControl>();
        auto* manager = project.TryResolve<framework::PopupManager>();
        if (!gate || !manager) return Outcome::Fail("no parental gate");
        // One tap for each digit and one for the continue button. Three digits make 4 taps, due at
        // 0, 0.1, 0.2 and 0.3 s, and the command is done from 0.4 s on.
        const int taps = static_cast<int>(gate->OriginalSequence().size()) + 1;
        // Tested before the popup is looked for, since the last tap may close it and the search
        // would then fail the command.
        if (*nextTap >= taps) return elapsed >= taps * kTapSpacing ? Outcome::Done() : Outcome::Pending();
        // The small allowance absorbs rounding: 3 * 0.1 is slightly more than 0.3 as a double, and
        // the tap would otherwise slip by a frame.
        if (elapsed + 1e-9 < *nextTap * kTapSpacing) return Outcome::Pending();
        platform::GameObject* popup = nullptr;
        for (auto* screen : manager->Stack())
            if (screen->PopupData().PopupId == framework::PopupId::PopupParentControlAge) popup = &screen->GetGameObject();
        if (!popup) return Outcome::Fail("the parental gate is not shown");
        platform::GameObject* target = nullptr;
        // Steps below taps - 1 index the digit sequence; the last one has no digit and looks for
        // the continue button instead.
        if (*nextTap < taps - 1) {
            const int wanted = gate->OriginalSequence()[static_cast<std::size_t>(*nextTap)];
            std::vector<framework::NumericParentalControlButton*> digits;
            popup->GetComponentsInChildren(digits, false);
            for (auto* digit : digits)
                if (digit->_number == wanted) target = &digit->GetGameObject();
        } else if (auto* unlock = popup->GetComponentInChildren<framework::ParentalControlTransitionButton>(false)) {
            target = &unlock->GetGameObject();
        }
        if (!target) return Outcome::Fail("the gate shows no button for its next step");
        // Worked out anew for each tap, so a popup that has moved since the last one is still hit.
        auto point = ScreenPointOf(*s.world, *s.ui, *target);
        if (!point) return Outcome::Fail("no camera shows the gate");
        s.injector->TapPixel(point->x, point->y);
        ++*nextTap;
        return Outcome::Pending();
    });
    runner.Register("expect-reminders", 1, 1, [&s](const Args& args, double) {
        // Without a notification service the count is 0, so expecting 0 reminders passes.
        const auto count = s.notifications ? s.notifications->Pending().size() : 0;
        if (std::to_string(count) == args[0]) return Outcome::Done();
        return Outcome::Fail(fmt::format("{} reminders are pending, not {}", count, args[0]));
    });
    // The first argument is the delay in seconds, followed by one to seven acceptable bodies.
    runner.Register("expect-reminder", 2, 8, [&s](const Args& args, double) {
        if (!s.notifications) return Outcome::Fail("no reminder service");
        const double seconds = std::atof(args[0].c_str());
        const auto now = s.wallClock->Now();
        std::string seen;
        for (const auto& reminder : s.notifications->Pending()) {
            const double after = std::chrono::duration<double>(reminder.fireTime - now).count();
            seen += fmt::format("\n  +{:.0f} s \"{}\"", after, reminder.body);
            // For an expected 3600 s, a reminder 3598.5 s ahead is close enough and one 3603 s
            // ahead is passed over. It has been added to the failure text by then, so the message
            // shows near misses too.
            if (std::abs(after - seconds) > 2.0) continue;
            for (std::size_t i = 1; i < args.size(); ++i)
                if (reminder.body == args[i]) return Outcome::Done();
        }
        return Outcome::Fail("no pending reminder matches; pending:" + (seen.empty() ? std::string(" none") : seen));
    });
    // Matches part of "title: body", the form in which the presenter stores a reminder.
    runner.Register("expect-reminder-shown", 1, 1, [this](const Args& args, double) {
        for (auto& line : shownReminders_)
            if (line.find(args[0]) != std::string::npos) return Outcome::Done();
        return Outcome::Fail("no shown reminder contains \"" + args[0] + "\"");
    });
}

std::filesystem::path FailedFramePath(const std::filesystem::path& reference) {
    std::filesystem::path folder;
    // An empty variable counts as unset. Without it the folder lies beside the app, or in the
    // temporary directory when SDL cannot tell the base path.
    if (const char* dir = std::getenv("APP_FAILED_FRAMES_DIR"); dir && *dir) {
        folder = dir;
    } else if (char* base = SDL_GetBasePath()) {
        folder = std::filesystem::path(base) / "failed-frames";
        // SDL hands the string over to the caller; the path above holds its own copy by now.
        SDL_free(base);
    } else {
        folder = std::filesystem::temp_directory_path() / "failed-frames";
    }
    auto name = reference.filename();
    // Turns "gate.png" into "gate.actual.png".
    name.replace_extension(".actual.png");
    return folder / name;
}

// "" when the frame matches the reference picture within a small tolerance; what differs otherwise. With
// APP_UPDATE_REFERENCES=1 in the environment the frame becomes the new reference.
std::string ScriptHarness::CompareFrame(const std::filesystem::path& reference) {
    auto& s = services_;
    // Only the exact value "1" switches to writing references; the frame is then not compared, and
    // an empty verdict lets the command pass.
    if (const char* update = std::getenv("APP_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        std::string error;
        std::filesystem::create_directories(reference.parent_path());
        if (!platform::Screenshot::Save(*s.window, reference, &error)) return "cannot write the reference: " + error;
        return {};
    }
    std::string error;
    auto expected = platform::Texture::Load(reference, &error);
    if (!expected) return "cannot read the reference " + reference.string() + ": " + error;
    auto frame = s.window->CaptureFrame();
    if (!frame) return "cannot read the frame back";
    auto difference = platform::Screenshot::Compare(*frame, *expected, 24);
    // Has to come before the limits below, which mean nothing for pictures of unequal size. No
    // frame is saved in this case.
    if (!difference.sameSize) return "the frame and the reference " + reference.string() + " differ in size";
    // Either limit alone fails the frame: a mean of 0.5 with a fraction of 0.012 is refused, and
    // the message gives that fraction as 1.20%.
    if (difference.meanAbsoluteDifference > 2.0 || difference.differingPixelFraction > 0.01) {
        const auto failed = FailedFramePath(reference);
        std::error_code ec;
        std::filesystem::create_directories(failed.parent_path(), ec);
        (void)platform::Screenshot::Save(*s.window, failed, nullptr);
        return fmt::format("the frame differs from {} (mean difference {:.2f}, {:.2f}% of pixels); it is saved as {}", reference.string(),
                           difference.meanAbsoluteDifference, 100 * difference.differingPixelFraction, failed.string());
    }
    return {};
}

}  // namespace app
