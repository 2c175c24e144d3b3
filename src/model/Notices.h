#pragma once
// One user action (a button) often re-reads a campaign several times, and each reading would tell
// the user the same thing again. Inside an ActionScope a message is given once.

#include <string>

#include "model/AppState.h"

namespace vv {

class ActionScope {
public:
    explicit ActionScope(AppState& app) : app_(app) { ++app_.notices.depth; }
    ~ActionScope() {
        if (--app_.notices.depth == 0) {
            app_.notices.told.clear();
            app_.history.Covered = false;
        }
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    AppState& app_;
};

// The message, unless the running action has given it already.
void TellOnce(AppState& app, const std::string& text);

} // namespace vv
