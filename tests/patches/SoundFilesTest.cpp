// Muting the simulator's sounds and swapping its shell music, on the core: what "sounds.txt" lines
// mean and how they are saved, which files a mute, an unmute and a music copy touch.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "model/TestSupport.h"
#include "patches/MusicSource.h"
#include "patches/SoundFiles.h"

namespace fs = std::filesystem;

namespace vv {
namespace {

// Serves as the content of blank.wav. The tests compare file contents with it, so a sound counts
// as muted when its file holds exactly this text. The unmute test repeats the text literally as a
// backup taken while muted, so the two must change together.
const std::string blank = "RIFF-silence";

// A line is split by position: characters 0 to 7 are the name, character 8 is the flag and the
// caption starts at 9. "mgunhit1xMachine gun hit" gives "mgunhit1", "x" and "Machine gun hit".
// With exactly eight characters there is no flag, which reads as audible.
TEST(SoundLines, NameFlagAndCaptionByPosition) {
    struct Case {
        std::string line;
        std::string name;
        bool muted;
        std::string caption;
        // False for a name under eight characters or one holding a slash, backslash or colon. Such
        // a line is still split, so its caption and flag can be shown although its files must not
        // be touched.
        bool usable;
    } cases[] = {
        {"mgunhit1xMachine gun hit", "mgunhit1", true, "Machine gun hit", true},
        {"engstart-Engine start", "engstart", false, "Engine start", true},
        {"engstartXEngine start", "engstart", false, "Engine start", true}, // only a small "x" mutes
        {"engstart", "engstart", false, "", true},
        {"engstartx", "engstart", true, "", true},
        {"gun-Gun", "gun-Gun", false, "", false},               // shorter than a name
        {"..\\..\\xxxDeep", "..\\..\\xx", true, "Deep", false}, // a path, not a name
        {"a/b/c/dexEscape", "a/b/c/de", true, "Escape", false},
        {"c:windowxDrive", "c:window", true, "Drive", false},
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    const std::vector<SoundEntry> entries = ParseSoundLines(lines);
    // Unusable lines yield an entry too, so entries and cases share one index. The ASSERT stops
    // the test before the loop could index past the end of the table.
    ASSERT_EQ(entries.size(), std::size(cases));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(entries[i].Name, cases[i].name);
        EXPECT_EQ(entries[i].Muted, cases[i].muted);
        EXPECT_EQ(entries[i].Caption, cases[i].caption);
        EXPECT_EQ(entries[i].Usable, cases[i].usable);
    }
}

// Saving rewrites only the flag, and only for usable entries among the first 60. Entry 1 goes from
// "-" to "x", while entry 61 is set to muted and still keeps its "?" because it lies past the last
// box.
TEST(SoundLines, SavedLinesReadBackTheSame) {
    test::SimulatorFolder sim;
    std::vector<std::string> lines;
    // Adding k to 10000 keeps the number at five digits, so "snd" plus the number is always an
    // eight-character name. Multiples of three start muted: 0 is muted, 1 and 2 are audible.
    for (int k = 0; k < 62; ++k)
        lines.push_back("snd" + std::to_string(10000 + k) + (k % 3 ? "-" : "x") + "Sound & co");
    lines[4] = "bad";            // unusable: kept as read
    lines[7] = "sound007?Other"; // an unknown flag is saved as audible
    lines[61] = "past0061?Beyond the boxes";
    SoundList sounds{ParseSoundLines(lines), {}};
    sounds.Entries[1].Muted = true;
    sounds.Entries[61].Muted = true; // not a box: its line stays as read

    ASSERT_TRUE(SaveSoundsFile(sounds));
    const std::vector<SoundEntry> again = ReadSoundsFile().Entries;
    ASSERT_EQ(again.size(), 62u);
    EXPECT_EQ(again[0].Line, "snd10000xSound & co");
    EXPECT_EQ(again[1].Line, "snd10001xSound & co");
    EXPECT_EQ(again[2].Line, "snd10002-Sound & co");
    EXPECT_EQ(again[4].Line, "bad");
    EXPECT_EQ(again[7].Line, "sound007-Other");
    EXPECT_EQ(again[61].Line, "past0061?Beyond the boxes");
    // The first line has 19 characters, so 21 takes in its line end as well and proves that CR LF
    // is written.
    EXPECT_EQ(sim.read("vovevir/sounds.txt").substr(0, 21), "snd10000xSound & co\r\n");
}

// Only text ended by CR LF becomes an entry. Whatever follows the last such end goes to Unread,
// and SoundsFileText appends it again, so a file that was not edited comes back byte for byte.
// With LF alone there is no line at all and the whole text is Unread.
TEST(SoundLines, WhatIsNoLineIsWrittenBackAsItWas) {
    struct Case {
        std::string file;
        std::size_t lines;
        std::string unread;
    } cases[] = {
        {"engstartxEngine start\r\nengidle1-Idle\r\n", 2, ""},
        {"engstartxEngine start\r\nengidle1-Idle", 1, "engidle1-Idle"}, // no line end at the end
        {"engstartxEngine start\nengidle1-Idle\n", 0, "engstartxEngine start\nengidle1-Idle\n"}, // LF only
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SoundList list = ParseSoundsFile(c.file);
        EXPECT_EQ(list.Entries.size(), c.lines);
        EXPECT_EQ(list.Unread, c.unread);
        EXPECT_EQ(SoundsFileText(list), c.file);
    }
}

// Unmuting looks for the sound that silence covered: the backup set's copy unless that is itself
// silent, the file of a patch in use, or the simulator's own file. If none has it, the silent file
// is deleted. The third case has a different file in data/simpatch than in the backup, which shows
// that the backup wins over the simulator's own file.
TEST(SoundFiles, UnmutePutsBackWhatTheSilentFileCovered) {
    struct Case {
        const char* what;
        // In use means that ptchlist.txt names the patch. Its folder holds the sound under
        // SIMPATCH, and the same content already lies in data/simpatch as the placed copy.
        bool patchInUse;        // a patch in use placed the sound
        const char* backedUp;   // what the backup set holds for it, nullptr for nothing
        const char* afterwards; // the sound's file after mute and unmute, "" for none
    } cases[] = {
        {"a patch's sound is the patch's again", true, nullptr, "the patch's hit"},
        {"the simulator's sound comes back from the originals", false, nullptr, "the simulator's hit"},
        {"the backup set's copy comes first", false, "backed-up hit", "backed-up hit"},
        {"a backup taken while muted holds no sound", false, "RIFF-silence", "the simulator's hit"},
    };
    for (const Case& c : cases) {
        test::SimulatorFolder sim;
        sim.write("vovevir/blank.wav", blank);
        if (c.patchInUse) {
            sim.write("vovevir/patches/hits/SIMPATCH/mgunhit1.wav", "the patch's hit");
            sim.write("vovevir/ptchlist.txt", "hits\r\n");
            sim.write("data/simpatch/mgunhit1.wav", "the patch's hit");
        } else {
            sim.write("data/simpatch/mgunhit1.wav", "the simulator's hit");
        }
        // A null pointer writes no backup file at all, which is not the same as a backup file with
        // no content.
        if (c.backedUp) sim.write("vovevir/skbackup/data/simpatch/mgunhit1.wav", c.backedUp);
        sim.write("data/simpatch/other.wav", "another patch file");
        // Both lines carry "-", yet MuteSound and UnmuteSound are expected to work on them: they
        // go by the entry's name and not by its Muted flag.
        const auto entries = ParseSoundLines({"mgunhit1-Machine gun hit", "engstart-Engine start"});

        // In the second case the simulator's sound exists nowhere but in data/simpatch, so the
        // first mute has to keep a copy before it writes silence. The repeated mute then finds the
        // silent file there and must not keep that over the real one, or the unmute below would
        // bring back silence.
        ASSERT_TRUE(MuteSound(entries[0])) << c.what;
        ASSERT_TRUE(MuteSound(entries[0])) << c.what << ": muted again as the screen opens";
        // No engstart.wav exists yet, so muting creates one. With nothing to put back, unmuting
        // has to delete it again.
        ASSERT_TRUE(MuteSound(entries[1])) << c.what;
        EXPECT_EQ(sim.read("data/simpatch/mgunhit1.wav"), blank) << c.what;
        EXPECT_EQ(sim.read("data/simpatch/engstart.wav"), blank) << c.what;

        EXPECT_TRUE(UnmuteSound(entries[0])) << c.what;
        EXPECT_EQ(sim.read("data/simpatch/mgunhit1.wav"), c.afterwards) << c.what;
        EXPECT_TRUE(UnmuteSound(entries[1])) << c.what;
        EXPECT_FALSE(sim.exists("data/simpatch/engstart.wav")) << c.what << ": it existed nowhere before";
        EXPECT_TRUE(UnmuteSound(entries[1])) << c.what << ": nothing left to delete is fine";
        EXPECT_EQ(sim.read("data/simpatch/other.wav"), "another patch file") << c.what;
    }
}

TEST(SoundFiles, FailuresAreToldAndUnsafeNamesTouchNothing) {
    test::SimulatorFolder sim;
    sim.write("data/simpatch/engstart.wav", "real");
    const auto entries = ParseSoundLines({"engstart-Engine start", "..\\evilxOut", "engidle1-Idle"});

    // No blank.wav: nothing is copied and the real file stays.
    const files::Result muted = MuteSound(entries[0]);
    EXPECT_FALSE(muted);
    // The message gives the target relative to the program folder, vovevir, which is why it starts
    // with "..". NativePath puts it in the platform's form, so the expected text must go through
    // it too.
    EXPECT_EQ(muted.message(), "The sound engstart.wav could not be muted, because \"blank.wav\" could not be copied to \"" +
                                   files::NativePath("..\\data\\simpatch\\engstart.wav") + "\".");
    // The real sound must survive a failed mute, so it may not be removed before the silent copy
    // is known to be possible.
    EXPECT_EQ(sim.read("data/simpatch/engstart.wav"), "real");

    sim.write("vovevir/blank.wav", blank);
    sim.write("data/evil.wav", "outside the patch folder");
    EXPECT_FALSE(MuteSound(entries[1]));
    EXPECT_FALSE(UnmuteSound(entries[1]));
    EXPECT_EQ(sim.read("data/evil.wav"), "outside the patch folder");

    // A file that cannot be removed (here a folder in its place) is no success.
    fs::create_directories(sim.sim() / "data/simpatch/engidle1.wav");
    // No backup, patch or original holds engidle1, so deleting is all that unmuting can do. The
    // folder is empty, and std::filesystem::remove deletes empty folders, so that call alone would
    // report success here.
    const files::Result unmuted = UnmuteSound(entries[2]);
    EXPECT_FALSE(unmuted);
    EXPECT_EQ(unmuted.message(), "The sound engidle1.wav is still muted: \"" +
                                     files::NativePath("..\\data\\simpatch\\engidle1.wav") + "\" could not be deleted.");
}

// Gives each test a simulator folder with its own six music files. The content is "own " plus the
// file's name, so a check shows both which set a file came from and whether it landed under the
// right name.
class ShellMusic : public ::testing::Test {
protected:
    test::SimulatorFolder sim;
    test::RecordingFeedback ui;

    void SetUp() override {
        for (const char* name : ShellMusicFiles())
            sim.write(std::string("shellsnd/") + name, std::string("own ") + name);
        // A bystander in the same folder: a copy that took all waves instead of the six names
        // would show up here.
        sim.write("shellsnd/intro.wav", "not one of the six");
    }
};

// One file with a wave extension is enough, whatever its name, and upper or lower case of folder
// and extension does not matter. A folder that is empty, or holds only other files, does not
// count.
TEST_F(ShellMusic, ASourceIsAvailableWhenItsFolderHoldsWaves) {
    sim.write("vovevir/German/menu1.WAV", "x");
    sim.write("vovevir/French/readme.txt", "no music yet");
    sim.write("vovevir/British/tune.wav", "x");
    fs::create_directories(sim.program() / "american");
    std::map<std::string, bool> available;
    for (const MusicSource& s : MusicSources()) available[s.Caption] = MusicSourceAvailable(s);
    // Comparing the whole map also fixes the set of sources: an additional or renamed caption
    // fails the test.
    EXPECT_EQ(available, (std::map<std::string, bool>{{"German", true},
                                                      {"French", false},
                                                      {"British", true},
                                                      {"American", false},
                                                      {"Skyreach", false}}));
}

TEST_F(ShellMusic, ACopyReplacesExactlyTheSixFiles) {
    for (const char* name : ShellMusicFiles())
        sim.write(std::string("vovevir/british/") + name, std::string("uk ") + name);
    sim.write("vovevir/british/extra.wav", "not copied");

    // The numbers used here are 1 for Skyreach, 3 for British, 4 for French and 5 for German. The
    // dialog's Option1 and Option3 carry the same numbers.
    const MusicCopyResult result = CopyMusic(ui, *MusicSourceOf(3));
    EXPECT_EQ(result.Copied, 6);
    for (const char* name : ShellMusicFiles())
        EXPECT_EQ(sim.read(std::string("shellsnd/") + name), std::string("uk ") + name);
    EXPECT_EQ(sim.read("shellsnd/intro.wav"), "not one of the six");
    EXPECT_FALSE(sim.exists("shellsnd/extra.wav"));
    EXPECT_EQ(MusicCopyMessage(*MusicSourceOf(3), result), "British music copied");
}

// The originals are kept by the copy that first replaces them. German music replaces menu1, menu2,
// brief1 and brief2, adds the absent menu3 and lacks debrief. French music then replaces menu1
// again, and the German file found there must not take the place of the kept original.
TEST_F(ShellMusic, TheSimulatorsMusicComesBackWithoutABackup) {
    for (const char* name : ShellMusicFiles())
        if (std::string(name) != "debrief.wav") sim.write(std::string("vovevir/german/") + name, "de");
    fs::remove(sim.sim() / "shellsnd/menu3.wav"); // the simulator had none
    sim.write("vovevir/french/menu1.wav", "fr");
    const MusicSource& skyreach = *MusicSourceOf(1);
    EXPECT_FALSE(MusicSourceAvailable(skyreach));
    EXPECT_EQ(CopyMusic(ui, *MusicSourceOf(5)).Copied, 5);
    EXPECT_EQ(CopyMusic(ui, *MusicSourceOf(4)).Copied, 1); // a nation's file is no original
    EXPECT_TRUE(MusicSourceAvailable(skyreach)) << "the originals were kept";

    const MusicCopyResult result = CopyMusic(ui, skyreach);
    // Four originals are copied back, and removing menu3.wav, which had no original, counts as the
    // fifth.
    EXPECT_EQ(result.Copied, 5);
    // No copy touched debrief.wav, so no original of it was kept. It is listed as missing, yet
    // still holds its own content, and the message below remains the plain success text.
    EXPECT_EQ(result.Missing, std::vector<std::string>{"debrief.wav"}) << "never replaced";
    for (const char* name : ShellMusicFiles()) {
        if (std::string(name) != "menu3.wav") {
            EXPECT_EQ(sim.read(std::string("shellsnd/") + name), std::string("own ") + name);
        }
    }
    EXPECT_FALSE(sim.exists("shellsnd/menu3.wav")) << "it existed nowhere before";
    EXPECT_EQ(MusicCopyMessage(skyreach, result), "Backup Skyreach music restored");
}

TEST_F(ShellMusic, MissingAndFailedFilesAreNamed) {
    // A partial set: what it has is copied, the rest stays; the message is the set's own.
    sim.write("vovevir/french/menu1.wav", "fr menu1");
    sim.write("vovevir/french/brief2.wav", "fr brief2");
    const MusicSource& french = *MusicSourceOf(4);
    MusicCopyResult result = CopyMusic(ui, french);
    // The other four names are simply not in the French folder. Once something was copied, the
    // message leaves such gaps out.
    EXPECT_EQ(result.Copied, 2);
    EXPECT_EQ(sim.read("shellsnd/menu1.wav"), "fr menu1");
    EXPECT_EQ(sim.read("shellsnd/menu2.wav"), "own menu2.wav");
    EXPECT_EQ(MusicCopyMessage(french, result), "French music copied");

    // A copy that does not succeed is no success.
    fs::remove(sim.sim() / "shellsnd/brief2.wav");
    // A folder under the target's name makes this one copy fail. The file has to go first, because
    // a folder cannot be created where a file of that name exists. The folder stays for the rest
    // of the test.
    fs::create_directories(sim.sim() / "shellsnd/brief2.wav");
    result = CopyMusic(ui, french);
    EXPECT_EQ(result.Failed, std::vector<std::string>{"brief2.wav"});
    // Unlike missing files, failed ones are reported after a partial success, below the usual
    // line.
    EXPECT_EQ(MusicCopyMessage(french, result), "French music copied\r\n\r\nThese files could not be copied "
                                                "to the folder \"" + test::Native("../shellsnd") + "\": brief2.wav.");

    // Waves under other names only: nothing to copy, and the user is told so.
    sim.write("vovevir/german/anthem.wav", "x");
    const MusicSource& german = *MusicSourceOf(5);
    result = CopyMusic(ui, german);
    // The German folder counts as available because of anthem.wav, so a user can choose it and
    // still get nothing. With zero files copied the message changes to the reason.
    EXPECT_EQ(result.Copied, 0);
    EXPECT_EQ(
        MusicCopyMessage(german, result),
        "No music was copied: menu1.wav, menu2.wav, menu3.wav, brief1.wav, brief2.wav, debrief.wav not found "
        "in the folder \"german\".");

    // Some not there and the others not copied: each named for what went wrong with it.
    sim.write("vovevir/german/brief2.wav", "de brief2");
    // brief2.wav now exists in the German folder, but its target is still the folder made above.
    // One name therefore moves from the missing list to the failed list, and the message joins
    // both reasons with a semicolon.
    result = CopyMusic(ui, german);
    EXPECT_EQ(
        MusicCopyMessage(german, result),
        "No music was copied: menu1.wav, menu2.wav, menu3.wav, brief1.wav, debrief.wav not found in the "
        "folder \"german\"; brief2.wav could not be copied to the folder \"" +
            test::Native("../shellsnd") + "\".");
}

} // namespace
} // namespace vv
