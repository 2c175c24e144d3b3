/*
 * Keeps the event loop running when an event handler throws. notify wraps the delivery of each
 * event, turns an escaping exception into a sentence through MessageFor and hands it to report,
 * which calls the reporter or falls back to stderr.
 */
#include "app/ProcessGuard.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>

namespace vv::app {

void PrepareProcess() {
#if defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::setReporter(Reporter reporter) {
    reporter_ = std::move(reporter);
}

std::string GuardedApplication::MessageFor(const char* what) {
    return std::string("The last action could not be finished (") + what +
           "). Rezudede Vovevir carries on; check what that action was changing before you go on.";
}

void GuardedApplication::report(const std::string& text) {
    // An exception while the message itself is shown is not reported again.
    if (reporting_) return;
    reporting_ = true;
    // A reporter that throws is silenced here, so the flag is cleared again below and later
    // exceptions are still told.
    try {
        if (reporter_)
            reporter_(text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    } catch (...) {
    }
    reporting_ = false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // bad_alloc derives from std::exception, so its handler has to come first to give its own
        // wording.
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        report(MessageFor("not enough memory"));
    } catch (const std::exception& e) {
        report(MessageFor(e.what()));
    } catch (...) {
        report(MessageFor("an unknown error"));
    }
    return false;
}

} // namespace vv::app
