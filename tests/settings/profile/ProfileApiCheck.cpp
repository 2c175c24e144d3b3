// The Preferences screen against the Windows profile functions the simulator reads its ini files
// with, as Wine runs them. For every pair of player files of the corpus below, the screen is played
// through vovevir-script twice, once with OK alone and once with edits, and profile_probe (a
// Windows program) reads the files before and after:
// - before any edit, each slider shows the number the functions read, clamped to its range, and is
//   "set" exactly when they read a value; Check8 and Check9 are ticked exactly when they read 1;
//   the mission box shows the text they read;
// - after OK, each of the screen's keys reads what the screen showed at OK, the keys the simulator
//   needs are there, every other key and section reads as before, and OK alone leaves a file whose
//   needed keys were there byte for byte.
//
//   profile_api_check --runner SCRIPT_RUNNER --probe PROBE_EXE --wine WINE --wineserver WINESERVER --work DIR
//
// Exit status 0 when every check held, 1 otherwise, 77 (skipped) when Wine or the probe is missing.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The name is both a folder under the work directory and the label in failure messages, so it has
// to be unique and fit for a path. Two cases with one name would overwrite each other's files.
struct Corpus {
    const char* name;
    // Raw bytes of the file, written to disk as they stand. Line ends, a byte order mark or a code
    // page byte such as \xC9 are part of the case and must not be normalised.
    std::string simulatorIni;
    std::string campaignIni;
};

// What players' files hold: the rows of the faults met, and what editors and players leave.
const std::vector<Corpus> corpus = {
    {"blanks-around-equals",
     "[Flyer]\r\ngroundGunnerBase = 650\r\n  tailGunnerBase=700\r\n\tbulletMassFactor\t=\t200\r\n"
     "[Controls]\r\n RudderIsThirdAxis = 1\r\n",
     "[campaign]\r\nmissions = 120\r\n"},
    {"key-in-another-section-first",
     "[Other]\r\ngroundGunnerBase=100\r\ntailGunnerNoise=5\r\n[Flyer]\r\ngroundGunnerBase=650\r\n",
     "[other]\r\nmissions=9\r\n[campaign]\r\nmissions=120\r\n"},
    {"owned-keys-in-other-sections",
     "[Controls]\r\nRudderIsThirdAxis=1\r\n[Joystick2]\r\nRudderIsThirdAxis=0\r\n",
     "[campaign]\r\nmissions=120\r\n[other]\r\nmissions=9\r\n"},
    {"same-key-twice", "[Flyer]\r\ngroundGunnerBase=650\r\ngroundGunnerBase=700\r\nbunny=1\r\nbunny=0\r\n",
     "[campaign]\r\nmissions=120\r\nmissions=130\r\n"},
    {"second-block",
     "[Flyer]\r\npadlock=1\r\n\r\n[Sound]\r\nvolume=80\r\n\r\n[Flyer]\r\ngroundGunnerBase=650\r\n"
     "[Controls]\r\nRudderIsThirdAxis=1\r\n",
     "[campaign]\r\nnews=1\r\n[campaign]\r\nmissions=120\r\n"},
    {"byte-order-mark",
     "\xEF\xBB\xBF[Flyer]\r\ngroundGunnerBase=650\r\n[Controls]\r\nRudderIsThirdAxis=1\r\n",
     "\xEF\xBB\xBF[campaign]\r\nmissions=120\r\n"},
    {"quotes-and-comments",
     "[Flyer]\r\ngroundGunnerBase=\"650\"\r\ntailGunnerBase=01\r\ngroundGunnerNoise=1 ;mine\r\n"
     "tailGunnerNoise='\r\n[Controls]\r\nRudderIsThirdAxis='1'\r\n",
     "[campaign]\r\nmissions=\"120\"\r\n"},
    {"comment-after-value", "[Controls]\r\nRudderIsThirdAxis=1 ;pedals\r\n",
     "[campaign]\r\nmissions=120 ; max 250\r\n"},
    {"numbers-out-of-range",
     "[Flyer]\r\nbulletMassFactor=5000\r\ngroundGunnerNoise=0\r\ngroundGunnerBase=-3\r\n"
     "groundGunnerConvergence=12x\r\ntailGunnerNoise=abc\r\ntailGunnerBase=\r\ntailGunnerConvergence=0x20\r\n"
     "bunny=2\r\n[Controls]\r\nRudderIsThirdAxis=2\r\n",
     "[campaign]\r\nmissions=999\r\n"},
    {"numbers-far-out", "[Flyer]\r\nbulletMassFactor=99999999999999\r\ngroundGunnerBase=4294967297\r\n",
     "[campaign]\r\nmissions=abc\r\n"},
    {"comments-and-blank-lines",
     "; settings of the simulator\r\n\r\n[Display]\r\nwidth=1024\r\n\r\n[Flyer] ; gunners\r\n; my base\r\n"
     "groundGunnerBase=650\r\n\r\n; sound follows\r\n\r\n[Sound]\r\nvolume=80\r\n",
     "; campaign\r\n\r\n[campaign]\r\n\r\n; how many\r\nmissions=120\r\n\r\n"},
    {"cr-line-ends", "[Flyer]\rgroundGunnerBase=650\r[Controls]\rRudderIsThirdAxis=1\r",
     "[campaign]\rmissions=120"},
    {"lf-line-ends-no-end", "[Display]\nwidth=1024\n\n[Flyer]\ngroundGunnerBase=650",
     "[campaign]\nmissions=120\nnews=1"},
    {"crlf-no-end", "[Flyer]\r\npadlock=1\r\ngroundGunnerBase=650", "[campaign]\r\nnews=1"},
    {"mixed-line-ends", "[Flyer]\n\rgroundGunnerBase=650\r\r\n\ntailGunnerBase=700\n[Sound]\rv=1\r\n",
     "\n\n[campaign]\r\n\rmissions=120\n"},
    {"code-page-text",
     "[Pilote]\r\nnom=\xC9lo\xEFse D\xFBpr\xE9\r\n[Flyer]\r\ncommentaire=\xE0 gauche "
     "\x80\r\ngroundGunnerBase=650\r\n",
     "[campaign]\r\nmissions=120\r\ntitre=Escadrille \xE9t\xE9\r\n"},
    {"other-letter-case",
     "[FLYER]\r\nGROUNDGUNNERBASE=650\r\nBulletMassFactor=200\r\n[controls]\r\nrudderisthirdaxis=1\r\n",
     "[CAMPAIGN]\r\nMISSIONS=77\r\n"},
    {"empty-files", "", ""},
    {"keys-before-any-section",
     "groundGunnerBase=5\r\nRudderIsThirdAxis=1\r\n[Flyer]\r\ntailGunnerBase=700\r\n",
     "missions=9\r\n[campaign]\r\n"},
    {"sections-missing", "[Display]\r\nwidth=1024\r\n", "[news]\r\nnews=1\r\n"},
    {"lines-without-equals",
     "[Flyer]\r\ngroundGunnerBase\r\n[bad "
     "header\r\ntailGunnerBase=700\r\n[Controls]\r\nRudderIsThirdAxis\r\n",
     "[campaign]\r\nmissions\r\n"},
    {"blanks-in-headers", "[ Flyer ] ;x\r\ngroundGunnerBase=650\r\n[\tControls\t]\r\nRudderIsThirdAxis=1\r\n",
     "  [ campaign ]  \r\nmissions=120\r\n"},
    {"dos-end-of-file", "[Flyer]\r\ngroundGunnerBase=650\r\n\x1A", "[campaign]\r\nmissions=120\r\n\x1A"},
    {"easter-egg", "[Flyer]\r\nbunny = '1'\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n",
     "[campaign]\r\nmissions=250\r\n"},
    {"sample-simulator",
     "; settings of the simulator\r\n[Display]\r\nwidth=1024\r\nheight=768\r\n\r\n[Flyer]\r\npadlock=1\r\n"
     "groundGunnerBase=650\r\nTAILGUNNERNOISE=240\r\nblackout=0\r\n\r\n[Controls]\r\njoystick=1\r\n"
     "RudderIsThirdAxis=1\r\n\r\n[Sound]\r\nvolume=80\r\n",
     "[campaign]\nmissions=120\nnews=1\n"},
};

// The screen's controls and the keys they own.
struct Slider {
    const char* slider;
    const char* label;
    const char* key;
    // The fallback goes into the probe's query as the default number. The number that comes back
    // is then clamped to min..max before it is compared with the slider.
    int min, max, fallback;
    // The label's text while the key has no value; any other text counts as "set". Two sliders can
    // share a name, so failures are reported by key instead.
    const char* name;
};
// This table drives the probe's queries, the print commands of the script, the screen checks and
// owned(). A row added here is therefore queried, printed and compared without further changes.
const Slider sliders[] = {
    {"HScroll7", "Label7", "bulletMassFactor", 1, 3000, 180, "Mass Factor"},
    {"HScroll1", "Label1", "groundGunnerNoise", 1, 800, 180, "Noise"},
    {"HScroll3", "Label3", "groundGunnerBase", 1, 3000, 800, "Base"},
    {"HScroll2", "Label2", "groundGunnerConvergence", 1, 800, 160, "Convergence"},
    {"HScroll5", "Label5", "tailGunnerNoise", 1, 800, 180, "Noise"},
    {"HScroll4", "Label4", "tailGunnerBase", 1, 3000, 800, "Base"},
    {"HScroll6", "Label6", "tailGunnerConvergence", 1, 800, 160, "Convergence"},
};

// The edits of the second run: a slider of each group, a Default, both boxes and the mission number.
const char* const edits = "set FORM4.HScroll3 1234\n"
                          "set FORM4.HScroll5 77\n"
                          "click FORM4.Command3\n"
                          "click FORM4.Check8\n"
                          "click FORM4.Check9\n"
                          "type FORM4.Text2 42\n";

// Folds A to Z only, whatever the locale. Bytes above 0x7F, such as the \xE9 of a code page text,
// pass through unchanged.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Where a value of the probe's output is compared: trimmed names in lower case.
using KeyId = std::pair<std::string, std::string>;
// Gives one id to all spellings of a name: section "\tControls\t" with key "RudderIsThirdAxis"
// becomes {"controls", "rudderisthirdaxis"}. Ids have to be made here for lookups in FileRead to
// match.
KeyId keyId(const std::string& section, const std::string& key) {
    const auto trim = [](const std::string& s) {
        const auto b = s.find_first_not_of(" \t");
        // A name of blanks only has no first character to start from. It becomes empty here, since
        // substr would throw if it were given npos.
        return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t") - b + 1);
    };
    return {lower(trim(section)), lower(trim(key))};
}

// Tells the keys the screen may change from those it must leave alone; checkOthers skips the
// former. It expects an id made by keyId, as it compares with lower-case names.
bool owned(const KeyId& id) {
    if (id.first == "flyer") {
        if (id.second == "bunny") return true;
        for (const Slider& s : sliders)
            if (id.second == lower(s.key)) return true;
    }
    return (id.first == "controls" && id.second == "rudderisthirdaxis") ||
           (id.first == "campaign" && id.second == "missions");
}

// Three states matter: no value at all, a value that is empty, and a text. A slider treats the
// first two alike, while the check for missing keys after OK accepts an empty value but not an
// absent one.
struct Read {
    std::optional<std::string> value; // nullopt: the default
    int number = 0;
};

// What the probe printed for one file.
struct FileRead {
    // Kept in the order the probe printed them, with the original letter case, because checkOthers
    // compares the order too.
    std::vector<std::string> sections;
    // Blocks whose names differ only in letter case, or not at all, append to one list.
    std::map<std::string, std::vector<std::string>> lines; // by lower-case section
    // Filled from the "key" lines and used to find lost, new or altered keys. The queries below
    // hold the answers to the questions put by main, which checkScreen looks up.
    std::map<KeyId, Read> keys;
    std::map<KeyId, Read> queries;
};

// Empty fields are kept, so n tabs give n + 1 fields. Even an empty line yields one empty field,
// which is why parseProbe can read f[0] without a size check.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        // On the last field tab is npos, and the length npos - at still exceeds what is left, so
        // substr returns the rest of the line.
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos) return fields;
        at = tab + 1;
    }
}

// The probe's escapes undone (the runner prints the screen's texts in UTF-8 too).
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape is four characters, a backslash, x and two hex digits, and is only taken when
        // all four are there. A shorter tail is copied literally.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            // "\xE9" gives the single byte 0xE9. The index moves on by 3 here and by 1 in the loop
            // header, past the whole escape. Digits that are not hexadecimal would make stoi
            // throw.
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Reads line by line with one piece of state: the last "file" line chooses the record that later
// lines fill. Lines before the first "file", and lines with an unexpected number of fields, are
// ignored.
std::map<std::string, FileRead> parseProbe(const std::string& output) {
    std::map<std::string, FileRead> files;
    // Points into the map. Later insertions do not move the elements of a std::map, so the pointer
    // stays valid while other files are added.
    FileRead* current = nullptr;
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(at, end - at);
        at = end + 1;
        // Output with CR LF line ends would otherwise leave a CR on the last field, and a section
        // name or line text would no longer match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Fields are split before their escapes are undone, so an escape that stands for a tab
        // cannot be taken for a separator.
        const auto f = splitTabs(line);
        if (f[0] == "file" && f.size() == 2) {
            // Paths are stored in lower case; readOf in main folds the path it looks for in the
            // same way.
            current = &files[lower(unescaped(f[1]))];
        } else if (!current) {
            continue;
        } else if (f[0] == "section" && f.size() == 2) {
            current->sections.push_back(unescaped(f[1]));
        } else if (f[0] == "line" && f.size() == 3) {
            current->lines[lower(unescaped(f[1]))].push_back(unescaped(f[2]));
        } else if ((f[0] == "key" || f[0] == "query") && f.size() == 5) {
            Read r;
            // A lone "-" means the default was returned. Any other field starts with one marker
            // character, dropped here, so a field holding just the marker is an empty value and
            // not an absent one.
            if (f[3] != "-") r.value = unescaped(f[3].substr(1));
            r.number = std::atoi(f[4].c_str());
            (f[0] == "key" ? current->keys : current->queries)[keyId(unescaped(f[1]), unescaped(f[2]))] = r;
        }
    }
    return files;
}

// What the runner printed of the screen: FORM4.NAME -> text, once at opening and once at OK.
using Shown = std::map<std::string, std::string>;

// Counted across all cases: a failed check does not stop the run, and the total decides the exit
// status.
int failures = 0;
int keysCompared = 0;

void fail(const std::string& where, const std::string& what) {
    ++failures;
    std::fprintf(stderr, "FAIL %s: %s\n", where.c_str(), what.c_str());
}

// Within 1 to 3000, 5000 becomes 3000 and 0 becomes 1.
int clamp(int value, int min, int max) {
    return value < min ? min : value > max ? max : value;
}

std::string show(const std::optional<std::string>& v) {
    return v ? "\"" + *v + "\"" : "(default)";
}

// The screen's controls against what the functions read from the files.
void checkScreen(const std::string& where, const Shown& shown, const FileRead& sim, const FileRead& campaign,
                 bool afterOk) {
    for (const Slider& s : sliders) {
        // Throws if the probe did not answer this query. The caller passes over files without any
        // queries before it gets here.
        const Read& r = sim.queries.at(keyId("Flyer", s.key));
        // A control missing from the transcript becomes "?", which equals no number, so the
        // comparison below fails and reports it.
        const std::string slider = shown.count(s.slider) ? shown.at(s.slider) : "?";
        const std::string label = shown.count(s.label) ? shown.at(s.label) : "?";
        // A key with nothing after its equals sign, as tailGunnerBase in "numbers-out-of-range",
        // counts as not set, so its label must show the plain name.
        const bool set = r.value && !r.value->empty();
        ++keysCompared;
        if (slider != std::to_string(clamp(r.number, s.min, s.max)))
            fail(where, std::string(s.key) + ": the slider shows " + slider + ", the functions read " +
                            std::to_string(r.number) + " " + show(r.value));
        // The label differs from the plain name exactly when a value is set; both a label wrongly
        // marked and one wrongly left plain fail here.
        if (set != (label != s.name))
            fail(where, std::string(s.key) + ": the label shows \"" + label + "\", the functions read " +
                            show(r.value));
    }
    const auto ticked = [&](const char* box, const FileRead& file, const char* section, const char* key) {
        const Read& r = file.queries.at(keyId(section, key));
        ++keysCompared;
        // Only the number 1 may tick a box. With bunny=2 the functions read 2, so Check9 has to be
        // clear. A box absent from the transcript counts as clear.
        if ((shown.count(box) && shown.at(box) == "1") != (r.number == 1))
            fail(where, std::string(key) + ": " + box + " shows " + (shown.count(box) ? shown.at(box) : "?") +
                            ", the functions read " + std::to_string(r.number));
        // RudderIsThirdAxis must be present once OK has been clicked; bunny may stay absent.
        if (afterOk && std::string(key) != "bunny" && !r.value) fail(where, std::string(key) + " is missing");
    };
    ticked("Check8", sim, "Controls", "RudderIsThirdAxis");
    ticked("Check9", sim, "Flyer", "bunny");
    const Read& missions = campaign.queries.at(keyId("campaign", "missions"));
    ++keysCompared;
    const std::string text = shown.count("Text2") ? shown.at("Text2") : "?";
    // Compared as text, not as a number, so "999" and "abc" must appear just as they were read. An
    // absent key corresponds to an empty box.
    if (text != missions.value.value_or(std::string()))
        fail(where, "missions: Text2 shows \"" + text + "\", the functions read " + show(missions.value));
    if (afterOk && !missions.value) fail(where, "missions is missing");
}

// Every key and section that is not the screen's reads as before.
void checkOthers(const std::string& where, const FileRead& before, const FileRead& after) {
    // The union of both sides, so that a key lost by OK and a key that appeared with it are both
    // visited.
    std::set<KeyId> ids;
    for (const auto& [id, r] : before.keys) ids.insert(id);
    for (const auto& [id, r] : after.keys) ids.insert(id);
    for (const KeyId& id : ids) {
        if (owned(id)) continue;
        ++keysCompared;
        const auto b = before.keys.find(id);
        const auto a = after.keys.find(id);
        if (b == before.keys.end() || a == after.keys.end()) {
            fail(where,
                 "[" + id.first + "] " + id.second + (a == after.keys.end() ? " was lost" : " appeared"));
            continue;
        }
        // The text and the number are separate answers of the probe, so both have to agree.
        if (b->second.value != a->second.value || b->second.number != a->second.number)
            fail(where, "[" + id.first + "] " + id.second + " read " + show(b->second.value) + ", now " +
                            show(a->second.value));
    }
    // Sections: the same, in the same order, but for the screen's own added at the end.
    std::vector<std::string> added(
        after.sections.begin() +
            static_cast<std::ptrdiff_t>(std::min(before.sections.size(), after.sections.size())),
        after.sections.end());
    // The earlier sections must be a prefix of the later ones: [Display] may become [Display],
    // [Controls], but not [Controls], [Display]. The size is tested first because std::equal would
    // otherwise read past the end of the shorter list.
    if (after.sections.size() < before.sections.size() ||
        !std::equal(before.sections.begin(), before.sections.end(), after.sections.begin()))
        fail(where, "the sections changed");
    for (const std::string& s : added)
        if (lower(s) != "flyer" && lower(s) != "controls" && lower(s) != "campaign")
            fail(where, "section [" + s + "] appeared");
    // Foreign sections keep every line as the functions give it.
    for (const auto& [section, lines] : before.lines)
        if (section != "flyer" && section != "controls" && section != "campaign" &&
            (!after.lines.count(section) || after.lines.at(section) != lines))
            fail(where, "the lines of [" + section + "] changed");
}

// Opened without text translation, so CR, LF and \x1A reach the disk unchanged. An existing file
// is truncated first.
bool writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

std::string readFile(const QString& path) {
    QFile f(path);
    // This text equals none of the corpus files, so the byte for byte comparison in main reports
    // an unreadable file as changed.
    if (!f.open(QIODevice::ReadOnly)) return "(unreadable)";
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Wine maps drive Z: to the root of the host's file system, so /tmp/a.ini becomes Z:\tmp\a.ini.
// The explicit replace is needed because toNativeSeparators leaves slashes alone on Unix.
QString windowsPath(const QString& path) {
    return "Z:" + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).replace('/', '\\');
}

struct Options {
    QString runner, probe, wine, wineserver, work;
};

// Wine in a prefix of its own; its server is kept up between the probe's runs (and 30 s after, should
// this program be stopped), and ended at the end.
class Wine {
public:
    explicit Wine(const Options& o) : o_(o) {
        env_ = QProcessEnvironment::systemEnvironment();
        // Absolute, as Wine requires of its prefix path. It lies inside the work folder, so it is
        // removed with that folder when main next runs on it.
        env_.insert("WINEPREFIX", QDir(o.work).absoluteFilePath("wineprefix"));
        env_.insert("WINEDEBUG", "-all");
        // No Mono or Gecko installer, no window: nothing here needs them.
        env_.insert("WINEDLLOVERRIDES", "mscoree,mshtml=");
        // Without these two variables Wine cannot reach a desktop session, even when the check is
        // started from one.
        env_.remove("DISPLAY");
        env_.remove("WAYLAND_DISPLAY");
        QDir().mkpath(env_.value("WINEPREFIX"));
    }
    ~Wine() {
        // Stops the server of this prefix only, as the command runs with the same WINEPREFIX.
        if (started_) run(o_.wineserver, {"-k"}, 60);
    }
    bool start() {
        if (run(o_.wineserver, {"-p30"}, 60).first != 0) return false;
        // Set before the prefix is initialised, so the destructor also ends the server when
        // wineboot fails.
        started_ = true;
        const auto boot = run(o_.wine, {"wineboot", "--init"}, 240);
        return boot.first == 0;
    }
    // Runs a program to its end and returns its exit code with its standard output. The code is -1
    // when it could not start, ran out of time or crashed; in the first two cases the text is the
    // reason instead.
    std::pair<int, std::string> run(const QString& program, const QStringList& args, int seconds) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(program, args);
        if (!p.waitForStarted(30000)) return {-1, "cannot start " + program.toStdString()};
        // A program that reads its standard input sees the end of it at once instead of waiting
        // until the timeout.
        p.closeWriteChannel();
        if (!p.waitForFinished(seconds * 1000)) {
            p.kill();
            // Waits for the killed process to be gone before the QProcess object is destroyed.
            p.waitForFinished();
            return {-1, "timed out: " + program.toStdString()};
        }
        const QByteArray out = p.readAllStandardOutput();
        const QByteArray err = p.readAllStandardError();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            std::fprintf(stderr, "%s %s: %s\n", qPrintable(program), qPrintable(args.join(' ')),
                         err.constData());
        // The exit code means nothing after a crash, so -1 takes its place.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                std::string(out.constData(), static_cast<std::size_t>(out.size()))};
    }

private:
    Options o_;
    QProcessEnvironment env_;
    bool started_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Options o;
    const QStringList args = application.arguments();
    // Options are read in pairs of name and value. A last name without a value is ignored, and an
    // unknown name is skipped together with its value.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--runner")
            o.runner = args[i + 1];
        else if (args[i] == "--probe")
            o.probe = args[i + 1];
        else if (args[i] == "--wine")
            o.wine = args[i + 1];
        else if (args[i] == "--wineserver")
            o.wineserver = args[i + 1];
        else if (args[i] == "--work")
            o.work = args[i + 1];
    }
    // Tested before the tools: a wrong call ends with 2, while absent tools end with 77 and count
    // as skipped.
    if (o.runner.isEmpty() || o.work.isEmpty()) {
        std::fprintf(stderr,
                     "usage: profile_api_check --runner R --probe P --wine W --wineserver S --work DIR\n");
        return 2;
    }
    if (o.probe.isEmpty() || !QFileInfo(o.probe).isFile() || o.wine.isEmpty() || o.wineserver.isEmpty()) {
        std::printf("skipped: Wine or the MinGW-w64 compiler was not found (make test installs both)\n");
        return 77;
    }
    // Deletes everything in the folder given as --work, so that no result of an earlier run can be
    // compared. It has to come before the Wine object, which creates its prefix there.
    QDir(o.work).removeRecursively();
    QDir().mkpath(o.work);
    const QDir work(o.work);

    // Each case twice, in folders of their own: sim/ with the ini files, sim/vovevir the program's.
    struct Run {
        std::size_t corpus;
        bool edit;
        QString sim;
        // Created when the run is launched and deleted once its output has been collected; the
        // comparison loop at the end must not use it.
        QProcess* process = nullptr;
        std::string transcript;
    };
    std::vector<Run> runs;
    for (std::size_t c = 0; c < corpus.size(); ++c) {
        // A copy no run touches. The probe reads it while the runs are already rewriting their own
        // files, so it cannot take its "before" from those.
        const QString original = work.absoluteFilePath(QString("%1/original").arg(corpus[c].name));
        QDir().mkpath(original);
        writeFile(original + "/sk2sim.ini", corpus[c].simulatorIni);
        writeFile(original + "/campaign.ini", corpus[c].campaignIni);
        for (const bool edit : {false, true}) {
            const QString sim =
                work.absoluteFilePath(QString("%1/%2/sim").arg(corpus[c].name, edit ? "edit" : "ok"));
            QDir().mkpath(sim + "/vovevir");
            writeFile(sim + "/sk2sim.ini", corpus[c].simulatorIni);
            writeFile(sim + "/campaign.ini", corpus[c].campaignIni);
            runs.push_back({c, edit, sim});
        }
    }

    // The screen: its controls as it opens, the edits, its controls at OK, OK.
    std::string prints;
    // The same block of prints is used at opening and at OK, so both states hold the same
    // controls.
    for (const Slider& s : sliders)
        prints += std::string("print FORM4.") + s.slider + "\nprint FORM4." + s.label + "\n";
    prints += "print FORM4.Check8\nprint FORM4.Check9\nprint FORM4.Text2\n";
    // A few at a time: each is a whole program with its windows.
    const std::size_t together = static_cast<std::size_t>(std::max(4, QThread::idealThreadCount()));
    // A sliding window: with together at 4, run 4 first waits up to 120 seconds for run 0, and run
    // 5 for run 1.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        Run& run = runs[r];
        if (r >= together) runs[r - together].process->waitForFinished(120000);
        // The "print FORM4" after the first block is the border between the two states when the
        // transcript is read. The last "state FORM4" shows whether OK closed the screen.
        const std::string script = "start\nclick FORM3.Command3\n" + prints + "print FORM4\n" +
                                   (run.edit ? edits : "") + prints +
                                   "print FORM4\nclick FORM4.Command5\nstate FORM4\n";
        // Placed beside the sim folder, so each run has its own script and the simulator's folder
        // holds nothing extra.
        const QString scriptPath = run.sim + "/../screen.script";
        writeFile(scriptPath, script);
        run.process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Runs without a display unless the caller has chosen a platform, for example to watch the
        // windows.
        if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
        run.process->setProcessEnvironment(env);
        run.process->start(o.runner, {"--program-folder", run.sim + "/vovevir", scriptPath});
    }

    // Meanwhile the functions read the originals.
    Wine wine(o);
    if (!wine.start()) {
        std::fprintf(stderr, "FAIL: Wine could not be started in %s\n", qPrintable(o.work));
        return 1;
    }
    // Writes the questions and the files into one list and has a single Wine process answer for
    // all of them, which avoids one start of Wine for each file.
    const auto probe = [&](const std::vector<QString>& files) {
        std::string list;
        for (const Slider& s : sliders)
            list += std::string("query\tFlyer\t") + s.key + "\t" + std::to_string(s.fallback) + "\n";
        // With 0 as the default, an absent bunny or RudderIsThirdAxis reads as a number other than
        // 1, so its box must be clear.
        list +=
            "query\tFlyer\tbunny\t0\nquery\tControls\tRudderIsThirdAxis\t0\nquery\tcampaign\tmissions\t0\n";
        for (const QString& f : files) list += "file\t" + windowsPath(f).toStdString() + "\n";
        const QString listPath = work.absoluteFilePath("probe.list");
        writeFile(listPath, list);
        const auto [status, output] = wine.run(o.wine, {o.probe, windowsPath(listPath)}, 240);
        // Counted as a failure, but what was printed is still parsed; files without an answer are
        // reported later by readOf.
        if (status != 0) fail("probe", "profile_probe ended with " + std::to_string(status));
        return parseProbe(output);
    };
    std::vector<QString> originals;
    for (const Corpus& c : corpus)
        for (const char* file : {"sk2sim.ini", "campaign.ini"})
            originals.push_back(work.absoluteFilePath(QString("%1/original/%2").arg(c.name, file)));
    const auto before = probe(originals);

    std::vector<QString> results;
    // All runs have to end before the second probe, which would otherwise read files the screen
    // may still be writing.
    for (Run& run : runs) {
        if (!run.process->waitForFinished(120000)) run.process->kill();
        run.process->waitForFinished();
        const QByteArray out = run.process->readAllStandardOutput();
        run.transcript.assign(out.constData(), static_cast<std::size_t>(out.size()));
        if (run.process->exitCode() != 0)
            fail(std::string(corpus[run.corpus].name),
                 "the runner failed: " + run.transcript + run.process->readAllStandardError().toStdString());
        delete run.process;
        results.push_back(run.sim + "/sk2sim.ini");
        results.push_back(run.sim + "/campaign.ini");
    }
    const auto after = probe(results);

    const auto readOf = [&](const std::map<std::string, FileRead>& reads,
                            const QString& path) -> const FileRead& {
        // Static because a reference to it is returned. Its empty queries tell the caller to leave
        // this run out.
        static const FileRead none;
        const auto found = reads.find(lower(windowsPath(path).toStdString()));
        if (found == reads.end()) {
            fail(path.toStdString(), "the probe did not read it");
            return none;
        }
        return found->second;
    };
    int filesCompared = 0;
    for (const Run& run : runs) {
        const Corpus& c = corpus[run.corpus];
        const std::string where = std::string(c.name) + (run.edit ? " (edits)" : " (OK alone)");
        // The two blocks of prints: at opening and at OK.
        Shown opened, atOk;
        // Zero while the opening block is read. The title line printed after it raises the count,
        // and later values go to atOk.
        int titles = 0;
        std::size_t at = 0;
        while (at < run.transcript.size()) {
            std::size_t end = run.transcript.find('\n', at);
            if (end == std::string::npos) end = run.transcript.size();
            const std::string line = run.transcript.substr(at, end - at);
            at = end + 1;
            // "FORM4: " with a colon is the form itself, "FORM4." with a dot one of its controls.
            // The test on the next line drops the first kind once it has been counted.
            if (line.rfind("FORM4: ", 0) == 0) ++titles;
            if (line.rfind("FORM4.", 0) != 0) continue;
            // "FORM4.HScroll3: 650" has its first ": " at position 14, so the name is the 8
            // characters from position 6, "HScroll3", and the value is "650". A later ": " stays
            // in the value.
            const std::size_t colon = line.find(": ");
            if (colon == std::string::npos) continue;
            (titles == 0 ? opened : atOk)[line.substr(6, colon - 6)] = line.substr(colon + 2);
        }
        if (run.transcript.find("FORM4: not loaded") == std::string::npos)
            fail(where, "OK did not close the screen:\n" + run.transcript);

        const QString original = work.absoluteFilePath(QString("%1/original").arg(c.name));
        const FileRead& simBefore = readOf(before, original + "/sk2sim.ini");
        const FileRead& campaignBefore = readOf(before, original + "/campaign.ini");
        const FileRead& simAfter = readOf(after, run.sim + "/sk2sim.ini");
        const FileRead& campaignAfter = readOf(after, run.sim + "/campaign.ini");
        // A file the probe did not answer for would make the lookups throw. readOf has already
        // reported a file it could not find, and the count of compared files falls short as well.
        if (simBefore.queries.empty() || simAfter.queries.empty() || campaignBefore.queries.empty() ||
            campaignAfter.queries.empty())
            continue;
        filesCompared += 2;
        checkScreen(where + " as it opens", opened, simBefore, campaignBefore, false);
        // The text at OK was printed before the click, the files were read after it: this is the
        // proof that what was shown is what was stored.
        checkScreen(where + " after OK", atOk, simAfter, campaignAfter, true);
        checkOthers(where + " sk2sim.ini", simBefore, simAfter);
        checkOthers(where + " campaign.ini", campaignBefore, campaignAfter);
        if (!run.edit) {
            // Nothing changed: a file that had the keys the simulator needs is as it was.
            if (simBefore.queries.at(keyId("Controls", "RudderIsThirdAxis")).value &&
                readFile(run.sim + "/sk2sim.ini") != c.simulatorIni)
                fail(where, "sk2sim.ini changed");
            if (campaignBefore.queries.at(keyId("campaign", "missions")).value &&
                readFile(run.sim + "/campaign.ini") != c.campaignIni)
                fail(where, "campaign.ini changed");
            // Covers files that OK did have to extend: apart from the added RudderIsThirdAxis,
            // each answer must be the same as before, including keys that had no value.
            for (const auto& [id, r] : simBefore.queries) {
                const Read& now = simAfter.queries.at(id);
                if (id.second != "rudderisthirdaxis" && (now.value != r.value || now.number != r.number))
                    fail(where, "[" + id.first + "] " + id.second + " changed without an edit");
            }
        } else {
            // The edits reached the simulator.
            if (simAfter.queries.at(keyId("Flyer", "groundGunnerBase")).number != 1234 ||
                simAfter.queries.at(keyId("Flyer", "tailGunnerNoise")).number != 77 ||
                simAfter.queries.at(keyId("Flyer", "bulletMassFactor")).value.value_or("").size() != 0 ||
                campaignAfter.queries.at(keyId("campaign", "missions")).value != "42")
                fail(where, "an edit did not reach the simulator");
        }
    }
    std::printf(
        "profile functions (Wine) against the Preferences screen: %zu pairs of player files, %d runs of the "
        "screen, %d files and %d keys compared, %d failures\n",
        corpus.size(), static_cast<int>(runs.size()), filesCompared, keysCompared, failures);
    // Two files are due for each run. A run left out above would otherwise show only as a smaller
    // number in the summary.
    if (filesCompared != static_cast<int>(runs.size()) * 2) fail("all", "not every file was compared");
    return failures == 0 ? 0 : 1;
}
