// The guards main() sets up: a file-size limit makes a write fail instead of killing the program,
// and an exception out of an event handler is told and the windows live on.

#include <QWidget>

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <new>
#include <stdexcept>

#include "app/ProcessGuard.h"
#include "model/Files.h"
#include "model/TestSupport.h"

namespace {

vv::app::GuardedApplication* application = nullptr;
std::vector<std::string> reported;

// File-size limits are POSIX's.
#if !defined(_WIN32)
TEST(ProcessGuard, AWriteBeyondTheFileSizeLimitFailsInsteadOfKillingTheProgram) {
    vv::test::SimulatorFolder sim;
    sim.write("vovevir/prefs.txt", "old");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        vv::app::PrepareProcess();
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = vv::files::WriteAtomic("prefs.txt", std::string(100000, 'x')).ok();
        ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(sim.read("vovevir/prefs.txt"), "old");
}
#endif

// A window whose handler fails the way a damaged file can make it fail.
class Failing : public QWidget {
public:
    int kind = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            if (kind == 0) throw std::bad_alloc();
            if (kind == 1) throw std::runtime_error("broken record");
            throw 42;
        }
        return QWidget::event(e);
    }
};

TEST(ProcessGuard, AnExceptionOutOfAHandlerIsToldAndTheWindowsStay) {
    Failing window;
    window.show();
    const std::vector<std::string> expected = {
        vv::app::GuardedApplication::MessageFor("not enough memory"),
        vv::app::GuardedApplication::MessageFor("broken record"),
        vv::app::GuardedApplication::MessageFor("an unknown error"),
    };
    reported.clear();
    for (int kind = 0; kind < 3; ++kind) {
        window.kind = kind;
        QEvent direct(QEvent::User);
        QApplication::sendEvent(&window, &direct);
        QApplication::postEvent(&window, new QEvent(QEvent::User)); // through the event loop
        QApplication::processEvents();
    }
    ASSERT_EQ(reported.size(), 6u);
    for (std::size_t i = 0; i < reported.size(); ++i) EXPECT_EQ(reported[i], expected[i / 2]);
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(reported[0].find("Rezudede Vovevir carries on"), std::string::npos);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vv::app::GuardedApplication app(argc, argv);
    application = &app;
    app.setReporter([](const std::string& text) { reported.push_back(text); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
