#pragma once
// Campaign History (FORM22): the restore points of the open campaign, newest first; one is put
// back (Restore) or set beside the present files (Compare).

#include <QDialog>

#include <memory>
#include <vector>

#include "model/CampaignHistory.h"

namespace Ui {
class CampaignHistoryWindow;
}

namespace vv {
class AppState;
}

namespace vv::campaigns {

class CampaignHistoryWindow : public QDialog {
    Q_OBJECT
public:
    CampaignHistoryWindow(AppState& app, int slot, QWidget* parent = nullptr);
    ~CampaignHistoryWindow() override;

    // A Restore put files back: the campaign screens show it again.
    bool restored() const { return restored_; }

private:
    void listPoints();
    // The selected point, or null (after telling the user) when none is.
    const RestorePoint* selectedPoint();
    void restorePoint();
    void comparePoint();
    void showHelp();

    AppState& app_;
    int slot_;
    std::unique_ptr<Ui::CampaignHistoryWindow> ui_;
    std::vector<RestorePoint> points_;
    bool restored_ = false;
};

} // namespace vv::campaigns
