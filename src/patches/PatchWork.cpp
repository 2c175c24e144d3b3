#include "patches/PatchWork.h"

#include <algorithm>

#include "model/AppState.h"
#include "model/Files.h"

namespace vv::patches {
namespace {

// The order the simulator's file system lists a folder in: by name without regard to case (the
// upper-case characters compared as the signed chars they are), names equal that way by their
// bytes. The sort compares keys made once for each name as plain bytes: the upper-case name with
// the top bit of every byte turned, which puts the bytes a signed comparison takes as negative
// first.
std::string sortKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        c = static_cast<char>(static_cast<unsigned char>(upper) ^ 0x80);
    }
    return key;
}

std::vector<std::string> listed(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    // A temporary file of the program's (a copy cut short) is no patch file, no data file to back
    // up and nothing to install.
    files::VisitFolder(folder, folders, [&](std::string_view n) {
        if (files::IsPlainName(n) && !files::TemporaryOwner(n)) names.emplace_back(n);
    });
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& n : names) keys.push_back(sortKey(n));
    // Positions are sorted, not the names: moving a number costs less than moving two strings.
    std::vector<std::uint32_t> order(names.size());
    for (std::uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : names[a] < names[b];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::uint32_t k : order) sorted.push_back(std::move(names[k]));
    return sorted;
}

} // namespace

FileWork::FileWork(AppState& app) : app_(app) {
    app_.ui().Busy(true);
}

FileWork::~FileWork() {
    app_.ui().Busy(false);
    app_.ui().Progress({});
}

void FileWork::step(const std::string& title) {
    // Titles name files as the system gives them; the windows show the program's code page.
    app_.ui().Progress(files::ShownName(title));
    app_.ui().Yield();
}

bool FileWork::copy(const std::string& from, const std::string& to, files::Copied* copied) {
    if (files::Copy(from, to, nullptr, copied)) {
        ++copied_.Files;
        copied_.Bytes += copied ? copied->size : files::Length(to).value_or(0);
        return true;
    }
    failedOn(to);
    return false;
}

bool FileWork::copyReal(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::string& shown) {
    if (files::CopyReal(from, to)) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(to, ec);
        ++copied_.Files;
        copied_.Bytes += ec ? 0 : size;
        return true;
    }
    failedOn(shown);
    return false;
}

bool FileWork::remove(const std::string& target) {
    if (files::Delete(target)) return true;
    failedOn(target);
    return false;
}

void FileWork::failedOn(const std::string& target) {
    std::vector<std::string>& list = files::LinkOnTheWay(target) ? leftAlone_ : failed_;
    if (std::find(list.begin(), list.end(), target) == list.end()) list.push_back(target);
}

bool FileWork::ask(const std::string& text, const std::string& title, const std::string& detail) {
    app_.ui().Busy(false);
    const bool yes = app_.ui().AskDestructive(text, title, detail);
    app_.ui().Busy(true);
    return yes;
}

void FileWork::tell(const std::string& text) {
    app_.ui().Busy(false);
    app_.ui().Message(text);
    app_.ui().Busy(true);
}

void FileWork::report(const std::string& after) {
    std::vector<std::string> all = failed_;
    all.insert(all.end(), leftAlone_.begin(), leftAlone_.end());
    if (!all.empty()) tell(FailureMessage(all) + (after.empty() || failed_.empty() ? "" : "\n\n" + after));
}

files::Result FileWork::result() const {
    if (failed_.empty()) return {};
    std::vector<std::string> all = failed_;
    all.insert(all.end(), leftAlone_.begin(), leftAlone_.end());
    return files::Result::Failed(FailureMessage(all));
}

std::vector<std::string> SubfoldersOf(const std::string& folder) {
    return listed(folder, true);
}

std::vector<std::string> FilesOf(const std::string& folder) {
    return listed(folder, false);
}

std::string NameList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

std::string FailureMessage(const std::vector<std::string>& failed) {
    std::string text;
    std::vector<std::string> links;
    for (const std::string& name : failed) {
        if (const auto link = files::LinkOnTheWay(name)) {
            if (std::find(links.begin(), links.end(), *link) == links.end()) links.push_back(*link);
            continue;
        }
        if (text.empty()) text = "These files could not be copied or deleted and were left as they were:";
        text += "\n" + files::NativePath(name);
    }
    // A link is named once, however many files lay behind it.
    for (const std::string& link : links) text += (text.empty() ? "" : "\n\n") + files::LinkLeftAlone(link);
    return text;
}

} // namespace vv::patches
