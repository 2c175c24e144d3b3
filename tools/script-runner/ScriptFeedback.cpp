/*
 * Turns the program's messages, questions and sounds into transcript lines, with each text
 * converted from code page 1252 to UTF-8 and escaped to stay on one line. A question also takes
 * one answer from the script's queue; an empty queue fails the script.
 */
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

bool ScriptFeedback::Ask(const Question& asked) {
    // Checked before the queue is touched, so a late question neither uses up an answer nor fails
    // a finished script.
    if (transcript_.finished()) return false;
    const std::string question = shown(asked.title) + ": " + shown(asked.text);
    const std::optional<QueuedAnswer> queued = transcript_.takeAnswer();
    if (!queued) {
        // No is the answer that changes nothing, so the program is left as it was.
        transcript_.fail("no answer is queued for the question " + question);
        return false;
    }
    const bool yes = *queued == QueuedAnswer::Yes || (*queued == QueuedAnswer::Default && asked.yesByDefault);
    transcript_.print("question: " + question + (yes ? " -> yes" : " -> no"));
    return yes;
}

void ScriptFeedback::Yield() {
    QCoreApplication::processEvents();
}

void ScriptSound::Play(const std::string& programPath) {
    transcript_.print("sound: " + shown(programPath));
}

} // namespace vv::script
