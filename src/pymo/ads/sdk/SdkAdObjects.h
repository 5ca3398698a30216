#pragma once
// What the ad objects of the object-per-load libraries share: a banner view that loads through the backend
// and is on the backend's screen list while loaded, visible and not destroyed; a full-screen ad that loads
// and shows through it. Each library's objects derive from these and raise their own named events from the
// hooks. Answers reach an object only while it lives and is not destroyed; a call on a destroyed object
// does nothing and is noted in the call log ("... after its destroy").

#include <memory>
#include <string>
#include <string_view>

#include "pymo/ads/sdk/FakeAdBackend.h"

namespace adsdk {

class BannerViewBase : public std::enable_shared_from_this<BannerViewBase> {
public:
    struct Shape {
        int width = 0;
        int height = 0;
        bool top = false;
    };

    BannerViewBase(FakeAdBackend& backend, std::string_view network, std::string zoneId, Shape shape, std::string_view placement);
    virtual ~BannerViewBase() = default;
    BannerViewBase(const BannerViewBase&) = delete;
    BannerViewBase& operator=(const BannerViewBase&) = delete;

    void Show();
    void Hide();
    void Destroy();
    [[nodiscard]] bool Destroyed() const { return destroyed_; }
    [[nodiscard]] const std::string& ZoneId() const { return zoneId_; }

protected:
    void StartLoad();
    virtual void Loaded() = 0;
    virtual void FailedToLoad(const std::string& message) = 0;
    // A tap on the banner on screen, the tap leaving the app, the user coming back.
    virtual void Tapped(ShowEventKind kind) = 0;

private:
    bool Refuse(std::string_view call);
    void Publish();
    FakeAdBackend* backend_;
    std::string network_;
    std::string zoneId_;
    Shape shape_;
    bool loaded_ = false;
    bool visible_ = true;  // a new view shows itself once loaded, unless hidden first
    bool destroyed_ = false;
};

class FullScreenAdBase : public std::enable_shared_from_this<FullScreenAdBase> {
public:
    FullScreenAdBase(FakeAdBackend& backend, std::string_view network, std::string_view kind, std::string zoneId);
    virtual ~FullScreenAdBase() = default;
    FullScreenAdBase(const FullScreenAdBase&) = delete;
    FullScreenAdBase& operator=(const FullScreenAdBase&) = delete;

    [[nodiscard]] bool IsLoaded() const { return loaded_ && !destroyed_; }
    void Show();
    void Destroy();
    [[nodiscard]] bool Destroyed() const { return destroyed_; }

protected:
    void StartLoad();
    virtual void Loaded() = 0;
    virtual void FailedToLoad(const std::string& message) = 0;
    // An event of the show's timeline.
    virtual void ShowEvent(const adsdk::ShowEvent& event) = 0;
    // A show asked of an object that holds no ad.
    virtual void NothingToShow() = 0;

private:
    bool Refuse(std::string_view call);
    FakeAdBackend* backend_;
    std::string network_;
    std::string kind_;
    std::string zoneId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace adsdk
