#include "core/text/PathExtensions.h"

std::string PathExtensions::Combine(std::initializer_list<std::string_view> parts) {
    std::string path;
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) path += DirectorySeparator;
        path += part;
        first = false;
    }
    return path;
}
