#pragma once
// The Campaigns screen (FORM1): the list of the simulator's saved campaigns, and one campaign opened
// with its summary, photo, victories and medals and the actions on it.

#include <QPixmap>
#include <QListWidgetItem>
#include <QWidget>

#include <memory>

namespace Ui {
class CampaignsScreen;
}

namespace vv {
class AppState;
namespace shell {
class SoundPlayer;
}
} // namespace vv

namespace vv::campaigns {

class JournalFace;
class VictoryNote;

class CampaignsScreen : public QWidget {
    Q_OBJECT
public:
    CampaignsScreen(AppState& app, shell::SoundPlayer& sound, QWidget* parent = nullptr);
    ~CampaignsScreen() override;

    // What the main menu's "Campaigns" button does: the screen is created with "campaign.bmp"
    // behind it, shown, the menu hidden and the campaign list loaded.
    static CampaignsScreen* Open(AppState& app, shell::SoundPlayer& sound, QWidget* menu);

    // Reloads the list of saved campaigns and shows the list face.
    void listCampaigns();

    // The Modify Campaign screen's "<< Back": this screen again, with the summary line it showed.
    // It opens where `modify` was.
    void returnFromModify(const QString& caption, const QWidget* modify = nullptr);

signals:
    // "Main Menu": the screen hands back to the main menu, which whoever opened it shows.
    void mainMenuRequested();
    // "Mission Debrief": the debrief of the open campaign, on the map of its region.
    void debriefRequested(const std::string& region);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The faces of the screen.
    void showListFace();
    void showCampaignFace();
    void showBackgroundFace();
    void reservePatchColumn(bool reserve);
    void reserveHintLines();
    void showJournalFace();
    JournalFace& journal();
    VictoryNote& note();
    void hideWriting();

    // Handlers.
    void showPatchLists();
    void hidePatchLists();
    void openCampaign();
    void openCampaignRecordingPatches();
    void duplicateCampaign();
    void deleteCampaign();
    void updateData();
    void modifyCampaign();
    void nextEvent();
    void requestLeave();
    void toggleBackground();
    void backToList();
    void backToMainMenu();
    void showHelp();
    void openHistory();
    void openDeleted();
    void openJournal();
    void closeJournal();
    void openDebrief();
    void openVictoryNote(QListWidgetItem* item);

    // The slot of the selected entry, or the no-campaign value.
    int selectedSlot() const;
    // Asks about unsaved text of the journal or the victory note; false when the player keeps it.
    bool mayLeaveWriting();
    bool openSelected(bool recordPatches);
    void setBackground(const std::string& programPath);
    void showSummary();

    AppState& app_;
    shell::SoundPlayer& sound_;
    std::unique_ptr<Ui::CampaignsScreen> ui_;
    QPixmap background_;
    bool leavingToMenu_ = false;
    JournalFace* journal_ = nullptr; // made when first opened
    VictoryNote* note_ = nullptr;
};

} // namespace vv::campaigns
