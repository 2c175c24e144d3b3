#include "model/Leftovers.h"

#include <string>

#include "model/Files.h"

namespace vv {

namespace {

// A folder behind a link is not the program's to clean.
void clean(const std::string& folder) {
    if (!files::LinkOnTheWay(folder, true)) files::RemoveStaleTemporaries(folder);
}

// The folder and the folders directly in it.
void cleanWithSubfolders(const std::string& folder) {
    clean(folder);
    for (const std::string& name : files::ListFolder(folder, true)) clean(files::Join(folder, name));
}

} // namespace

void RemoveLeftoverTemporaries() {
    // Every folder the program writes: the program folder, its libraries, the backup set and the
    // originals store's top, the pilot folders; the simulator's folders it writes into.
    for (const char* folder :
         {".", "..", "..\\campaign", "..\\shellsnd", "skbackup", "skbackup\\shellsnd", "skbackup\\originals"})
        clean(folder);
    for (const char* folder : {"..\\data", "..\\paint", "pilots", "date", "season", "season3d", "time",
                               "time3d", "skbackup\\data"})
        cleanWithSubfolders(folder);
}

} // namespace vv
