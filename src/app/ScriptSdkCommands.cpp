/*
 * Registers three script commands that show and check cross-promotion views through a
 * ScriptRunner. The callbacks look their controllers up in the project container when a command
 * runs, so registering works without the SDK, and a missing controller becomes a failure message
 * in the script. None of the three returns Pending: the showing commands are done as soon as they
 * have asked, and expect-crosspromo judges once what the canvas reports at that moment. A script
 * that has to give a view time to appear must wait before checking.
 */
#include "app/ScriptSdkCommands.h"

#include <optional>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/World.h"
#include "pymo/crosspromo/BigIconController.h"
#include "pymo/crosspromo/CrosspromoAdViews.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoBigIconView.h"
#include "pymo/crosspromo/CrosspromoRewardedView.h"
#include "pymo/crosspromo/CrosspromoController.h"

namespace app {

namespace {

using Outcome = ScriptRunner::Outcome;
using Args = std::vector<std::string>;
using pymo::AdType;
using pymo::MediationNetwork;

// Gives a borrowed pointer to a unit reached through the controller, so the caller must not delete
// it.
pymo::crosspromo::AbstractCrosspromoAd* Unit(pymo::crosspromo::CrosspromoController& controller, AdType format, MediationNetwork source) {
    if (source == MediationNetwork::CrosspromoBackFill) {
        auto& group = controller.BackFill();
        if (format == AdType::Banner) return &group.GetBanner();
        if (format == AdType::Interstitial) return &group.GetInterstitial();
        if (format == AdType::Rewarded) return &group.GetRewarded();
    }
    if (source == MediationNetwork::CrosspromoFeatured) {
        auto& group = controller.Featured();
        if (format == AdType::Banner) return &group.GetBanner();
        if (format == AdType::Interstitial) return &group.GetInterstitial();
        if (format == AdType::Rewarded) return &group.GetRewarded();
    }
    // A listed source with some other format falls through its block to here as well, so one null
    // check in the caller covers both mismatches.
    return nullptr;
}

// The cross-promotion views shown now, by name, in a fixed order ("none" when nothing is).
std::string ShownViews(const pymo::crosspromo::CrosspromoAdsViewController& canvas) {
    std::string shown;
    // Takes null views too and skips them. The comma goes in front of a name once the text has
    // one, so a shown banner and big icon give "Banner,BigIcon" without a space.
    auto add = [&shown](const pymo::crosspromo::AbstractCrosspromoAdView* view, const char* name) {
        if (!view || !view->IsShowed()) return;
        if (!shown.empty()) shown += ",";
        shown += name;
    };
    add(canvas.BannerView(), "Banner");
    add(canvas.InterstitialView(), "Interstitial");
    add(canvas.RewardedView(), "Rewarded");
    add(canvas.BigIconView(), "BigIcon");
    return shown.empty() ? "none" : shown;
}

}  // namespace

void RegisterSdkCommands(ScriptRunner& runner, platform::World& world) {
    // The callback holds a reference, so the world must outlive the runner's commands. Exactly two
    // arguments are registered, which is why args[0] and args[1] are read without a size check.
    runner.Register("crosspromo-show", 2, 2, [&world](const Args& args, double) {
        auto* controller = world.ProjectContainer().TryResolve<pymo::crosspromo::CrosspromoController>();
        if (!controller || !controller->Initialized()) return Outcome::Fail("the services SDK is not installed (--with-sdk)");
        const auto format = platform::EnumFromName<AdType>(args[0]);
        const auto source = platform::EnumFromName<MediationNetwork>(args[1]);
        if (!format || !source) return Outcome::Fail("crosspromo-show takes Banner, Interstitial or Rewarded and CrosspromoBackFill or CrosspromoFeatured");
        auto* unit = Unit(*controller, *format, *source);
        // Differs from the failure above: here both names were valid enum values, but Unit has
        // nothing for the pair.
        if (!unit) return Outcome::Fail("no cross-promotion unit for " + args[0] + " " + args[1]);
        if (!unit->IsLoaded()) return Outcome::Fail("the cross-promotion unit " + args[0] + " " + args[1] + " is not ready");
        unit->Show();
        return Outcome::Done();
    });
    runner.Register("crosspromo-big-icon", 0, 0, [&world](const Args&, double) {
        auto* bigIcon = world.ProjectContainer().TryResolve<pymo::crosspromo::BigIconController>();
        if (!bigIcon) return Outcome::Fail("the services SDK is not installed (--with-sdk)");
        if (!bigIcon->TryToShow()) return Outcome::Fail("the big icon may not show now");
        return Outcome::Done();
    });
    // The views shown, comma-separated in the order Banner, Interstitial, Rewarded, BigIcon, or "none".
    runner.Register("expect-crosspromo", 1, 1, [&world](const Args& args, double) {
        auto* canvas = world.ProjectContainer().TryResolve<pymo::crosspromo::CrosspromoAdsViewController>();
        if (!canvas) return Outcome::Fail("the services SDK is not installed (--with-sdk)");
        const std::string shown = ShownViews(*canvas);
        // The text must match exactly: with "Banner,BigIcon" shown, an expected "BigIcon,Banner"
        // fails.
        if (shown == args[0]) return Outcome::Done();
        return Outcome::Fail("the cross-promotion shows " + shown + ", not " + args[0]);
    });
}

}  // namespace app
