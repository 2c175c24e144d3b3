/*
 * Cuts script text at line feeds, then scans each line once, character by character, to gather its
 * words. Two flags carry the state of the scan: whether a word has begun and whether it is inside
 * quotes. A line that cannot be split keeps its number and error, and the lines after it are still
 * split.
 */
#include "ScriptLine.h"

namespace vv::script {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

ScriptLine SplitScriptLine(std::string_view line) {
    ScriptLine result;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return result;

    std::string word;
    bool inWord = false; // an empty pair of quotes is a word too
    bool quoted = false;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                // Closing a quote does not end the word, so a"b c"d gives the single word ab cd.
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else {
                // Any other backslash is part of the text: paths are written the program's way.
                word += c;
            }
        } else if (isBlank(c)) {
            if (inWord) result.words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        // Words already gathered are dropped, so a line with an error never carries part of a
        // command.
        result.words.clear();
        result.error = "a quote is not closed";
        return result;
    }
    if (inWord) result.words.push_back(std::move(word));
    return result;
}

std::vector<ScriptLine> SplitScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        ScriptLine line = SplitScriptLine(text.substr(0, end));
        line.number = ++number;
        lines.push_back(std::move(line));
        // A last line without a line feed ends here; text that ends in one gives no extra empty
        // line.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace vv::script
