/*
 * Demangles the type's name through the C++ ABI and keeps what follows the last "::".
 */
#include "game/toolkit/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string unqualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler's buffer comes from malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
