#include "video/ButtonDeleteAllSeries.h"

#include <filesystem>
#include <system_error>

#include "framework/IDebugService.h"
#include "framework/IFileDownloader.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "video/DownloadManager.h"
#include "video/LanguagePack.h"
#include "video/SeasonController.h"
#include "video/SeasonId.h"
#include "video/VideoManager.h"

namespace video {

namespace fs = std::filesystem;
using framework::ModalResult;
using framework::PopupId;

void ButtonDeleteAllSeries::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _dialog = container.TryResolve<framework::Dialog>();
    _debug = container.TryResolve<framework::IDebugService>();
    _downloadManager = container.TryResolve<DownloadManager>();
    _fileDownloader = container.TryResolve<framework::IFileDownloader>();
    _videoManager = container.TryResolve<VideoManager>();
}

void ButtonDeleteAllSeries::Awake() {
    AbstractButton::Awake();
    flow_.Bind(GetWorld().GetScheduler());
}

void ButtonDeleteAllSeries::WaitForAnswer(std::function<void(ModalResult)> then) {
    flow_.After(framework::Dialog::kPollPeriod, [this, then] {
        if (_dialog->ModalResult == ModalResult::None) {
            WaitForAnswer(then);
            return;
        }
        then(_dialog->ModalResult);
    }, "Modal");
}

void ButtonDeleteAllSeries::ButtonAction() {
    if (!_dialog) return;
    _dialog->ShowModal(PopupId::PopupDeleteAll);
    WaitForAnswer([this](ModalResult answer) {
        if (answer == ModalResult::Ok) CheckDownloadings();
    });
}

void ButtonDeleteAllSeries::CheckDownloadings() {
    if (!_downloadManager || _downloadManager->VideoDownloadStack.empty() || !_dialog) {
        DeleteAll(false);
        return;
    }
    _dialog->ShowModal(PopupId::PopupDeleteDownloading);
    WaitForAnswer([this](ModalResult answer) {
        if (answer == ModalResult::Ok) {
            DropDownloads();
            flow_.After(kAfterAbortDelay, [this] { DeleteAll(true); }, "Delete");
        } else if (answer == ModalResult::Cancel) {
            DeleteAll(false);  // the finished files go, the queue stays
        }
    });
}

void ButtonDeleteAllSeries::DropDownloads() {
    if (_debug) _debug->Log("Delete all: the queued downloads are dropped");
    if (_downloadManager) _downloadManager->Clear();
    if (_fileDownloader) _fileDownloader->AbortDownload();
}

void ButtonDeleteAllSeries::DeleteAll(bool deleteDownloadings) {
    if (deleteDownloadings) DropDownloads();
    outcome_ = {};
    const LanguagePack* pack = _videoManager ? _videoManager->CurrentPack() : nullptr;
    if (!pack || !_downloadManager) return;
    for (const auto& season : pack->Seasons) {
        if (!season) continue;
        for (const auto& series : season->Series) {
            // A cross-promotion entry has no file and nothing to lose.
            if (!series || series->IsCrossPromo) continue;
            const auto path = _videoManager->GenerateHddPath(*series);
            if (!path) continue;
            std::error_code error;
            if (_downloadManager->VerificationVideo(*series) == 0) {
                if (fs::remove(*path, error)) ++outcome_.deleted;
            } else if (fs::exists(*path, error)) {
                outcome_.incompleteLeft = true;
            }
        }
    }
    if (_debug) _debug->Log("Delete all: " + std::to_string(outcome_.deleted) + " files deleted");
    if (!outcome_.incompleteLeft) {
        if (_seasonController) _seasonController->SelectSeason(static_cast<int>(SeasonId::NewList), false, nullptr);
        GetGameObject().SetActive(false);
        if (_deleteButton) _deleteButton->SetActive(false);
    } else if (outcome_.deleted > 0) {
        if (_seasonController) _seasonController->SelectSeason(static_cast<int>(SeasonId::DownloadList), false, nullptr);
    }
}

}  // namespace video
