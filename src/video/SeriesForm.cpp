/*
 * Runs one card of the episode strip: fills it from a Series, keeps its picture and download bar
 * current, and carries out its buttons. SetParams is the entry point and may be called again with
 * another episode, so it ends the progress step of the previous one. Picture and progress each
 * live in a keyed step that re-arms itself: LoadImage until the wanted picture shows, ProgressTick
 * until the episode leaves the download queue. The choices sit in free functions that take
 * gathered facts and return what to show, while the members read disk, queue and config and apply
 * the answer. Taking a card out of the strip is left to SeriesController.
 */
#include "video/SeriesForm.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "framework/IDebugService.h"
#include "framework/IFileDownloader.h"
#include "framework/IInternetConnection.h"
#include "framework/ILocalizationController.h"
#include "framework/LevelChanger.h"
#include "framework/StringExtensions.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/IParentalControl.h"
#include "framework/ui/ParentalControlSettings.h"
#include "framework/ui/PopupManager.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
#include "platform/ProgressBar.h"
#include "platform/TextLabel.h"
#include "platform/TexturedQuad.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "video/CrossPromoData.h"
#include "video/CrossPromoTransition.h"
#include "video/MainMenuConfig.h"
#include "video/PlayVideo.h"
#include "video/SeasonController.h"
#include "video/Series.h"
#include "video/SeriesController.h"
#include "video/SeriesFormButtons.h"
#include "video/SeriesFormDownloads.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VodDirs.h"

namespace video {

namespace {
// Parts a card lacks are null and skipped here, so callers can pass any part, or a parent looked
// up from one, without testing it.
void Show(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void PlaceX(platform::GameObject* object, float x) {
    if (!object) return;
    auto p = object->GetTransform().LocalPosition();
    object->GetTransform().SetLocalPosition({x, p.y, p.z});
}
// Uses the error_code overload so that a missing or unreadable file counts as 0 bytes instead of
// throwing in the middle of a poll.
std::uint64_t SizeOf(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::uint64_t>(size);
}
}  // namespace

// Works on facts alone; InicializeLoadStatus gathers them and carries out the result. Example: a
// broken download left 30 MB of 100 MB and is no longer queued, so deletePartialFile is set,
// fileLeft is false and the Load button comes back. The same 30 MB while queued gives only
// showProgress.
CardLoadStatus DecideLoadStatus(const CardLoadFacts& f) {
    CardLoadStatus s;
    // The queue test matters: a queued episode's file is expected to be incomplete, and without
    // the test the card would delete a download in progress.
    s.deletePartialFile = f.fileExists && !f.queued && !f.fileComplete;
    const bool fileLeft = f.fileExists && !s.deletePartialFile;
    s.showLoad = !f.isCrossPromo && !fileLeft && !f.queued;
    // A finished file offers one button: delete inside the download list, watch in the other
    // lists.
    if (fileLeft && !f.queued) {
        s.showDelete = f.inDownloadList;
        s.showWatch = !f.inDownloadList;
    }
    s.showProgress = f.queued;
    return s;
}

// Picks the next picture from the current one. In focus the order is Default, Low, HD, and HD once
// reached is kept; out of focus an HD card falls back to Low, or to Default when no small picture
// is known.
PictureStep DecidePicture(const PictureFacts& f) {
    PictureStep step;
    PreviewState state = f.current;
    if (!f.inFocus) {
        state = f.hasLow ? PreviewState::Low : PreviewState::Default;
    } else if (state != PreviewState::HD && f.hdComplete) {
        step.loadHd = true;
        // A file of the right length can still fail to load. The card then shows the small
        // picture, and since that isn't HD, step.again stays set and the load is tried again at
        // the next poll.
        state = f.hdLoads ? PreviewState::HD : (f.hasLow ? PreviewState::Low : state);
    } else if (state == PreviewState::Default && f.hasLow) {
        state = PreviewState::Low;
    }
    step.next = state;
    // The card asks again until it shows what it wants: the large picture in focus, the small one out of it.
    step.again = state != (f.inFocus ? PreviewState::HD : PreviewState::Low);
    return step;
}

// Share of the file on disk, from 0 to 1, counted in whole kilobytes. Example: 2,400,000 of
// 9,600,000 bytes is 2400 / 9600 = 0.25. A file larger than expected is held at 1.
float DownloadFraction(std::uint64_t fileBytes, std::uint64_t expectedBytes) {
    const double a = std::round(static_cast<double>(fileBytes) / 1000.0);
    const double b = std::round(static_cast<double>(expectedBytes) / 1000.0);
    // Files under half a kilobyte round to 0 kB; the bar then stays empty instead of dividing by zero.
    if (b <= 0) return 0.0f;
    return static_cast<float>(std::clamp(a / b, 0.0, 1.0));
}

// Resolve gives references, so the config, video manager and menu config pointers are used without
// null tests. A service looked up with TryResolve may be absent, and its feature then drops out:
// with no dialog, for example, the abort and delete questions return at once.
void SeriesForm::Inject(platform::Container& c) {
    _videoCfg = &c.Resolve<VideoConfig>();
    _levelChanger = c.TryResolve<framework::LevelChanger>();
    _popupManager = c.TryResolve<framework::PopupManager>();
    _fileDownloader = c.TryResolve<framework::IFileDownloader>();
    _internetConnection = c.TryResolve<framework::IInternetConnection>();
    _videoManager = &c.Resolve<VideoManager>();
    _downloads = c.TryResolve<ISeriesDownloads>();
    _mmConfig = &c.Resolve<MainMenuConfig>();
    _dialog = c.TryResolve<framework::Dialog>();
    _localizationController = c.TryResolve<framework::ILocalizationController>();
    _parentalControl = c.TryResolve<framework::IParentalControl>();
    _gateSettings = c.TryResolve<framework::ParentalControlSettings>();
    _preferences = c.TryResolve<platform::IPreferenceStore>();
    _urlOpener = c.TryResolve<platform::UrlOpener>();
    _tweens = c.TryResolve<platform::TweenEngine>();
    _debug = c.TryResolve<framework::IDebugService>();
}

bool SeriesForm::Online() const { return _internetConnection && _internetConnection->IsInternetExists(); }

void SeriesForm::OnDisable() { Steps().Stop(kPictureStep); }

void SeriesForm::SetParams(std::shared_ptr<video::Series> series, bool inFocus, SeasonId playlistId) {
    series_ = std::move(series);
    if (!series_) return;
    if (Online()) {
        inFocus_ = inFocus;
        Steps().Stop(kPictureStep);
        LoadImage();
    }
    // Order matters from here on. The old episode's progress step is stopped and the bar hidden
    // first, because InicializeLoadStatus may turn both on again for the new one; _idPlaylist must
    // be set before that call, which reads it to choose between delete and watch.
    Steps().Stop(kProgressStep);
    _idPlaylist = playlistId;
    Show(parts_.progressBar ? &parts_.progressBar->GetGameObject() : nullptr, false);
    if (parts_.progressBar) parts_.progressBar->SetValue(0);
    InicializeLoadStatus();
    const bool rtl = _localizationController && _localizationController->IsArabic();
    std::string name = series_->Name;
    if (series_->IsCrossPromo && series_->CrossPromoGame && _localizationController)
        name = series_->CrossPromoGame->NameFor(_localizationController->CurrentLanguageCode());
    if (parts_.title) {
        parts_.title->SetText(rtl ? framework::StringExtensions::FixArabicString(name) : name);
        parts_.title->SetRightToLeft(rtl);
    }
    Show(parts_.body, !series_->IsCrossPromo);
    Show(parts_.promoBody, series_->IsCrossPromo);
    Show(parts_.newBadge, series_->IsNew && !series_->IsCrossPromo);
    // The number's badge is the number label's parent; the duration's pill and holder are the duration
    // label's parent and grandparent.
    platform::GameObject* numberBadge = parts_.index ? parts_.index->GetGameObject().Parent() : nullptr;
    platform::GameObject* durationPill = parts_.duration ? parts_.duration->GetGameObject().Parent() : nullptr;
    platform::GameObject* durationHolder = durationPill ? durationPill->Parent() : nullptr;
    // Both branches set the same parts, one way or the other, because the card may have shown the
    // other kind of entry before.
    if (series_->IsCrossPromo) {
        Show(parts_.iconPlay, false);
        Show(durationHolder, false);
        Show(parts_.btnCrossPromoTransition, true);
        Show(parts_.btnAddLike, false);
        Show(parts_.btnDeleteLike, false);
        Show(numberBadge, false);
    } else {
        Show(parts_.iconPlay, true);
        Show(numberBadge, true);
        if (parts_.index) parts_.index->SetText(std::to_string(series_->Index));
        const bool liked = _videoManager->IsLiked(series_->ID);
        Show(parts_.btnDeleteLike, liked);
        Show(parts_.btnAddLike, !liked);
        Show(parts_.btnCrossPromoTransition, false);
        Show(durationHolder, true);
        if (parts_.duration) parts_.duration->SetText(series_->Duration);
    }
}

// LoadImage arms its next step without stopping a pending one, so the callers stop it first.
// Calling it directly makes the change of focus take effect now and not at the next poll.
void SeriesForm::SetFocus(bool state) {
    inFocus_ = state;
    Steps().Stop(kPictureStep);
    LoadImage();
}

void SeriesForm::SetOnScreen(bool onScreen) {
    // Leaves early when nothing changes, so repeated calls during a scroll don't restart the
    // picture polling.
    if (!parts_.view || parts_.view->ActiveSelf() == onScreen) return;
    parts_.view->SetActive(onScreen);
    // Out of every camera's view the card stops asking for its picture; back in view it asks again.
    Steps().Stop(kPictureStep);
    if (onScreen) LoadImage();
}

void SeriesForm::ResetPicture() {
    Steps().Stop(kPictureStep);
    if (parts_.picture) {
        parts_.picture->Release();
        parts_.picture->GetGameObject().SetActive(false);
    }
    Show(parts_.defaultPicture, true);
    // Needed along with the release: a card still marked HD would skip the file check in LoadImage
    // while in focus, and show the released picture for its next episode.
    _preview = PreviewState::Default;
}

// Falls back to the default picture when the episode has no small one; a null entry in the map
// counts as none. _preview is set from what was found, so the next DecidePicture starts from what
// the card really shows.
void SeriesForm::ShowLow() {
    std::shared_ptr<platform::Texture> low;
    if (series_)
        if (auto it = _videoCfg->PreviewsLod.find(series_->ID); it != _videoCfg->PreviewsLod.end()) low = it->second;
    if (parts_.picture) {
        parts_.picture->SetTexture(low);
        parts_.picture->GetGameObject().SetActive(low != nullptr);
    }
    Show(parts_.defaultPicture, low == nullptr);
    _preview = low ? PreviewState::Low : PreviewState::Default;
}

// Empty when there is no episode or no path can be made. The full HD test here must agree with the
// one in VerificationHdPreview, or a file would be measured against the size of the other quality.
std::string SeriesForm::HdPreviewPath() const {
    if (!series_) return {};
    const auto quality = _videoManager->IsFullHDresolution() ? VodDirs::HighQualityPreviewDirName : VodDirs::NormalQualityPreviewDirName;
    return _videoManager->GeneratePreviewPath(series_->ID, quality).value_or(std::string());
}

// Bytes by which the large picture's file differs from the expected size; 0 means complete. With
// 40,000 expected, 30,000 on disk gives 10,000, and no file gives the full 40,000. The subtraction
// is unsigned, so a file that is too long wraps to a huge number and is also treated as
// incomplete.
std::uint64_t SeriesForm::VerificationHdPreview() const {
    if (!series_) return 0;
    const std::uint64_t expected = series_->IsCrossPromo && series_->CrossPromoGame
                                       ? (_videoManager->IsFullHDresolution() ? series_->CrossPromoGame->Preview512Size
                                                                              : series_->CrossPromoGame->Preview256Size)
                                       : series_->ExpectedPreviewSize();
    const auto path = HdPreviewPath();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return expected;
    return expected - SizeOf(path);
}

// One round of the picture poll. Example: a card in focus with a small picture and an unfinished
// large file shows Low and asks again after kPicturePoll; once the file is complete it loads, the
// state becomes HD and the polling ends. Out of focus it polls only while the small picture is
// missing.
void SeriesForm::LoadImage() {
    if (!series_) return;
    PictureFacts facts;
    facts.current = _preview;
    facts.inFocus = inFocus_;
    auto it = _videoCfg->PreviewsLod.find(series_->ID);
    facts.hasLow = it != _videoCfg->PreviewsLod.end() && it->second;
    // The cheap tests come first, so the disk is looked at only by a card in focus that isn't
    // showing HD yet.
    facts.hdComplete = inFocus_ && _preview != PreviewState::HD && VerificationHdPreview() == 0;
    // The load happens before the decision because DecidePicture needs to know whether it worked.
    if (facts.hdComplete && parts_.picture) facts.hdLoads = parts_.picture->LoadFromFile(HdPreviewPath());
    const auto step = DecidePicture(facts);
    if (step.next == PreviewState::HD) {
        if (parts_.picture) parts_.picture->GetGameObject().SetActive(true);
        Show(parts_.defaultPicture, false);
        _preview = PreviewState::HD;
    } else {
        ShowLow();
    }
    if (step.again) Steps().After(kPicturePoll, [this] { LoadImage(); }, kPictureStep);
}

// A true result also proves that series_ and _downloads are set; ProgressStep, ProgressTick and
// AbortDownload dereference them on the strength of it.
bool SeriesForm::ImInLoadStack() const { return series_ && _downloads && _downloads->IsQueued(*series_); }

std::uint64_t SeriesForm::FileBytes() const {
    if (!series_) return 0;
    auto path = _videoManager->GenerateHddPath(*series_);
    return path ? SizeOf(*path) : 0;
}

// Applies DecideLoadStatus to the card. It can turn the progress bar on but doesn't hide it:
// SetParams does that beforehand, and ProgressTick once the episode has left the queue.
void SeriesForm::InicializeLoadStatus() {
    if (!series_) return;
    CardLoadFacts facts;
    facts.isCrossPromo = series_->IsCrossPromo;
    facts.fileExists = !series_->IsCrossPromo && _videoManager->ExistInHdd(*series_);
    facts.queued = ImInLoadStack();
    facts.fileComplete = facts.fileExists && _downloads && _downloads->MissingBytes(*series_) == 0;
    facts.inDownloadList = _idPlaylist == SeasonId::DownloadList;
    const auto status = DecideLoadStatus(facts);
    if (status.deletePartialFile) {
        if (auto path = _videoManager->GenerateHddPath(*series_)) {
            std::error_code ec;
            std::filesystem::remove(*path, ec);
        }
    }
    if (parts_.btnLoad) parts_.btnLoad->GetGameObject().SetActive(status.showLoad);
    Show(parts_.btnDelete, status.showDelete);
    Show(parts_.btnWatch, status.showWatch);
    if (status.showProgress) {
        ProgressBarSetEnable();
        ProgressStep(kProgressPoll);
    }
}

void SeriesForm::ProgressBarSetEnable() {
    if (parts_.progressBar) {
        parts_.progressBar->GetGameObject().SetActive(true);
        parts_.progressBar->SetValue(0);
    }
    // In the downloaded list the bar moves left to make room for the stop button.
    const bool downloads = _idPlaylist == SeasonId::DownloadList;
    // Positions are written for both cases, since a card shifted for the download list can later
    // serve another playlist. All three parts move by the same 0.5: the sprite goes from -1.92 to
    // -2.42.
    PlaceX(parts_.progressBarBg, downloads ? -0.5f : 0.0f);
    PlaceX(parts_.progressBarText, downloads ? -0.5f : 0.0f);
    PlaceX(parts_.progressBarSprite, downloads ? -2.42f : -1.92f);
    Show(parts_.btnStopLoading, downloads);
}

// Arms the next ProgressTick after preStart seconds, replacing the one pending, so a card has a
// single progress chain. The bar is emptied now and again when the delay ends if the episode is
// queued behind another, as its place in the queue may change in between.
void SeriesForm::ProgressStep(double preStart) {
    Steps().Stop(kProgressStep);
    auto resetIfWaiting = [this] {
        // ImInLoadStack has to come before IsHead, because it is what guards the dereference of
        // series_.
        if (_downloads && !_downloads->IsEmpty() && ImInLoadStack() && !_downloads->IsHead(*series_) && parts_.progressBar)
            parts_.progressBar->SetValue(0);
    };
    resetIfWaiting();
    Steps().After(preStart, [this, resetIfWaiting] {
        resetIfWaiting();
        ProgressTick();
    }, kProgressStep);
}

// Three cases: the head of the queue being downloaded moves the bar and polls again at
// kProgressPoll; an episode no longer queued, finished or removed, hides the bar and ends the
// chain; one still waiting shows an empty bar and looks again after kQueuedPoll.
void SeriesForm::ProgressTick() {
    if (!series_) return;
    const bool queued = ImInLoadStack();
    if (series_->State == SeriesState::IsDownloading && queued && _downloads->IsHead(*series_)) {
        const float target = DownloadFraction(FileBytes(), series_->ExpectedVideoSize());
        const int percent = static_cast<int>(target * 100.0f);
        // Logs only when the whole percentage changes, not at each poll.
        if (percent != loggedPercent_ && _debug) _debug->Log("SeriesForm: " + series_->ID + " at " + std::to_string(percent) + "%");
        loggedPercent_ = percent;
        if (auto* bar = parts_.progressBar) {
            bar->GetGameObject().SetActive(true);
            if (_tweens) {
                // The tween may outlive the bar, so it goes through a handle that is tested at
                // each call. It lasts as long as the wait for the next tick, so the bar glides
                // from one measurement to the next.
                auto handle = platform::Component::MakeHandle(*bar);
                _tweens->To([handle] { return handle ? handle->Value() : 0.0f; },
                            [handle](float v) { if (handle) handle->SetValue(v); }, target, kProgressPoll)
                    .SetTarget(bar);
            } else {
                bar->SetValue(target);
            }
        }
        ProgressStep(kProgressPoll);
    } else if (!queued) {
        // Back to a value no percentage can have, so the next download logs its first step even at
        // 0%.
        loggedPercent_ = -1;
        if (_debug && _downloads && _downloads->MissingBytes(*series_) == 0) _debug->Log("SeriesForm: " + series_->ID + " downloaded");
        if (parts_.progressBar) parts_.progressBar->GetGameObject().SetActive(false);
        Show(parts_.btnStopLoading, false);
        InicializeLoadStatus();
    } else {
        ProgressBarSetEnable();
        ProgressStep(kQueuedPoll);
    }
}

void SeriesForm::ShowNoInternet() {
    if (_popupManager) _popupManager->ShowPopup(framework::PopupId::PopupNoInternet);
    if (_debug) _debug->Log("SeriesForm: no internet for " + (series_ ? series_->ID : std::string()));
}

void SeriesForm::PlayVideo() {
    if (!series_) return;
    // Cross-promo entries have no video of their own, so the disk isn't asked about them.
    const bool fileExists = !series_->IsCrossPromo && _videoManager->ExistInHdd(*series_);
    switch (DecidePlayVideo(series_->IsCrossPromo, Online(), fileExists)) {
    case PlayVideoOutcome::StoreTransition:
        CrossPromoTransition();
        return;
    case PlayVideoOutcome::Play:
        // The choice is recorded before the level load starts; it names both the list and the
        // episode played.
        _mmConfig->SelectedSeasonIndex = _idPlaylist;
        _mmConfig->WathcedSeriesId = series_->ID;
        if (_debug) _debug->Log("SeriesForm: play " + series_->ID);
        if (_levelChanger) _levelChanger->StartLoadLevel(framework::LevelId::VideoPlayer, false);
        return;
    case PlayVideoOutcome::NoInternet:
        ShowNoInternet();
        return;
    }
}

void SeriesForm::LoadVideoFile() {
    if (!series_ || series_->IsCrossPromo) return;
    if (!Online()) {
        ShowNoInternet();
        return;
    }
    if (parts_.progressBar) {
        parts_.progressBar->SetValue(0);
        parts_.progressBar->GetGameObject().SetActive(true);
    }
    if (parts_.btnLoad) parts_.btnLoad->GetGameObject().SetActive(false);
    ProgressBarSetEnable();
    // Must come before the progress step is armed: a tick that doesn't find the episode in the
    // queue takes it as finished, hides the bar and works out the buttons anew.
    if (_downloads) _downloads->Add(series_);
    if (_debug) _debug->Log("SeriesForm: download " + series_->ID);
    if (_seasonController) _seasonController->SetVisLoadingButton();
    ProgressStep(kQueuedPoll);
}

// Waits for the dialog's answer without blocking: looks at ModalResult each kPollPeriod while it
// is None, then runs onOk for Ok and simply ends for any other answer.
void SeriesForm::PollModal(std::function<void()> onOk) {
    if (!_dialog) return;
    auto* dialog = _dialog;
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [this, dialog, onOk, weak = std::weak_ptr<std::function<void()>>(poll)] {
        if (dialog->ModalResult == framework::ModalResult::None) {
            // The function refers to itself only weakly, since a strong reference would be a cycle
            // that never frees it. The armed step holds the strong one, so it lives exactly as
            // long as there is another look to take.
            if (auto again = weak.lock()) Steps().After(framework::Dialog::kPollPeriod, [again] { (*again)(); }, "Modal");
            return;
        }
        if (dialog->ModalResult == framework::ModalResult::Ok) onOk();
    };
    Steps().After(framework::Dialog::kPollPeriod, [poll] { (*poll)(); }, "Modal");
}

void SeriesForm::AbortDownload() {
    if (!_dialog || !series_) return;
    _dialog->ShowModal(framework::PopupId::PopupAbortDownloadingSeries);
    PollModal([this] {
        // Checked again because the download may have finished or the card changed while the
        // dialog was open.
        if (!series_ || !ImInLoadStack()) return;
        // Abort the downloader only when it is busy with this very episode; otherwise taking it out of the
        // queue is enough, and no other episode is dropped by mistake.
        const bool running = _fileDownloader && _fileDownloader->IsDownloading() && _downloads->IsHead(*series_) &&
                             series_->State == SeriesState::IsDownloading;
        if (running) {
            _fileDownloader->AbortDownload();
            if (_seriesController) _seriesController->TweenLeftVideoForms(*this);
        } else {
            // Out of the queue first: DeleteVideoFile ends in InicializeLoadStatus, which would
            // otherwise still see the episode as queued and start the progress bar again.
            _downloads->Remove(*series_);
            DeleteVideoFile();
        }
    });
}

void SeriesForm::DeleteVideoFileWithDialog() {
    if (!_dialog) return;
    _dialog->ShowModal(framework::PopupId::PopupDeleteSeries);
    PollModal([this] { DeleteVideoFile(); });
}

// Deletes without asking; a file already gone is no error. While the download list is selected the
// card no longer belongs there and slides out; elsewhere it stays with its buttons worked out anew
// and the season's loading button is refreshed.
void SeriesForm::DeleteVideoFile() {
    if (!series_) return;
    if (auto path = _videoManager->GenerateHddPath(*series_)) {
        std::error_code ec;
        std::filesystem::remove(*path, ec);
    }
    InicializeLoadStatus();
    if (_mmConfig->SelectedSeasonIndex == SeasonId::DownloadList) {
        if (_seriesController) _seriesController->TweenLeftVideoForms(*this);
    } else if (_seasonController) {
        _seasonController->SetVisLoadingButton();
    }
}

void SeriesForm::Like() {
    if (!series_) return;
    _videoManager->AddLikeVideo(*series_);
    Show(parts_.btnAddLike, false);
    Show(parts_.btnDeleteLike, true);
    if (_seasonController) _seasonController->SetVisLikeButton();
}

void SeriesForm::Unlike() {
    if (!series_) return;
    _videoManager->DeleteLikeVideo(*series_);
    Show(parts_.btnAddLike, true);
    Show(parts_.btnDeleteLike, false);
    // Only in the list of liked episodes does an unliked card have to leave; in other lists the
    // heart changes and the season's like button is updated.
    if (_mmConfig->SelectedSeasonIndex == SeasonId::LikeList) {
        if (_seriesController) _seriesController->TweenLeftVideoForms(*this);
    } else if (_seasonController) {
        _seasonController->SetVisLikeButton();
    }
}

// Runs in stages: connection check, then the parental gate if there is one, then the store link.
// If the link isn't opened the method stops there; otherwise the current level is loaded again.
void SeriesForm::CrossPromoTransition() {
    if (!series_ || !series_->CrossPromoGame || !_internetConnection) return;
    // A copy held by the callbacks: the answer may come after SetParams has given the card another
    // episode, and the link followed must be that of the one tapped.
    auto series = series_;
    auto transition = [this, series] {
        const bool opened = video::CrossPromoTransition::Follow(*_preferences, series->ID, *series->CrossPromoGame, [this](const std::string& url) {
            if (_debug) _debug->Log("OpenURL: " + url);
            if (auto* opener = _urlOpener) (void)opener->Open(url);
        });
        if (!opened) {
            if (_debug) _debug->Log("SeriesForm: store link of " + series->ID + " is not a package id; not opened");
            return;
        }
        if (_levelChanger) _levelChanger->StartLoadLevel(_levelChanger->CurrentLevel(), false);
    };
    _internetConnection->CheckConnection(
        [this, transition] {
            if (!_parentalControl) transition();
            else _parentalControl->ControlTransition(transition, _gateSettings ? _gateSettings->AppParentalControlShowMode
                                                                               : framework::ParentalControlSettings{}.AppParentalControlShowMode);
        },
        [] {}, framework::LostInternetMessage::transition);
}

}  // namespace video
