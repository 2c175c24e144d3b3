#pragma once
// Plays a script on the program's real windows. Every command runs from a timer on the event loop,
// so a command whose click opens a modal window (a nested event loop) can return once that window
// is shown, and the following commands run inside it, as a user's would.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScriptFeedback.h"
#include "ScriptLine.h"

namespace vv {
class AppState;
}

namespace vv::script {

class Runner : public QObject, public Transcript {
public:
    // Installs its own feedback in the state; the state must outlive the runner.
    Runner(std::vector<ScriptLine> lines, AppState& app);
    ~Runner() override;

    // Where `snapshot FORM NAME` writes NAME.png (the README's pictures are made this way).
    void setSnapshotFolder(const std::filesystem::path& folder) { snapshots_ = folder; }

    // Runs the whole script inside the application's event loop; gives the exit status.
    int run();

    void print(const std::string& line) override;
    std::optional<QueuedAnswer> takeAnswer() override;
    void fail(const std::string& what) override;
    bool finished() const override { return done_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A command that has not returned yet: its event loop level when it began, and the modal
    // window that was up then, so that a new modal window it opens can be told apart.
    struct Running {
        int line = 0;
        int loopLevel = 0;
        QPointer<QWidget> modalAtStart;
        bool released = false; // it waits in a modal window's loop; later commands go on
    };

    void schedule(int ms);
    void pump();
    void runNext();
    void execute(const std::vector<std::string>& words);
    void drain();
    void finish(int status);
    void closeWindows();
    void removeFixture();

    void layFixture(const std::string& name);
    std::filesystem::path makeTemporaryFolder();
    std::string withoutFixturePath(std::string line) const;
    void printFile(const std::string& path);
    void printHex(const std::string& path, const std::vector<std::string>& range);
    void printFolder(const std::string& path);
    void printExists(const std::string& path);

    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    int currentLine_ = 0;
    AppState& app_;
    ScriptFeedback feedback_{*this};
    ScriptSound sound_{*this};

    QTimer timer_;
    QElapsedTimer watch_; // since the running command began or opened its modal window
    std::vector<Running> running_;
    std::deque<QueuedAnswer> answers_;
    // Milliseconds between commands (VOVEVIR_SCRIPT_PACE_MS), so that a person or a screenshot
    // tool can follow a script on a real display; none by default.
    int pace_ = std::max(0, qEnvironmentVariableIntValue("VOVEVIR_SCRIPT_PACE_MS"));
    std::filesystem::path snapshots_;
    bool started_ = false;
    bool quitSeen_ = false;
    bool done_ = false;
    int status_ = 0;

    std::filesystem::path startFolder_;
    std::filesystem::path fixture_; // the temporary folder of the last fixture, removed at the end
    unsigned temporaryFolders_ = 0; // made so far (their names on Windows)
};

} // namespace vv::script
