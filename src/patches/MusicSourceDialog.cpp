/*
 * Lets the player pick a music set in a modal dialog and starts the copy. ChooseShellMusic enables
 * the options whose source is available and then runs the dialog. The copy button finds the source
 * of the checked option, hands it to CopyMusic, shows the resulting message and closes the dialog;
 * Command2 closes it without copying.
 */
#include "patches/MusicSourceDialog.h"

#include "ui_MusicSourceDialog.h"

#include <QFile>

#include "model/AppState.h"
#include "model/Files.h"
#include "patches/MusicSource.h"
#include "shell/HelpWindow.h"
#include "shell/Picture.h"
#include "shell/Text.h"

namespace vv::patches {
namespace {

// Built anew at each click on the help button, so it names the folder that is current then.
QString helpText() {
    // The folder name as the system gives it, not as text of the code page.
    const QString folder = shell::FromFileName(files::CurrentFolder());
    return QStringLiteral(
               "Music Help\r\n\r\n"
               "This little screen gives you the option of installing alternative Shell music into the "
               "Skyreach \\Shellsnd directory. Before being able to do this you must have some alternate "
               "music files available and placed in the \\American, \\British, \\French or \\German "
               "subdirectories found in ") +
           folder +
           QStringLiteral(
               ".\r\n"
               "\r\n"
               "The music files are named menu1.wav, menu2.wav, menu3.wav, debrief.wav, brief1.wav, and "
               "brief2.wav. Players have made alternate music for each nationality and share it on "
               "their web sites and in the simulator's community forums: look there for a set you "
               "like, and put its files, under these names, in the folder of its nation.\r\n"
               "\r\n"
               "If there are  'greyed out' buttons on the Select Music screen then that means you "
               "don't have any .wav files in that particular directory. If 'Skyreach' is greyed out "
               "then you haven't yet backed up the Skyreach music files. To back them up, select "
               "'Patches and Files' from Rezudede Vovevir Main Menu then select 'Backup SK Files' "
               "from the Patches and Files Screen\r\n"
               "\r\n"
               "When you select 'Skyreach' music, the original music files will be restored");
}

} // namespace

MusicSourceDialog::MusicSourceDialog(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::MusicSourceDialog>()) {
    shell::PrepareGroupBoxFrames();
    // Creates the buttons, so it has to come before the connects that use them.
    ui_->setupUi(this);
    connect(ui_->Command9, &QPushButton::clicked, this, &MusicSourceDialog::copyMusic);
    connect(ui_->Command1, &QPushButton::clicked, this, &MusicSourceDialog::showHelp);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the unique_ptr needs the complete Ui::MusicSourceDialog to delete it, and
// the header only declares that class.
MusicSourceDialog::~MusicSourceDialog() = default;

// Maps MusicSource::Option to its button. Both callers use the result without a null check, so an
// option number added to MusicSources() needs a case here too.
QRadioButton* MusicSourceDialog::optionButton(int option) const {
    switch (option) {
    case 1:
        return ui_->Option1;
    case 2:
        return ui_->Option2;
    case 3:
        return ui_->Option3;
    case 4:
        return ui_->Option4;
    case 5:
        return ui_->Option5;
    default:
        return nullptr;
    }
}

// Only ever enables: an option whose source is not available keeps the state the form gave it.
void MusicSourceDialog::enableAvailableSources() {
    for (const MusicSource& source : MusicSources())
        if (MusicSourceAvailable(source)) optionButton(source.Option)->setEnabled(true);
}

void MusicSourceDialog::ChooseShellMusic(AppState& app, QWidget* menu) {
    MusicSourceDialog dialog(app, menu);
    // Has to come before exec, which does not return until the dialog is closed.
    dialog.enableAvailableSources();
    dialog.exec();
}

void MusicSourceDialog::copyMusic() {
    {
        // Lives until the end of the inner block, so the busy state is over before accept closes
        // the dialog.
        BusyScope busy(app_.ui());
        const QString title = windowTitle();
        setWindowTitle(QStringLiteral("Copying Files"));
        const MusicSource* chosen = nullptr;
        for (const MusicSource& source : MusicSources()) {
            QRadioButton* option = optionButton(source.Option);
            // A radio button can be checked while disabled, so both are tested. The pointer refers
            // to the static table and stays valid after the loop.
            if (option->isEnabled() && option->isChecked()) chosen = &source;
        }
        if (chosen) {
            const MusicCopyResult result = CopyMusic(app_.ui(), *chosen);
            if (chosen->Option == 1) setWindowTitle(title);
            app_.ui().Message(MusicCopyMessage(*chosen, result));
        } else {
            // Nothing chosen: the targets' attributes are reset all the same, nothing is copied.
            ResetShellMusicAttributes(app_.ui());
        }
    }
    // Reached on every path: the dialog also closes when files failed or nothing was chosen, and
    // the player has to open it again for another try.
    accept();
}

void MusicSourceDialog::showHelp() {
    shell::HelpWindow::ShowText(this, helpText());
}

} // namespace vv::patches
