#pragma once
// What the program says to the user, as transcript lines: messages, questions answered from the
// script's queue, and sounds.

#include <optional>
#include <string>

#include "model/UserFeedback.h"
#include "shell/SoundPlayer.h"

namespace vv::script {

// What a script queued for a question: Yes, No, or whatever the question's default button gives.
enum class QueuedAnswer { Yes, No, Default };

// The side of the runner that the program's feedback talks to.
class Transcript {
public:
    virtual ~Transcript() = default;
    virtual void print(const std::string& line) = 0;
    // The next queued answer to a Yes/No question, or nullopt when none is queued.
    virtual std::optional<QueuedAnswer> takeAnswer() = 0;
    // Stops the script with an error at the command that is running.
    virtual void fail(const std::string& what) = 0;
    // True once the script has finished: the program's last words are not part of it.
    virtual bool finished() const = 0;
};

class ScriptFeedback : public UserFeedback {
public:
    explicit ScriptFeedback(Transcript& transcript) : transcript_(transcript) {}

    void Message(const std::string& text) override;
    using UserFeedback::Ask;
    bool Ask(const Question& question) override;
    void Busy(bool) override {}
    void Progress(const std::string&) override {}
    void Status(const std::string&) override {}
    void Yield() override;

private:
    Transcript& transcript_;
};

class ScriptSound : public shell::SoundPlayer {
public:
    explicit ScriptSound(Transcript& transcript) : transcript_(transcript) {}
    void Play(const std::string& programPath) override;

private:
    Transcript& transcript_;
};

} // namespace vv::script
