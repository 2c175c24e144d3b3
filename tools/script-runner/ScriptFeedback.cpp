#include "ScriptFeedback.h"

#include <QCoreApplication>

#include "Transcript.h"
#include "shell/Text.h"

namespace vv::script {
namespace {

std::string shown(const std::string& cp1252) {
    return Escape(shell::FromCp1252(cp1252).toStdString());
}

} // namespace

void ScriptFeedback::Message(const std::string& text) {
    transcript_.print("message: " + shown(text));
}

bool ScriptFeedback::Ask(const std::string& text, const std::string& title) {
    if (transcript_.finished()) return false;
    const std::string question = shown(title) + ": " + shown(text);
    const std::optional<bool> answer = transcript_.takeAnswer();
    if (!answer) {
        // No is the answer that changes nothing, so the program is left as it was.
        transcript_.fail("no answer is queued for the question " + question);
        return false;
    }
    transcript_.print("question: " + question + (*answer ? " -> yes" : " -> no"));
    return *answer;
}

void ScriptFeedback::Yield() {
    QCoreApplication::processEvents();
}

void ScriptSound::Play(const std::string& programPath) {
    transcript_.print("sound: " + shown(programPath));
}

} // namespace vv::script
