#include "Runner.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <system_error>
#if defined(_WIN32)
#include <process.h>
#endif

#include "Controls.h"
#include "SampleSim.h"
#include "Transcript.h"
#include "app/Program.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "shell/Text.h"

namespace fs = std::filesystem;

namespace vv::script {
namespace {

// A command that neither returns nor opens a modal window in this time has hung.
constexpr qint64 idleTimeoutMs = 30000;

struct CommandForm {
    const char* name;
    std::size_t minWords; // with the command word
    std::size_t maxWords;
    const char* usage;
};

constexpr CommandForm commandForms[] = {
    {"fixture", 2, 2, "fixture NAME"},
    {"start", 1, 1, "start"},
    {"click", 2, 4, "click FORM.CONTROL [X Y]"},
    {"rclick", 4, 4, "rclick FORM.CONTROL X Y"},
    {"select", 3, 3, "select FORM.CONTROL N"},
    {"dblclick", 2, 3, "dblclick FORM.CONTROL [N]"},
    {"type", 3, 3, "type FORM.CONTROL TEXT"},
    {"key", 3, 3, "key FORM.CONTROL KEY"},
    {"set", 3, 3, "set FORM.CONTROL VALUE"},
    {"mouse", 4, 4, "mouse FORM.CONTROL X Y"},
    {"close", 2, 2, "close FORM"},
    {"answer", 2, 2, "answer yes|no|default"},
    {"print", 2, 2, "print FORM.CONTROL | print FORM"},
    {"marks", 2, 2, "marks FORM.CONTROL"},
    {"state", 2, 2, "state FORM.CONTROL | state FORM"},
    {"cat", 2, 2, "cat PATH"},
    {"hex", 2, 4, "hex PATH [OFFSET LENGTH]"},
    {"ls", 2, 2, "ls PATH"},
    {"exists", 2, 2, "exists PATH"},
    {"snapshot", 3, 3, "snapshot FORM NAME"},
};

int toInt(const std::string& word, const char* what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty())
        throw ScriptError(std::string(what) + " must be a whole number, not " + word);
    return value;
}

std::uint64_t toCount(const std::string& word, const char* what) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty())
        throw ScriptError(std::string(what) + " must be a number from 0 up, not " + word);
    return value;
}

QString qs(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Paths in a script are UTF-8; the program's file layer takes the simulator's code page.
std::string programPath(const std::string& scriptPath) {
    return shell::ToCp1252(qs(scriptPath));
}

std::string fromProgram(std::string_view cp1252) {
    return shell::FromCp1252(cp1252).toStdString();
}

// The window of that name: the shown one when a closing copy of it still waits for deletion.
QWidget* findWindow(const std::string& name) {
    const QString wanted = qs(name);
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != wanted) continue;
        if (w->isVisible()) return w;
        if (!found) found = w;
    }
    return found;
}

QWidget* requireWindow(const std::string& name) {
    QWidget* window = findWindow(name);
    if (!window) throw ScriptError("window " + name + " is not loaded");
    return window;
}

// A control of the window itself: windows opened over it are its children too, but not part of it.
QWidget* requireControl(QWidget* window, const std::string& formName, const std::string& name) {
    for (QWidget* child : window->findChildren<QWidget*>(qs(name)))
        if (child->window() == window) return child;
    throw ScriptError(formName + " has no control " + name);
}

struct Target {
    std::string form;
    std::string control; // empty for the window itself
};

Target splitTarget(const std::string& word) {
    const std::size_t dot = word.find('.');
    if (dot == std::string::npos) return {word, {}};
    Target t{word.substr(0, dot), word.substr(dot + 1)};
    if (t.form.empty() || t.control.empty()) throw ScriptError("cannot read " + word + " as FORM.CONTROL");
    return t;
}

QWidget* requireControl(const std::string& word) {
    const Target t = splitTarget(word);
    if (t.control.empty()) throw ScriptError("name a control (FORM.CONTROL), not " + word);
    return requireControl(requireWindow(t.form), t.form, t.control);
}

} // namespace

Runner::Runner(std::vector<ScriptLine> lines, AppState& app) : lines_(std::move(lines)), app_(app) {
    app_.setFeedback(feedback_);
    std::error_code ec;
    startFolder_ = fs::current_path(ec);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Runner::pump);
}

Runner::~Runner() {
    removeFixture();
}

int Runner::run() {
    qApp->installEventFilter(this);
    schedule(0);
    QApplication::exec();
    qApp->removeEventFilter(this);
    if (!done_) {
        // The program ended by itself: by its own rules, or because its last window closed.
        print("ended");
        const auto more =
            std::find_if(lines_.begin() + static_cast<std::ptrdiff_t>(next_), lines_.end(),
                         [](const ScriptLine& l) { return !l.words.empty() || !l.error.empty(); });
        if (more != lines_.end()) {
            currentLine_ = more->number;
            print("error: line " + std::to_string(currentLine_) + ": the program has ended");
            status_ = 1;
        }
        done_ = true;
    }
    closeWindows();
    removeFixture();
    return status_;
}

void Runner::print(const std::string& line) {
    if (done_) return;
    std::cout << withoutFixturePath(line) << '\n' << std::flush;
}

std::string Runner::withoutFixturePath(std::string line) const {
    // The temporary simulator folder differs on every run: it is written SIM, so that a transcript
    // that shows a full path (a message naming a folder) stays the same.
    if (fixture_.empty()) return line;
    std::error_code ec;
    const fs::path sim = fixture_ / "sim";
    for (const std::string& folder : {files::SystemName(fs::canonical(sim, ec)), files::SystemName(sim)}) {
        if (folder.empty()) continue;
        for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at + 3)) {
            line.replace(at, folder.size(), "SIM");
#if defined(_WIN32)
            // And the same on every system: the rest of the path (up to a blank or a quote) is
            // written with "/", as the Linux transcripts have it.
            for (std::size_t i = at + 3; i < line.size() && line[i] != ' ' && line[i] != '"' && line[i] != '\'';
                 ++i)
                if (line[i] == '\\') line[i] = '/';
#endif
        }
    }
    return line;
}

std::optional<QueuedAnswer> Runner::takeAnswer() {
    if (answers_.empty()) return std::nullopt;
    const QueuedAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void Runner::fail(const std::string& what) {
    if (done_) return;
    print("error: line " + std::to_string(currentLine_) + ": " + what);
    finish(1);
}

void Runner::finish(int status) {
    done_ = true;
    status_ = status;
    timer_.stop();
    // Leaves every event loop, also those of modal windows that are still open, without closing
    // any window: the program's closing rules are not part of the script.
    QCoreApplication::exit(status);
}

bool Runner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::Quit) quitSeen_ = true;
    return false;
}

void Runner::schedule(int ms) {
    if (!done_) timer_.start(ms);
}

void Runner::pump() {
    if (done_) return;
    if (quitSeen_) {
        // The program asked to end: give the event loop the chance to stop before anything else runs
        // (a window that refuses to close keeps it going, and the script goes on).
        quitSeen_ = false;
        schedule(10);
        return;
    }
    if (!running_.empty()) {
        Running& top = running_.back();
        QWidget* modal = QApplication::activeModalWidget();
        const bool inNewModal = QThread::currentThread()->loopLevel() > top.loopLevel && modal &&
                                modal->isVisible() && modal != top.modalAtStart;
        if (!inNewModal) {
            // Still at work, or its modal window has closed and it is on its way back.
            if (watch_.hasExpired(idleTimeoutMs)) {
                currentLine_ = top.line;
                fail("the program did not become idle");
            } else {
                schedule(2);
            }
            return;
        }
        if (!top.released) {
            // The command's modal window is up: it counts as done once the window has settled.
            top.released = true;
            schedule(std::max(1, pace_));
            return;
        }
    }
    runNext();
}

void Runner::runNext() {
    while (next_ < lines_.size() && lines_[next_].words.empty() && lines_[next_].error.empty()) ++next_;
    if (next_ == lines_.size()) {
        finish(0);
        return;
    }
    const ScriptLine& line = lines_[next_++];
    currentLine_ = line.number;
    if (!line.error.empty()) {
        fail(line.error);
        return;
    }
    running_.push_back(
        {line.number, QThread::currentThread()->loopLevel(), QApplication::activeModalWidget()});
    const std::size_t depth = running_.size();
    watch_.restart();
    schedule(0); // notices a modal window that the command opens
    try {
        execute(line.words);
    } catch (const ScriptError& e) {
        currentLine_ = line.number;
        fail(e.what());
    }
    // Still counted as running: a modal window that the pending events open is the command's too.
    if (!done_) drain();
    running_.resize(depth - 1);
    if (!done_) schedule(pace_);
}

void Runner::drain() {
    // Pending events (layout, deferred deletion, posted calls) run before the next command looks.
    for (int i = 0; i < 4 && !done_; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Runner::execute(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    const auto form = std::find_if(std::begin(commandForms), std::end(commandForms),
                                   [&](const CommandForm& f) { return command == f.name; });
    if (form == std::end(commandForms)) throw ScriptError("unknown command " + command);
    if (words.size() < form->minWords || words.size() > form->maxWords)
        throw ScriptError(std::string("usage: ") + form->usage);

    if (command == "fixture") {
        if (started_) throw ScriptError("fixture comes before start");
        layFixture(words[1]);
    } else if (command == "start") {
        if (started_) throw ScriptError("the program is already running");
        started_ = true;
        app::StartProgram(app_, sound_);
    } else if (command == "click" || command == "rclick") {
        QWidget* control = requireControl(words[1]);
        if (words.size() == 3) throw ScriptError(std::string("usage: ") + form->usage);
        if (words.size() == 2)
            Click(control);
        else
            ClickAt(control, toInt(words[2], "X"), toInt(words[3], "Y"),
                    command == "click" ? Qt::LeftButton : Qt::RightButton);
    } else if (command == "marks") {
        for (const std::string& line : MarkLines(requireControl(words[1]))) print(Escape(line));
    } else if (command == "select") {
        QWidget* control = requireControl(words[1]);
        Select(control, toInt(words[2], "the item"));
    } else if (command == "dblclick") {
        QWidget* control = requireControl(words[1]);
        std::optional<int> item;
        if (words.size() == 3) item = toInt(words[2], "the item");
        DoubleClick(control, item);
    } else if (command == "type") {
        Type(requireControl(words[1]), qs(words[2]));
    } else if (command == "key") {
        Key(requireControl(words[1]), qs(words[2]));
    } else if (command == "set") {
        Set(requireControl(words[1]), qs(words[2]));
    } else if (command == "mouse") {
        QWidget* control = requireControl(words[1]);
        Mouse(control, toInt(words[2], "X"), toInt(words[3], "Y"));
    } else if (command == "close") {
        const Target t = splitTarget(words[1]);
        if (!t.control.empty()) throw ScriptError("close takes a window, not " + words[1]);
        QWidget* window = requireWindow(t.form);
        RequireUsable(window, false);
        // The close box: the window system asks the window to close, as a user's click does.
        if (QWindow* handle = window->windowHandle())
            handle->close();
        else
            window->close();
    } else if (command == "answer") {
        if (words[1] == "yes")
            answers_.push_back(QueuedAnswer::Yes);
        else if (words[1] == "no")
            answers_.push_back(QueuedAnswer::No);
        else if (words[1] == "default")
            answers_.push_back(QueuedAnswer::Default);
        else
            throw ScriptError(std::string("usage: ") + form->usage);
    } else if (command == "print" || command == "state") {
        const Target t = splitTarget(words[1]);
        if (t.control.empty()) {
            QWidget* window = findWindow(t.form);
            if (command == "print") {
                if (!window) throw ScriptError("window " + t.form + " is not loaded");
                print(t.form + ": " + Escape(window->windowTitle().toStdString()));
            } else {
                print(t.form + ": " + (!window ? "not loaded" : window->isVisible() ? "visible" : "hidden"));
            }
        } else {
            QWidget* control = requireControl(requireWindow(t.form), t.form, t.control);
            if (command == "print") {
                for (const std::string& line : PrintLines(control)) print(Escape(line));
            } else {
                print(StateLine(control));
            }
        }
    } else if (command == "cat") {
        printFile(words[1]);
    } else if (command == "hex") {
        if (words.size() == 3) throw ScriptError(std::string("usage: ") + form->usage);
        printHex(words[1], std::vector<std::string>(words.begin() + 2, words.end()));
    } else if (command == "ls") {
        printFolder(words[1]);
    } else if (command == "exists") {
        printExists(words[1]);
    } else if (command == "snapshot") {
        // A picture of the window as it is drawn now, for the README.
        const Target t = splitTarget(words[1]);
        if (!t.control.empty()) throw ScriptError("snapshot takes a window, not " + words[1]);
        QWidget* window = requireWindow(t.form);
        RequireUsable(window, false);
        if (!files::IsPlainName(words[2])) throw ScriptError("snapshot NAME must be a plain file name");
        const QPixmap picture = window->grab();
        const fs::path file = snapshots_ / (words[2] + ".png");
        if (!picture.save(shell::FromPath(file), "PNG"))
            throw ScriptError("snapshot: cannot write " + files::SystemName(file));
        print("snapshot: " + words[2] + ".png " + std::to_string(picture.width()) + " x " +
              std::to_string(picture.height()));
    }
}

// A fresh folder of its own under the system's temporary folder; empty when none can be made.
fs::path Runner::makeTemporaryFolder() {
    std::error_code ec;
#if defined(_WIN32)
    // No mkdtemp: a new name is tried until one is free (create_directory fails on an existing one).
    const fs::path base = fs::temp_directory_path(ec);
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = base / ("vovevir-script-" + std::to_string(::_getpid()) + "-" +
                                           std::to_string(temporaryFolders_++));
        if (fs::create_directory(candidate, ec)) return candidate;
        if (ec) return {};
    }
    return {};
#else
    std::string pattern = (fs::temp_directory_path(ec) / "vovevir-script-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
#endif
}

void Runner::layFixture(const std::string& name) {
    std::error_code ec;
    const fs::path folder = makeTemporaryFolder();
    if (folder.empty()) throw ScriptError("fixture " + name + ": cannot make a temporary folder");
    const fs::path sim = folder / "sim";
    const std::string error = samplesim::Layout(sim, name, VOVEVIR_RESOURCES_DIR);
    if (error.empty()) fs::current_path(sim / samplesim::ProgramFolderName, ec);
    if (!error.empty() || ec) {
        fs::remove_all(folder, ec);
        throw ScriptError("fixture " + name + ": " + (error.empty() ? ec.message() : error));
    }
    removeFixture(); // an earlier fixture of the same script
    fixture_ = folder;
}

void Runner::removeFixture() {
    if (fixture_.empty()) return;
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    const std::string inside = files::SystemName(fixture_) + static_cast<char>(fs::path::preferred_separator);
    if (current == fixture_ || files::SystemName(current).rfind(inside, 0) == 0) fs::current_path(startFolder_, ec);
    fs::remove_all(fixture_, ec);
    fixture_.clear();
}

void Runner::closeWindows() {
    // The windows refer to the state and the sound player, which go after them.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        if (w && !w->parentWidget()) delete w.data();
    for (const QPointer<QWidget>& w : windows) delete w.data();
}

void Runner::printFile(const std::string& path) {
    const std::string real = programPath(path);
    if (!files::Length(real)) {
        print(path + ": no such file");
        return;
    }
    const std::optional<Bytes> bytes = files::ReadAll(real);
    if (!bytes) throw ScriptError("cannot read " + path);
    if (bytes->empty()) {
        print(path + ": (empty)");
        return;
    }
    for (const TextPart& part : SplitCrLf(*bytes)) print(CatLine(path, fromProgram(part.text), part.ended));
}

void Runner::printHex(const std::string& path, const std::vector<std::string>& range) {
    const std::string real = programPath(path);
    if (!files::Length(real)) {
        print(path + ": no such file");
        return;
    }
    const std::optional<Bytes> bytes = files::ReadAll(real);
    if (!bytes) throw ScriptError("cannot read " + path);
    std::uint64_t offset = 0;
    std::uint64_t length = bytes->size();
    if (!range.empty()) {
        offset = toCount(range[0], "the offset");
        length = toCount(range[1], "the length");
        if (offset > bytes->size() || length > bytes->size() - offset)
            throw ScriptError(range[0] + " + " + range[1] + " runs past the end of " + path + " (" +
                              std::to_string(bytes->size()) + " bytes)");
    }
    if (length == 0) {
        print(path + ": (empty)");
        return;
    }
    const std::span<const std::uint8_t> shown(bytes->data() + offset, length);
    for (const std::string& line : HexLines(path, shown, offset)) print(line);
}

void Runner::printFolder(const std::string& path) {
    const fs::path real = files::Resolve(programPath(path));
    std::error_code ec;
    if (!fs::is_directory(real, ec)) {
        print(path + ": no such folder");
        return;
    }
    std::vector<std::pair<std::string, bool>> entries; // name, is a folder
    for (fs::directory_iterator it(real, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        entries.emplace_back(files::SystemName(it->path().filename()), it->is_directory(typeEc));
    }
    if (ec) throw ScriptError("cannot read the folder " + path);
    std::sort(entries.begin(), entries.end());
    if (entries.empty()) print(path + ": (empty)");
    for (const auto& [name, folder] : entries)
        // Names as the system writes them, not as texts of the program's code page.
        print(path + "/ " + Escape(shell::FromFileName(name).toStdString()) +
              (folder ? "/" : ""));
}

void Runner::printExists(const std::string& path) {
    const std::string real = programPath(path);
    if (const auto length = files::Length(real))
        print(path + ": file " + std::to_string(*length));
    else if (files::IsFolder(real))
        print(path + ": folder");
    else
        print(path + ": no");
}

} // namespace vv::script
