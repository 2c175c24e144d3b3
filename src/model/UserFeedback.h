#pragma once
// The only way the core reaches the user. The windows implement it with message boxes and the
// busy pointer; tests record what was said; the script runner answers from the script.

#include <string>

namespace vv {

class UserFeedback {
public:
    virtual ~UserFeedback() = default;

    // A modal box with an OK button. Text is in the simulator's code page (Windows-1252).
    virtual void Message(const std::string& text) = 0;
    // A Yes/No question with the question icon; true for Yes.
    struct Question {
        std::string text;
        std::string title;
        // Shown beneath the sentence: what the question acts on (a campaign's summary line, a
        // file's name). Empty for none.
        std::string detail;
        // The button that Enter presses. A question whose Yes deletes, overwrites or discards
        // makes it No, so that a hurried Enter changes nothing.
        bool yesByDefault = true;
    };
    virtual bool Ask(const Question& question) = 0;
    bool Ask(const std::string& text, const std::string& title) { return Ask(Question{text, title}); }
    // A question whose Yes deletes, overwrites or discards: No is the default button.
    bool AskDestructive(const std::string& text, const std::string& title, const std::string& detail = {}) {
        return Ask(Question{text, title, detail, false});
    }
    // The hourglass for the whole screen, on or off.
    virtual void Busy(bool on) = 0;
    // Window titles of the campaign screens and the main menu while long work runs; empty restores.
    virtual void Progress(const std::string& title) = 0;
    // The summary captions ("Getting Campaign Info"...); empty restores what they showed before.
    virtual void Status(const std::string& caption) = 0;
    // Lets pending window events run.
    virtual void Yield() = 0;
};

// Says nothing, answers No. The default until a window layer installs a real one.
class SilentFeedback : public UserFeedback {
public:
    void Message(const std::string&) override {}
    using UserFeedback::Ask;
    bool Ask(const Question&) override { return false; }
    void Busy(bool) override {}
    void Progress(const std::string&) override {}
    void Status(const std::string&) override {}
    void Yield() override {}
};

// Keeps the hourglass and a status caption up for the length of a scope, whatever way it is left.
class BusyScope {
public:
    explicit BusyScope(UserFeedback& ui) : ui_(ui) { ui_.Busy(true); }
    ~BusyScope() { ui_.Busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    UserFeedback& ui_;
};

class StatusScope {
public:
    StatusScope(UserFeedback& ui, const std::string& caption) : ui_(ui) { ui_.Status(caption); }
    ~StatusScope() { ui_.Status({}); }
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;

private:
    UserFeedback& ui_;
};

} // namespace vv
