#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/EnumNames.h"

namespace pymo {

// A configuration server; its member name in lower case is the first label of its host name.
enum class ServerId : std::int32_t { Cdn = 0, Pymo = 1, Cis = 10, La = 11, Id = 12, Ar = 13, Usa = 14, Eu = 15 };

// "cdn", "pymo", "eu"...
[[nodiscard]] std::string HostLabel(ServerId server);

// The regional server for a raw language code, asked last; languages without one have none.
[[nodiscard]] const std::map<std::string, ServerId, std::less<>>& RegionsServer();

}  // namespace pymo

template <>
struct platform::EnumTraits<pymo::ServerId> {
    static constexpr EnumMember<pymo::ServerId> members[] = {
        {pymo::ServerId::Cdn, "Cdn"}, {pymo::ServerId::Pymo, "Pymo"}, {pymo::ServerId::Cis, "Cis"},
        {pymo::ServerId::La, "La"},   {pymo::ServerId::Id, "Id"},     {pymo::ServerId::Ar, "Ar"},
        {pymo::ServerId::Usa, "Usa"}, {pymo::ServerId::Eu, "Eu"}};
};
