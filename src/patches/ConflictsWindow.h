#pragma once
// Patch Conflicts (FORM24): the files more than one patch places, and which of them is in place;
// for the available patch chosen on Patches and Files, the files it would take over.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class ConflictsWindow;
}

namespace vv::patches {

inline constexpr const char* ConflictsWindowTitle = "Skyreach II Rezudede Vovevir - Patch Conflicts";

class ConflictsWindow : public QDialog {
    Q_OBJECT
public:
    // `available`: the available patch chosen on the main screen, empty for none.
    ConflictsWindow(const std::vector<std::string>& inUse, const std::string& available, QWidget* parent = nullptr);
    ~ConflictsWindow() override;

private:
    std::unique_ptr<Ui::ConflictsWindow> ui_;
};

} // namespace vv::patches
