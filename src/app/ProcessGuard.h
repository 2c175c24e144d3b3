#pragma once
// What keeps the program alive when something goes wrong outside the normal failure paths.

#include <QApplication>

#include <functional>
#include <string>

namespace vv::app {

// Settings of the process made before any window: a write beyond a file-size limit fails with an
// error, which is reported as any failed write, instead of ending the program without a word.
void PrepareProcess();

// The program's QApplication: an exception that escapes an event handler (memory exhausted, say)
// is told to the user and the event loop goes on, with every window as it was.
class GuardedApplication : public QApplication {
public:
    using Reporter = std::function<void(const std::string&)>;

    GuardedApplication(int& argc, char** argv);
    // Where the message goes (the program's feedback); until set, it is written to stderr.
    void setReporter(Reporter reporter);

    bool notify(QObject* receiver, QEvent* event) override;

    static std::string MessageFor(const char* what);

private:
    void report(const std::string& text);

    Reporter reporter_;
    bool reporting_ = false;
};

} // namespace vv::app
