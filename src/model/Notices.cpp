/*
 * Shows a message through app.ui(), holding back an exact repeat only while depth is above zero.
 */
#include "model/Notices.h"

#include <algorithm>

namespace vv {

void TellOnce(AppState& app, const std::string& text) {
    NoticeValues& n = app.notices;
    if (n.depth > 0) {
        if (std::find(n.told.begin(), n.told.end(), text) != n.told.end()) return;
        n.told.push_back(text);
    }
    app.ui().Message(text);
}

} // namespace vv
