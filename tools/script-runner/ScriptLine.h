#pragma once
// Splitting a script into commands: one command per line, words separated by blanks, a word with
// blanks in double quotes (inside which \" is a quote and \\ a backslash). Plain C++ so that the
// rules can be tested without a window system.

#include <string>
#include <string_view>
#include <vector>

namespace vv::script {

struct ScriptLine {
    int number = 0;                 // from 1, as an editor counts
    std::vector<std::string> words; // empty for a blank line or a comment
    std::string error;              // why the line cannot be split (empty when it can)
};

// One line. Blank lines and lines whose first non-blank character is '#' give no words.
ScriptLine SplitScriptLine(std::string_view line);

// A whole script; LF or CR LF line ends.
std::vector<ScriptLine> SplitScript(std::string_view text);

} // namespace vv::script
