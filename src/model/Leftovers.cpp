#include "model/Leftovers.h"

#include <string>

#include "model/Files.h"

namespace vv {

void RemoveLeftoverTemporaries() {
    for (const char* folder : {".", "..", "..\\campaign", "..\\data", "..\\data\\simpatch",
                               "..\\data\\3dpatch", "..\\data\\shellpat", "pilots"})
        files::RemoveStaleTemporaries(folder);
    for (const std::string& name : files::ListFolder("pilots", true)) {
        const std::string folder = files::Join("pilots", name);
        if (!files::IsLink(folder)) files::RemoveStaleTemporaries(folder);
    }
}

} // namespace vv
