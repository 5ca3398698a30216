#pragma once
// The versions of the outside networks' adapters, for the developer tools.

#include <map>
#include <string>

#include "framework/IAdvertismentVersionHolder.h"
#include "framework/IVersionHolder.h"

namespace pymo::mediation {

// Declared with the framework, whose developer tools list the versions.
using IAdvertismentVersionHolder = framework::IAdvertismentVersionHolder;

class AbstractAdapterVersionHolder : public framework::IVersionHolder {};

class AdUnitNetAdapterVersionHolder final : public AbstractAdapterVersionHolder {
public:
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::string Version() const override { return "6.0.0"; }
};

// The version that the network's library reports.
class PlacementNetAdapterVersionHolder final : public AbstractAdapterVersionHolder {
public:
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::string Version() const override;
};

class InstanceNetAdapterVersionHolder final : public AbstractAdapterVersionHolder {
public:
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::string Version() const override { return "7.0.3.1-r"; }
};

}  // namespace pymo::mediation
