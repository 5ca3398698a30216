#pragma once
// The delete-all button of the downloaded list. After a confirmation it deletes every complete episode file
// of the current language; while downloads are queued it first asks whether they go too. Files of other
// languages and cross-promotion entries are never touched.
#include <functional>

#include "framework/ui/AbstractButton.h"
#include "framework/ui/Dialog.h"
#include "platform/Scheduler.h"

namespace platform {
class GameObject;
}
namespace framework {
class IDebugService;
class IFileDownloader;
}  // namespace framework

namespace video {

class DownloadManager;
class SeasonController;
class VideoManager;

class ButtonDeleteAllSeries : public framework::AbstractButton {
public:
    static constexpr double kAfterAbortDelay = 0.1;

    void Inject(platform::Container& container) override;
    // Scene data.
    void SetSeasonController(SeasonController* controller) { _seasonController = controller; }
    void SetDeleteButton(platform::GameObject* other) { _deleteButton = other; }

    void CheckDownloadings();
    void DeleteAll(bool deleteDownloadings);

    struct Outcome {
        int deleted = 0;
        bool incompleteLeft = false;
    };
    [[nodiscard]] const Outcome& LastOutcome() const { return outcome_; }

protected:
    void Awake() override;
    void ButtonAction() override;

private:
    // Polls the modal answer every 0.1 s and hands it over once it is not None.
    void WaitForAnswer(std::function<void(framework::ModalResult)> then);
    // Empties the queue first, so that an abort reported at once finds no episode to drop and none to offer.
    void DropDownloads();

    framework::Dialog* _dialog = nullptr;
    framework::IDebugService* _debug = nullptr;
    DownloadManager* _downloadManager = nullptr;
    framework::IFileDownloader* _fileDownloader = nullptr;
    VideoManager* _videoManager = nullptr;
    SeasonController* _seasonController = nullptr;
    platform::GameObject* _deleteButton = nullptr;
    // The flow's waits outlive a moment in which the list hides this button.
    platform::TimedSteps flow_;
    Outcome outcome_;
};

}  // namespace video
