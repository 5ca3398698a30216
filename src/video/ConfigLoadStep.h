#pragma once
#include <optional>
#include <string_view>
#include <utility>

#include "framework/GameOperation.h"
#include "video/ConfigRecordReader.h"

namespace video {

// What the three load steps share: a configuration file of the data folder is read once per process when it
// holds a record of its kind, else the shipped copy is (ConfigRecordReader).
class ConfigLoadStep : public framework::GameOperation {
public:
    void Inject(platform::Container& container) override { reader_.Inject(container); }

protected:
    template <class T, class Parse>
    [[nodiscard]] std::optional<T> LoadRecord(std::string_view fileName, std::string_view shippedPath, Parse&& parse) const {
        return reader_.LoadRecord<T>(fileName, shippedPath, std::forward<Parse>(parse));
    }

    void Say(std::string_view line) const { reader_.Say(line); }
    [[nodiscard]] const ConfigRecordReader& Reader() const { return reader_; }

private:
    ConfigRecordReader reader_;
};

}  // namespace video
