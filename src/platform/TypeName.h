#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace platform {

// A readable name for error messages ("framework::LevelChanger").
inline std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}

// The name without namespaces, as object names use it ("LevelChanger").
inline std::string ShortTypeName(const std::string& full) {
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

}  // namespace platform
