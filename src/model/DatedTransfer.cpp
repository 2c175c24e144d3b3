#include "model/DatedTransfer.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/Files.h"
#include "model/Notices.h"

namespace fs = std::filesystem;

namespace vv {
namespace {

struct Pass {
    const char* library;  // under the program folder
    transfer::Rule rule;
    const char* patch;    // "simpatch" or "3dpatch"
    const char* hourRoot; // where six-digit season folders seed an hour folder
    const char* word;     // for the window titles
};

constexpr Pass datePass{"date", transfer::Rule::Date, "simpatch", nullptr, "date"};
constexpr Pass seasonPass{"season", transfer::Rule::Season, "simpatch", "time", "season"};
constexpr Pass season3DPass{"season3d", transfer::Rule::Season, "3dpatch", "time3d", "season"};
constexpr Pass hour3DPass{"time3d", transfer::Rule::Hour, "3dpatch", nullptr, "time"};

std::optional<std::int32_t> decimal(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The order the simulator's own file system lists a folder in: by name, regardless of case.
bool windowsOrder(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return upper(x) < upper(y); });
}

std::string patchFolder(const Pass& pass) { return std::string("..\\data\\") + pass.patch; }

bool isDeleteList(std::string_view name) {
    return files::EqualsNoCase(name, "delfile.txt");
}

// Applies and removes the patch folder's delete list; called after every file copied. True when a
// list was there (and files may have gone).
bool applyDeleteList(AppState& app, const Pass& pass, const std::string& programFolder) {
    const std::string list = files::Join(patchFolder(pass), "delfile.txt");
    if (files::Probe(list) == 0) return false;
    const auto lines = files::ReadLines(list);
    // Applied once only. A list that stays is applied again after the next copy, which is harmless:
    // its files are gone by then.
    (void)files::Delete(list);
    for (const std::string& name : transfer::DeleteListNames(lines)) {
        const std::string target = files::Join(patchFolder(pass), name);
        // A file the list names that stays is the patch's older version; the transfer goes on.
        (void)files::Delete(target);
        app.ui().Progress("deleting " + files::ShownName(programFolder) + "\\" + files::ShownName(target));
    }
    return true;
}

void runPass(AppState& app, const Pass& pass) {
    Preferences& prefs = app.prefs;
    if (prefs.dateChecks == 1) {
        app.ui().Progress(std::string("Transferring files for the correct ") + pass.word);
        BusyScope busy(app.ui());

        std::vector<std::string> names = files::ListFolder(pass.library, true);
        if (pass.rule != transfer::Rule::Hour) {
            const CampaignValues& c = app.CampaignSummary;
            app.CampaignDate = c.ShortYear * 10000 + c.Month * 100 + c.Day;
            if (app.CampaignDate < app.LastTransferDate) app.LastTransferDate = 0;
        }
        const auto selected = transfer::SelectFolders(names, pass.rule, app.LastTransferDate, app.CampaignDate,
                                                      app.CampaignSummary.Hour);
        const std::string programFolder = files::CurrentFolder();
        // A patch folder that is missing is made; one that cannot be (a file of its name, say)
        // makes every copy fail, which is recorded and reported below.
        if (!selected.empty()) (void)files::CreateFolder(patchFolder(pass));
        // The target folders' entries are read once for the pass, not once for every file copied
        // into them (a patch folder holds hundreds of files, and each name is matched without
        // regard to case).
        std::map<std::string, files::FolderIndex> targets;
        // Once the delete list has been probed empty (the probe leaves it there, empty), only a
        // copied file of its name can fill it again: until then the probe would say the same.
        bool listEmpty = false;
        for (const std::string& folder : selected) {
            const std::string source = files::Join(pass.library, folder);
            std::vector<std::string> entries = files::ListFolder(source, false);
            std::sort(entries.begin(), entries.end(), windowsOrder);
            std::string targetFolder = patchFolder(pass);
            if (pass.hourRoot && folder.size() == 6) {
                // As above: the copies into a folder that cannot be made fail and are recorded.
                (void)files::CreateFolder(pass.hourRoot);
                targetFolder = files::Join(pass.hourRoot, folder.substr(4));
                (void)files::CreateFolder(targetFolder); // likewise
            }
            const fs::path sourceReal = files::Resolve(source);
            const auto [place, fresh] = targets.try_emplace(targetFolder, targetFolder);
            files::FolderIndex& target = place->second;
            if (fresh) files::RemoveStaleTemporaries(targetFolder);
            // A target folder that is a link, or lies behind one, is left alone.
            if (files::LinkOnTheWay(targetFolder, true)) {
                if (app.transfer.FailedFolder.empty()) app.transfer.FailedFolder = targetFolder;
                continue;
            }
            for (const std::string& file : entries) {
                // A temporary file of the program's (a copy cut short) is never transferred.
                if (!files::IsPlainName(file) || file == "*.*" || files::TemporaryOwner(file)) continue;
                app.ui().Yield();
                // A delete list is also made by the probe below, out of the index's sight: its name
                // is looked up afresh.
                const fs::path to =
                    isDeleteList(file) ? files::Resolve(files::Join(targetFolder, file)) : target.Place(file);
                if (files::CopyReal(sourceReal / files::SystemPath(file), to, &app.ui()))
                    target.Added(files::SystemName(to.filename()));
                else if (app.transfer.FailedFolder.empty()) // the pass goes on; the date is not taken as done
                    app.transfer.FailedFolder = targetFolder;
                app.ui().Progress("copying " + files::ShownName(programFolder) + "\\" + files::ShownName(source) +
                                  "\\" + files::ShownName(file) + " to \\data\\" + pass.patch);
                if (isDeleteList(file)) listEmpty = false;
                if (listEmpty) continue;
                if (applyDeleteList(app, pass, programFolder)) {
                    // Files a list removed may leave other names to be matched: read the folders
                    // again. The list itself is gone, so the next probe makes it anew.
                    for (auto& [path, index] : targets) index.Reload();
                } else {
                    listEmpty = true;
                }
            }
        }
        if (pass.rule == transfer::Rule::Date) {
            if (app.transfer.FailedFolder.empty()) {
                app.LastTransferDate = app.CampaignDate;
                app.transfer.Incomplete = false;
                // A stale "lastdate.txt" makes the next start take an older date as done, and copy
                // the dated files again: harmless, but the user is told the file was not written.
                if (const files::Result written =
                        files::WriteLines(app.files.LastDateFile, {std::to_string(app.CampaignDate)});
                    !written)
                    TellOnce(app, written.message());
            } else {
                // Not done: the next transfer copies again from where this one started.
                app.transfer.Incomplete = true;
                app.transfer.RetryFrom = app.LastTransferDate;
            }
        }
        app.ui().Progress({});
    }
    app.ui().Yield();
    // An empty or missing delete list is not left behind (the probe without its trace: the same
    // answer, and no file made only to be deleted).
    files::ProbeNoTrace(files::Join(patchFolder(pass), "delfile.txt"));
    ReadBackupInfo(app);
}

bool unchanged(const AppState& app) {
    return app.CampaignDate == app.LastTransferDate && app.CampaignDate != 0 && !app.transfer.Incomplete;
}

// The user hears of a failed transfer once for the action that ran it.
void tellFailure(AppState& app) {
    if (app.transfer.FailedFolder.empty()) return;
    if (const auto link = files::LinkOnTheWay(app.transfer.FailedFolder, true))
        TellOnce(app, files::LinkLeftAlone(*link) +
                          " Dated files were not copied there, so the date is not taken as transferred.");
    else
        TellOnce(app, "Some dated files could not be copied into " + files::NativePath(app.transfer.FailedFolder) +
                          " (it is missing, is not a folder, or cannot be written). The date is not taken as "
                          "transferred, so they are copied again next time.");
    app.transfer.FailedFolder.clear();
}

// A transfer left incomplete starts again where it started, whatever the date was set to since.
void resumeIncomplete(AppState& app) {
    if (app.transfer.Incomplete) app.LastTransferDate = std::min(app.LastTransferDate, app.transfer.RetryFrom);
}

} // namespace

namespace transfer {

std::vector<std::string> SelectFolders(const std::vector<std::string>& names, Rule rule, std::int32_t lastDate,
                                       std::int32_t campaignDate, int hour) {
    std::vector<std::string> selected;
    for (const std::string& name : names) {
        if (!allDigits(name)) continue;
        bool take = false;
        if (rule == Rule::Date) {
            const auto n = decimal(name);
            take = n && lastDate <= *n && *n <= campaignDate;
        } else if (rule == Rule::Season) {
            const auto first = decimal(std::string_view(name).substr(0, 4));
            const std::int32_t upperBound = campaignDate % 10000;
            // A last date of a single digit (0: nothing transferred yet) sets no lower bound.
            const std::int32_t lowerBound = lastDate >= 0 && lastDate < 10 ? 0 : lastDate % 10000;
            take = first && lowerBound <= *first && *first <= upperBound;
        } else {
            const auto n = decimal(name);
            take = n && *n <= hour;
        }
        if (take) selected.push_back(name);
    }
    std::sort(selected.begin(), selected.end());
    return selected;
}

std::vector<std::string> DeleteListNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    // A plain file name of the list's own folder: a name with a folder in it could lead through a
    // linked subfolder to files elsewhere.
    for (const std::string& line : lines)
        if (files::IsPlainName(line)) names.push_back(line);
    return names;
}

} // namespace transfer

void TransferSeasonFiles(AppState& app) {
    resumeIncomplete(app);
    if (unchanged(app)) return;
    runPass(app, seasonPass);
    tellFailure(app);
}

void TransferSeason3DFiles(AppState& app) {
    resumeIncomplete(app);
    if (unchanged(app)) return;
    runPass(app, season3DPass);
    tellFailure(app);
}

void TransferTime3DFiles(AppState& app) {
    runPass(app, hour3DPass);
    tellFailure(app);
}

void TransferDateFiles(AppState& app) {
    resumeIncomplete(app);
    if (unchanged(app)) return;
    app.transfer.FailedFolder.clear();
    for (const Pass* pass : {&seasonPass, &season3DPass, &hour3DPass})
        if (pass->rule == transfer::Rule::Hour || !unchanged(app)) runPass(app, *pass);
    runPass(app, datePass);
    tellFailure(app);
}

} // namespace vv
