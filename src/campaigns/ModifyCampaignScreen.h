#pragma once
// The Modify Campaign screen (FORM5): changes the open campaign's save directly (date, hour,
// enlistment date, squadron, pilot status), deletes the prepared mission or puts the simulator's
// backup back, and shows the other pilots of the campaign. It replaces the Campaigns screen, which
// waits hidden until "<< Back".

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class ModifyCampaignScreen;
}

namespace vv {
class AppState;
} // namespace vv

namespace vv::campaigns {

class CampaignsScreen;
class ChangeDateDialog;
class ChangeSquadronDialog;
class RosterListModel;

class ModifyCampaignScreen : public QWidget {
    Q_OBJECT
public:
    // `campaigns` is the screen "<< Back" returns to (none in tests).
    ModifyCampaignScreen(AppState& app, CampaignsScreen* campaigns, QWidget* parent = nullptr);
    ~ModifyCampaignScreen() override;

    // The summary line, as the Campaigns screen showed it.
    void setSummaryCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers.
    void back();
    void changeDate();
    void enlistmentDate();
    void changeHour();
    void pilotStatus();
    void changeSquadron();
    void restoreLastPilot();
    void updateData();
    void deleteMission();
    void viewPilots();
    void showPilot();
    // The roster row selected in List2, or -1.
    int selectedPilot() const;
    void editPilot();
    void showHelp();

    // Shows the summary line the last refresh made.
    void showSummary();
    void showHint(QObject* over);

    AppState& app_;
    QPointer<CampaignsScreen> campaigns_;
    std::unique_ptr<Ui::ModifyCampaignScreen> ui_;
    RosterListModel* roster_ = nullptr; // List2's rows: the pilots of app.roster
    QPixmap background_;
    QPointer<ChangeDateDialog> dateDialog_;
    QPointer<ChangeSquadronDialog> squadronDialog_;
    bool returningToCampaigns_ = false;
};

} // namespace vv::campaigns
