#pragma once
// Deleted Campaigns (FORM23): the campaigns Delete kept, newest first; one goes back into the
// first free slot (Undelete) or away for good.

#include <QDialog>

#include <memory>
#include <vector>

#include "model/CampaignHistory.h"

namespace Ui {
class DeletedCampaignsWindow;
}

namespace vv {
class AppState;
}

namespace vv::campaigns {

class DeletedCampaignsWindow : public QDialog {
    Q_OBJECT
public:
    explicit DeletedCampaignsWindow(AppState& app, QWidget* parent = nullptr);
    ~DeletedCampaignsWindow() override;

    // A campaign came back: the campaign list is read again.
    bool undeleted() const { return undeleted_; }

private:
    void listDeleted();
    const DeletedCampaign* selectedCampaign();
    void undelete();
    void deleteForGood();

    AppState& app_;
    std::unique_ptr<Ui::DeletedCampaignsWindow> ui_;
    std::vector<DeletedCampaign> deleted_;
    bool undeleted_ = false;
};

} // namespace vv::campaigns
