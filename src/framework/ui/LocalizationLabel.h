#pragma once
// The text of one key in one or more text labels, in the current language: Arabic is shaped for
// right-to-left display and drawn with the Arabic face (or the language's font when a FontsHolder is
// bound), the alignment follows the reading direction when asked to, and each language may cap the
// automatic font size. Without labels set in the scene it drives the text label on its own object.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/AbstractLocalizedObjects.h"
#include "platform/Handle.h"

namespace platform {
class TextLabel;
}

namespace framework {

class FontsHolder;
class IDebugService;

struct CustomTextLabelParams {
    CustomTextLabelParams() = default;
    CustomTextLabelParams(std::string localizationCode, float fontAutoSizeMax)
        : LocalizationCode(std::move(localizationCode)), FontAutoSizeMax(fontAutoSizeMax) {}
    std::string LocalizationCode;
    float FontAutoSizeMax = 0;
};

class LocalizationLabel : public AbstractLocalizedObjects {
public:
    LocalizationLabel() = default;
    explicit LocalizationLabel(std::string key) : _key(std::move(key)) {}

    void Inject(platform::Container& container) override;

    // Scene data.
    void SetLabels(const std::vector<platform::TextLabel*>& labels);
    void SetKey(std::string key);
    [[nodiscard]] const std::string& Key() const { return _key; }
    void SetCustomParams(std::vector<CustomTextLabelParams> params) { _customParams = std::move(params); }
    // Mirror the alignment by language; such a label is laid out left-aligned for left-to-right languages.
    void SetArabicAlignment(bool on) { _isArabicAlligment = on; }

    [[nodiscard]] std::vector<platform::TextLabel*> Labels() const;
    [[nodiscard]] const CustomTextLabelParams& DefaultParams() const { return _defaultParams; }
    // Shows the current language's text again (after a change the label cannot see).
    void Refresh();

protected:
    void Refresh(const std::string& languageCode) override;
    void Awake() override;
    // The creation hook of subclasses.
    virtual void OnCreated() {}

    IDebugService* _debugService = nullptr;
    FontsHolder* _fontsHolder = nullptr;
    std::vector<platform::Handle<platform::TextLabel>> _labels;
    std::string _key;
    std::vector<CustomTextLabelParams> _customParams;
    bool _isArabicAlligment = false;
    CustomTextLabelParams _defaultParams{"default", 0};

private:
    void ApplyFont(platform::TextLabel& label, std::size_t index, bool arabic);

    // Each label's font as the scene laid it out, for the script face.
    std::vector<std::string> _baseFonts;
    bool _created = false;
};

}  // namespace framework
