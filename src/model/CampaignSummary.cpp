#include "model/CampaignSummary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

#include "model/DatedTransfer.h"
#include "model/Dates.h"
#include "model/Files.h"
#include "model/NameOverrides.h"
#include "model/Notices.h"
#include "model/PilotRecords.h"
#include "model/Slots.h"
#include "model/Squadrons.h"
#include "model/Tables.h"

namespace vv {
namespace {

// "%02d" without the formatter: every listed campaign's line has several.
std::string twoDigits(int n) {
    if (n < 0 || n > 99) return std::to_string(n);
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string victoriesText(int count) {
    return std::to_string(count) + (count == 1 ? " victory, " : " victories, ");
}

// The date of a save as the readers convert it, with the coverage warning. A day number in no year
// keeps the date of `before`, the summary the reading replaces.
void convertDate(AppState& app, CampaignValues& c, const CampaignValues& before) {
    WarnOutsideCoverage(app, c.CurrentDayNumber);
    const auto d = ConvertDayNumber(c.CurrentDayNumber);
    c.Day = d ? d->Day : before.Day;
    c.Month = d ? d->Month : before.Month;
    c.Year = d ? d->Year : before.Year;
    c.ShortYear = c.Year == 0 ? 0 : c.Year - 1900;
    c.DateText = d ? d->DateText : DateText(c.Day, c.Month, c.Year);
}

// A code the table does not know keeps the name of the entry before it.
void lookUpMedals(CampaignValues& c) {
    std::string name;
    for (DatedEntry& e : c.Medals) {
        if (const auto text = MedalText(e.Code)) name = *text;
        e.Name = name;
    }
}

} // namespace

CampaignValues ReadCampaignSave(std::span<const std::uint8_t> bytes, RecordEntries entries) {
    CampaignValues c;
    const ByteView view(bytes);
    if (!view.has(0, SaveMinimumSize)) return c;
    const auto player = ReadPilotRecordNumbers(bytes, PlayerRecordStart);
    if (!player) return c;
    // The squadron name and the player's texts (in the fixed part of his record) lie inside the save.
    const auto text = [&](std::uint64_t offset, std::uint64_t width) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data() + offset), width);
    };
    const auto field = [&](std::uint64_t offset, std::uint64_t width) { return text(PlayerRecordStart + offset, width); };
    c.Loaded = true;
    c.Complete = player->Complete;
    c.LocationCode = *view.u16(save::LocationCode);
    c.RegionText = std::string(RegionText(c.LocationCode));
    c.CurrentDayNumber = *view.u16(save::DayNumber);
    if (const auto date = DayNumberToDate(c.CurrentDayNumber)) {
        c.Day = date->Day;
        c.Month = date->Month;
        c.Year = date->Year;
        c.ShortYear = date->Year - 1900;
        c.DateText = DateText(c.Day, c.Month, c.Year);
    }
    const HourMinute time = TimeToHourMinute(*view.u32(save::Time));
    c.Hour = time.Hour;
    c.Minute = time.Minute;
    c.LastName = PilotNameText(field(record::LastName, record::LastNameWidth));
    c.FirstName = PilotNameText(field(record::FirstName, record::FirstNameWidth));
    c.SquadronText = CutAt(text(SaveSquadronNameOffset, SaveSquadronNameWidth), std::string_view("\0", 1));
    c.Nationality = player->Nationality;
    c.SquadronNumber = player->Squadron;
    c.RankCode = player->RankCode;
    c.VictoryCount = player->VictoryCount;
    c.MedalCount = player->MedalCount;
    c.StatusCode = player->StatusCode.value_or(0);
    if (entries == RecordEntries::Read) {
        c.PhotoFile = PhotoPath(CutAt(field(record::Photo, record::FileWidth), std::string_view("\0", 1)));
        RecordEntryLists lists = ReadRecordEntries(bytes, *player);
        c.Victories = std::move(lists.Victories);
        c.Medals = std::move(lists.Medals);
    }
    return c;
}

namespace {

// ReadCampaignInfo on the bytes of app.files.CampaignDat (nullopt when they could not be read).
void readCampaignInfo(AppState& app, const std::optional<Bytes>& bytes) {
    BusyScope busy(app.ui());
    StatusScope status(app.ui(), "Getting Campaign Info");
    const std::string& file = app.files.CampaignDat;
    CampaignValues c = bytes ? ReadCampaignSave(*bytes) : CampaignValues{};
    if (!c.Loaded) {
        app.CampaignSummary = std::move(c);
        return;
    }
    convertDate(app, c, app.CampaignSummary);
    c.PhotoPresent = !c.PhotoFile.empty() && files::ProbeNoTrace(c.PhotoFile) != 0;
    AircraftNaming naming(app);
    c.VictoryLines.reserve(c.Victories.size());
    std::string name; // a code nothing names keeps the name of the victory before it
    for (DatedEntry& e : c.Victories) {
        if (app.DetailSwitch == 1) {
            // A record whose counts run past the end of the file would have other data read as
            // victories: its entries are named but nothing is written back.
            if (c.Complete) ApplyNameRules(app, e, file);
            if (auto named = naming.Name(e.Code)) name = std::move(*named);
        }
        e.Name = name;
        c.VictoryLines.push_back(EntryLine(e));
    }
    lookUpMedals(c);
    for (const DatedEntry& e : c.Medals) c.MedalLines.push_back(EntryLine(e));
    c.StatusText = std::string(StatusText(c.StatusCode, StatusSet::OpenCampaign));
    const auto rank = RankText(c.Nationality, c.RankCode);
    c.RankText = rank ? std::string(*rank) : app.CampaignSummary.RankText;
    app.CampaignSummary = std::move(c);
}

// What the campaign list shows of a save: its date (with the coverage warning), rank, names,
// victory count, squadron and status. No photo probe, no names for the entries and no victory
// lines: the list shows none of them, and opening a campaign reads it whole again.
void readListedCampaign(AppState& app, const Bytes& bytes) {
    CampaignValues c = ReadCampaignSave(bytes, RecordEntries::Skip);
    if (c.Loaded) {
        convertDate(app, c, app.CampaignSummary);
        c.StatusText = std::string(StatusText(c.StatusCode, StatusSet::OpenCampaign));
        const auto rank = RankText(c.Nationality, c.RankCode);
        c.RankText = rank ? std::string(*rank) : app.CampaignSummary.RankText;
    }
    app.CampaignSummary = std::move(c);
}

} // namespace

void ReadCampaignInfo(AppState& app) {
    readCampaignInfo(app, files::ReadAll(app.files.CampaignDat, SaveMaximumSize));
}

void ReadBackupInfo(AppState& app) {
    const auto bytes = files::ReadAll(app.files.BackupDat, SaveMaximumSize);
    CampaignValues c = bytes ? ReadCampaignSave(*bytes) : CampaignValues{};
    if (!c.Loaded) {
        app.BackupSummary = std::move(c);
        return;
    }
    convertDate(app, c, app.BackupSummary);
    c.PhotoFile.clear();
    AircraftNaming naming(app);
    std::string name;
    for (DatedEntry& e : c.Victories) {
        if (auto named = naming.Name(e.Code)) name = std::move(*named);
        e.Name = name;
    }
    lookUpMedals(c);
    c.StatusText = std::string(StatusText(c.StatusCode, StatusSet::Other));
    const auto rank = RankText(c.Nationality, c.RankCode, RankSet::BackupReader);
    c.RankText = rank ? std::string(*rank) : app.BackupSummary.RankText;
    app.BackupSummary = std::move(c);
}

std::string CampaignListLine(int slot, const CampaignValues& c) {
    // One line per listed campaign: its pieces are copied once, into a line of the whole length.
    char number[16];
    const auto [numberEnd, ec] = std::to_chars(number, number + sizeof number, c.VictoryCount);
    const std::string_view count(number, ec == std::errc() ? static_cast<std::size_t>(numberEnd - number) : 0);
    const std::string slotText = twoDigits(slot + 1);
    const std::initializer_list<std::string_view> pieces = {
        slotText, ": ", c.DateText, " ", c.RankText, " ", c.FirstName, c.LastName, ", ", count,
        c.VictoryCount == 1 ? " victory, " : " victories, ", c.SquadronText, ", ", c.StatusText};
    std::size_t length = 0;
    for (const std::string_view piece : pieces) length += piece.size();
    std::string line(length, ' ');
    char* at = line.data();
    for (const std::string_view piece : pieces) at = std::copy(piece.begin(), piece.end(), at);
    return line;
}

std::string SummaryCaptionText(int slot, const CampaignValues& c) {
    return std::to_string(slot + 1) + ": " + c.DateText + " " + twoDigits(c.Hour) + ":" +
           twoDigits(c.Minute) + " " + c.RankText + " " + c.FirstName + c.LastName + ", " +
           victoriesText(c.VictoryCount) + c.SquadronText + ", " + c.RegionText + " " + c.StatusText;
}

void LoadCampaignList(AppState& app) {
    BusyScope busy(app.ui());
    app.CampaignDate = app.LastTransferDate;
    CampaignListValues& list = app.campaignList;
    list.Caption = "Loading campaign files....";
    list.Entries.clear();
    list.Selected = -1;
    const auto lastTag = ReadLastSaveTag(app);
    const std::string programFolder = files::CurrentFolder();
    // The pilot folders there are ("campgnNN" in any letter case), found in one look over the
    // folder: each listed campaign gets one.
    std::array<bool, SlotCount> hasPilotFolder{};
    Bytes bytes; // one buffer for every save in turn
    for (int slot = 0; slot < SlotCount; ++slot) {
        app.CurrentSlot = slot;
        // The squadron file is looked for once: it is the same for every slot. The other names of
        // a slot are set for the one the list ends on.
        if (slot == 0) SetCampaignFileNames(app);
        const std::string tag = SlotTag(slot);
        const std::string save = "..\\campaign\\campgn" + tag + ".dat";
        // The save is read once, for the probe and the reader: an empty or missing one (the probe
        // says 0, and leaves no empty file) ends the list at the first free slot.
        const bool read = files::ReadInto(save, SaveMaximumSize, bytes);
        if (const auto size = !read ? files::TooLarge(save, SaveMaximumSize) : std::nullopt)
            app.ui().Message(files::TooLargeMessage(save, *size));
        if (bytes.empty() && files::ProbeNoTrace(save) == 0) {
            if (slot != 0) SetSlotFileNames(app, programFolder);
            list.Caption = "Choose a Campaign";
            for (int* v : {&app.CampaignSummary.Day, &app.CampaignSummary.Month, &app.CampaignSummary.ShortYear})
                *v = 0;
            return;
        }
        // Only a slot that holds a campaign gets its pilot folder, so that a deleted campaign's
        // folder does not come back as the first free slot's.
        if (slot == 0) {
            // A pilots folder that cannot be made is told when a campaign's files go into it.
            (void)files::CreateFolder("pilots");
            files::VisitFolder("pilots", true, [&](std::string_view name) {
                const auto digit = [&](std::size_t i) { return name[i] >= '0' && name[i] <= '9'; };
                if (name.size() == 8 && files::EqualsNoCase(name.substr(0, 6), "campgn") && digit(6) && digit(7))
                    hasPilotFolder[static_cast<std::size_t>((name[6] - '0') * 10 + (name[7] - '0'))] = true;
            });
        }
        // PilotFolder, named from the program folder (the current directory): the short way.
        if (!hasPilotFolder[static_cast<std::size_t>(slot)])
            (void)files::CreateFolder("pilots\\campgn" + tag); // likewise
        readListedCampaign(app, bytes);
        list.Entries.push_back(CampaignListLine(slot, app.CampaignSummary));
        if (lastTag && *lastTag == tag) list.Selected = slot;
        app.ui().Yield();
    }
    app.CurrentSlot = SlotCount - 1;
    SetSlotFileNames(app, programFolder);
}

void RefreshCampaignSummary(AppState& app) {
    ActionScope action(app);
    struct WarnOnce {
        NoticeValues& notices;
        bool outer;
        explicit WarnOnce(NoticeValues& n) : notices(n), outer(n.CoverageWarningOnce) {
            if (!outer) notices.CoverageWarned = false;
            notices.CoverageWarningOnce = true;
        }
        ~WarnOnce() { notices.CoverageWarningOnce = outer; }
    } warnOnce(app.notices);
    // Both passes read the save, the backup, the squadron file and the name files, and look for the
    // same missing files: each is read, and each folder listed, once unless the program changed it.
    files::OperationScope operation;
    for (int pass = 0; pass < 2; ++pass) {
        TransferDateFiles(app);
        LoadNameChanges(app);
        ReadCampaignInfo(app);
        app.LastTransferDate = app.CampaignDate;
        TransferDateFiles(app);
        ReadSquadronInfo(app);
        if (pass == 0) ShowSquadronBackground(app);
    }
    const CampaignValues& c = app.CampaignSummary;
    // Only a campaign that is really there is recorded as the simulator's last one: "150" (no campaign
    // open) would otherwise leave the tag of slot 15 behind.
    if (app.CurrentSlot >= 0 && app.CurrentSlot < SlotCount && c.Loaded)
        // discarded: the file is the simulator's, missing until a campaign was flown; a tag not
        // recorded only leaves the list's preselection on the campaign played last.
        (void)WriteLastSaveTag(app);
    app.SummaryCaption = SummaryCaptionText(app.CurrentSlot, c);
    if (const auto size = files::TooLarge(app.files.CampaignDat, SaveMaximumSize))
        TellOnce(app, files::TooLargeMessage(app.files.CampaignDat, *size));
    if (c.VictoryCount > MaxListedVictories) TellOnce(app, TooManyVictoriesMessage);
}

} // namespace vv
