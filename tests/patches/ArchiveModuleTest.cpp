// The archive module as the program loads it: the built module unpacks a patch, and a missing or
// broken one is a message on Add Archive, with nothing unpacked.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WindowTest.h"
#include "fixtures/Fixtures.h"
#include "model/TestSupport.h"
#include "patches/PatchArchive.h"
#include "patches/PatchManager.h"
#include "patches/PatchesScreen.h"
#include "shell/ModalHelper.h"
#include "shell/Modules.h"
#include "shell/SoundPlayer.h"

namespace vv::patches {
namespace {

namespace fs = std::filesystem;
using test::child;

// Returns null and fills `error` when the function cannot be had. The cast is unchecked: the
// exported symbol must have exactly the signature of OpenArchiveFunction.
OpenArchiveFunction moduleIn(const QString& folder, QString* error) {
    return reinterpret_cast<OpenArchiveFunction>(
        shell::ModuleFunction({folder}, ArchiveModuleName, OpenArchiveSymbol, error));
}

TEST(ArchiveModule, TheBuiltModuleLoadsAndUnpacksAPatch) {
    test::SimulatorFolder sim;
    test::TestApp t;
    // The archive's own top folder has the same name as the patch. The path read at the end shows
    // that it is not doubled: the file lands in patches/airfield/simpatch, not in
    // patches/airfield/airfield/simpatch.
    sim.write("airfield.zip", fixtures::ZipFile({{"airfield/", ""}, {"airfield/simpatch/field.dat", "field"}}));
    QString error;
    const OpenArchiveFunction open = moduleIn(QStringLiteral(VOVEVIR_ARCHIVE_MODULE_DIR), &error);
    // Stops the test here, since the next step would call through a null pointer.
    ASSERT_NE(open, nullptr) << error.toStdString();
    const UnpackOutcome outcome = UnpackPatchArchive(open, sim.sim() / "airfield.zip", "airfield");
    ASSERT_EQ(outcome.state, UnpackOutcome::State::Unpacked) << outcome.message;
    EXPECT_EQ(sim.read("vovevir/patches/airfield/simpatch/field.dat"), "field");
}

TEST(ArchiveModule, AMissingOrBrokenModuleSaysWhyAndAddArchiveUnpacksNothing) {
    QTemporaryDir empty, broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    {
        // The junk bears the module's real name, so it is found and then refused. The inner scope
        // closes the stream, so the bytes are on disk before the loader reads them.
        std::ofstream junk(fs::path(broken.path().toStdString()) / ArchiveModuleName, std::ios::binary);
        junk << "not a library";
    }
    QString error;
    EXPECT_EQ(moduleIn(empty.path(), &error), nullptr);
    EXPECT_EQ(error, "it is missing");
    EXPECT_EQ(moduleIn(broken.path(), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    // The loader's wording differs between systems, so the test asks only for some text other than
    // that for a missing file.
    EXPECT_NE(error, "it is missing") << "the loader's own reason";

    // This test program has no module beside it, as an installation that lost it.
    test::SimulatorFolder sim;
    test::TestApp t;
    sim.write("airfield.zip", fixtures::ZipFile({{"simpatch/field.dat", "field"}}));
    shell::SilentPlayer sound;
    PatchesScreen screen(t.app, sound);
    screen.loadLists();
    screen.show();
    // The first function clicks the button that opens the chooser; the second works on the chooser
    // it is handed, filling in the name and confirming.
    const bool chose = test::WithModal(
        [&] { QTest::mouseClick(child<QPushButton>(&screen, "Command21"), Qt::LeftButton); },
        [](QWidget* chooser) {
            child<QLineEdit>(chooser, "Text1")->setText("airfield.zip");
            QTest::mouseClick(child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
        });
    ASSERT_TRUE(chose);
    // Comparing the whole list also proves that there was just one message.
    EXPECT_EQ(t.ui.messages,
              std::vector<std::string>{
                  std::string("The archive airfield.zip was not unpacked: the program's archive module ") +
                  ArchiveModuleName +
                  " cannot be loaded (it is missing). Install Rezudede Vovevir again, or unpack the archive into "
                  "a folder of \"patches\" yourself."});
    // Not even an empty patch folder may stay behind, as it could show up as an available patch.
    // The lists are loaded afresh below instead of being taken from the screen.
    EXPECT_FALSE(sim.exists("vovevir/patches/airfield"));
    EXPECT_TRUE(LoadPatchLists().Available.empty());
}

} // namespace
} // namespace vv::patches
