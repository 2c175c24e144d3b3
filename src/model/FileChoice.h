#pragma once
// The rules of the file chooser that do not depend on the window: which captions save, which names
// a pattern takes, and which mounted file systems are offered as places.

#include <string>
#include <string_view>

namespace vv::files {

// The file chooser's rules. Captions of the dialog that save: a listed file of the chosen name is
// only replaced after a question.
bool AsksOverwrite(std::string_view caption);
// The message that refuses a name which does not end in the pattern's extension ("*.bmp" wants
// ".bmp"), or empty. A pattern whose last four characters hold a wildcard ("*.*") wants none.
std::string ExtensionRefusal(std::string_view pattern, std::string_view name);
// Whether a mounted file system is one a user keeps files on (the root, disks, sticks, network
// shares), not one of the system's own (proc, sysfs, tmpfs, cgroups...).
bool IsUserVolume(std::string_view rootPath, std::string_view fileSystemType);

} // namespace vv::files
