#pragma once
// A class's name as written in its declaration, for log lines: "libSound", not the
// mangled "8libSound", and without enclosing namespaces.
#include <string>
#include <typeinfo>

std::string unqualifiedTypeName(const std::type_info& type);
