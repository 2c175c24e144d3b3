#pragma once
// What the core tests share: a fresh simulator folder with the program folder inside it as the
// current directory, and a UserFeedback that records what the program said.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <csignal>
#include <sys/resource.h>
#endif

#include "model/AppState.h"
#include "model/Files.h"

namespace vv::test {

class RecordingFeedback : public UserFeedback {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<Question> asked;       // the whole questions, beside their texts above
    std::vector<std::string> statuses; // captions and restores ("") in order
    std::vector<std::string> titles;   // window titles and restores ("") in order
    std::vector<bool> answers;         // answers to give, first first; No when none is left
    int busyDepth = 0;

    void Message(const std::string& text) override { messages.push_back(text); }
    using UserFeedback::Ask;
    bool Ask(const Question& question) override {
        questions.push_back(question.text);
        asked.push_back(question);
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    void Busy(bool on) override { busyDepth += on ? 1 : -1; }
    void Progress(const std::string& title) override { titles.push_back(title); }
    void Status(const std::string& caption) override { statuses.push_back(caption); }
    void Yield() override {}
};

// A path written with "/" in a test's expected text, with the separator the program shows paths
// with ("\\" on Windows); and the other one, which a shown path never holds.
std::string Native(std::string path);
inline constexpr char ForeignSeparator = std::filesystem::path::preferred_separator == '\\' ? '/' : '\\';

// Whether this system lets the tests make symbolic links (Wine does not); the tests of what the
// program does with links skip themselves where it does not.
bool LinksSupported();
// Makes `link` a symbolic link to the folder `target`: where the system makes none itself (Wine
// ignores CreateSymbolicLinkW), as a link of the system beneath (Wine shows a link to a folder
// as a reparse point, one to a file as the file). False where no link could be made.
bool MakeFolderLink(const std::filesystem::path& target, const std::filesystem::path& link);
// A file's write time and setting it, as finely as the system keeps it (on Windows libstdc++'s
// last_write_time has whole seconds, where the program reads 100 ns): only for one another.
std::filesystem::file_time_type WriteTimeOf(const std::filesystem::path& file);
void SetWriteTime(const std::filesystem::path& file, std::filesystem::file_time_type time);

// Makes a file `size` bytes long without writing them (sparse where the system can): on Windows
// libstdc++'s resize_file writes every byte of the growth.
void GrowFile(const std::filesystem::path& file, std::uint64_t size);

// Whether the tests run under Wine (where a Windows build is tested on Linux).
bool UnderWine();

// A temporary simulator folder "sim" holding the program folder "sim/vovevir", which is the
// current directory while the object lives.
class SimulatorFolder {
public:
    SimulatorFolder();
    ~SimulatorFolder();
    SimulatorFolder(const SimulatorFolder&) = delete;
    SimulatorFolder& operator=(const SimulatorFolder&) = delete;

    const std::filesystem::path& sim() const { return sim_; }
    const std::filesystem::path& program() const { return program_; }

    // Writes a file below the simulator folder (relative, "/" separated), creating its folders.
    void write(const std::string& relative, const std::string& content) const;
    void write(const std::string& relative, const std::vector<std::uint8_t>& content) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::filesystem::path root_;
    std::filesystem::path sim_;
    std::filesystem::path program_;
    std::filesystem::path previous_;
};

#if !defined(_WIN32)
// While it lives, the process may write no file longer than `limit` bytes: writes and copies of
// longer files fail, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lower = saved_;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};
#endif

// An AppState with a recording feedback attached.
struct TestApp {
    RecordingFeedback ui;
    AppState app;
    TestApp() { app.setFeedback(ui); }
};

} // namespace vv::test
