#pragma once
// What the patch manager and the backup set share while they copy many files: the busy pointer
// and the window title for the whole operation, a yield before every file, and the names of the
// files that could not be handled, told once at the end.

#include <filesystem>
#include <string>
#include <vector>

#include "model/FileResult.h"

namespace vv {

class AppState;
namespace files {
struct Copied;
}

namespace patches {

// How much an operation copied: files and their bytes.
struct CopyTotals {
    std::size_t Files = 0;
    std::uintmax_t Bytes = 0;
};

class FileWork {
public:
    explicit FileWork(AppState& app);
    ~FileWork(); // normal pointer, titles restored
    FileWork(const FileWork&) = delete;
    FileWork& operator=(const FileWork&) = delete;

    // Shows `title` and lets the windows catch up; called before each file.
    void step(const std::string& title);
    // Copies over the target (creating nothing); a failure is remembered by the target's name.
    // With `copied`, what was copied is told there (files::Copy).
    bool copy(const std::string& from, const std::string& to, files::Copied* copied = nullptr);
    // The same for real paths; `shown` names the target in a failure.
    bool copyReal(const std::filesystem::path& from, const std::filesystem::path& to,
                  const std::string& shown);
    // Deletes the target (a missing one is fine); a failure is remembered.
    bool remove(const std::string& target);
    void failedOn(const std::string& target);

    // The targets that could not be handled; those behind a link on their way were left alone on
    // purpose and are kept apart (a patch is not held in use for them).
    const std::vector<std::string>& failed() const { return failed_; }
    const std::vector<std::string>& leftAlone() const { return leftAlone_; }
    const CopyTotals& copied() const { return copied_; }
    // Fails when a target could not be handled (those left alone behind a link were left on
    // purpose), with the message that names them all, as report() tells it.
    files::Result result() const;
    // A question or a message in the middle of the work, without the hourglass over it. The
    // questions asked here are about files lost for good, so No is their default button.
    bool ask(const std::string& text, const std::string& title, const std::string& detail = {});
    void tell(const std::string& text);
    // Tells the user which files failed, when any did, with `after` below them.
    void report(const std::string& after = {});

private:
    AppState& app_;
    std::vector<std::string> failed_;
    std::vector<std::string> leftAlone_;
    CopyTotals copied_;
};

// Names as a message lists them: "a, b, c".
std::string NameList(const std::vector<std::string>& names);

// The message that names the files an operation could not handle, and once each link on their way
// that was left alone (see files::LinkOnTheWay); empty when there are none.
std::string FailureMessage(const std::vector<std::string>& failed);

// Folders and files directly in a folder, in the order the simulator's file system lists them (by
// name without regard to case).
std::vector<std::string> SubfoldersOf(const std::string& folder);
std::vector<std::string> FilesOf(const std::string& folder);

} // namespace patches
} // namespace vv
