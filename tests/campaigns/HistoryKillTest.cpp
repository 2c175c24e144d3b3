// Next Event killed (SIGKILL) at random moments, hundreds of times: whatever moment the kill meets,
// every restore point in the history is whole and usable, and the save is whole (as before, as
// after, or between two medals that were each written whole), never cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "campaigns/CampaignAdvance.h"
#include "fixtures/Fixtures.h"
#include "model/CampaignHistory.h"
#include "model/CampaignSummary.h"
#include "model/Slots.h"
#include "model/TestSupport.h"

using namespace vv;

namespace {

constexpr int tries = 300;

TEST(HistoryKill, NextEventKilledAtAnyMomentLeavesWholePointsAndAWholeSave) {
    test::SimulatorFolder sim;
    fixtures::Save s;
    s.Player.Squadron = 5;
    for (int v = 0; v < 45; ++v) s.Player.Victories.push_back({.Day = 1, .Month = 3, .Code = 1});
    s.Trailer = 150 * 1024; // a save of the usual size
    const auto original = fixtures::CampaignSave(s);
    sim.write("data/squadron.dat",
              fixtures::SquadronFile({{.Number = 5, .Name = "Jasta 5",
                                       .Locations = {{.Code = 200, .Day = 1, .Month = 1, .Year = 1916}},
                                       .Aircraft = {{.Code = 2, .FromDay = 1, .FromMonth = 1, .FromYear = 1917},
                                                    {.Code = 3, .FromDay = 1, .FromMonth = 6, .FromYear = 1919}}}}));
    sim.write("campaign/campgn00.mis", std::string(20000, 'm'));
    sim.write("campaign/backup00.dat", original);
    sim.write("vovevir/pilots/campgn00/journal.txt", "Off to the front.\r\n");

    // A child that runs Next Event over and over (or `rounds` times, then ends).
    const auto startChild = [&](int rounds) {
        const pid_t child = ::fork();
        if (child == 0) {
            test::TestApp a;
            a.app.prefs.awardDecorations = 1;
            a.app.prefs.StepTime = 1;
            a.app.prefs.MinStep = "1";
            a.app.prefs.MaxStep = "10";
            a.app.CurrentSlot = 0;
            SetCampaignFileNames(a.app);
            for (int r = 0; rounds == 0 || r < rounds; ++r) campaigns::NextEvent(a.app);
            ::_exit(0);
        }
        return child;
    };
    // The kills fall within the time a child takes to start and make its first points, whatever
    // the build: a sanitizer's build runs many times slower than the 12 ms a plain one needs.
    int windowMicroseconds = 12000;
    {
        sim.write("campaign/campgn00.dat", original);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = startChild(3);
        ASSERT_GE(child, 0);
        int status = 0;
        ::waitpid(child, &status, 0);
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        windowMicroseconds = std::max(windowMicroseconds, static_cast<int>(took.count()));
        std::error_code ec;
        std::filesystem::remove_all(sim.program() / "pilots/campgn00/history", ec);
    }

    std::mt19937 random(2026);
    int points = 0, killedMidway = 0;
    for (int t = 0; t < tries; ++t) {
        // Each try starts from the campaign before its medals, so that every kill can meet a medal
        // being inserted as well as the date being written and a point being made.
        sim.write("campaign/campgn00.dat", original);
        const pid_t child = startChild(0);
        ASSERT_GE(child, 0);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, windowMicroseconds)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++killedMidway;

        const auto list = ListRestorePoints(0);
        points = static_cast<int>(list.size());
        if (list.empty()) continue; // killed before the first point was whole
        for (const RestorePoint& p : list) ASSERT_TRUE(p.Problem.empty()) << "try " << t << ": " << p.Line();
        // A kill can meet only the newest point (being made) and the oldest (being pruned): their
        // bytes are read back whole.
        for (const RestorePoint* p : {&list.front(), &list.back()}) {
            std::string problem;
            ASSERT_TRUE(ReadPointFiles(0, p->Name, problem)) << "try " << t << ": " << p->Name << ": " << problem;
        }
        const std::string save = sim.read("campaign/campgn00.dat");
        const auto values = ReadCampaignSave(std::span(reinterpret_cast<const std::uint8_t*>(save.data()), save.size()));
        ASSERT_TRUE(values.Loaded && values.Complete) << "try " << t << ": the save is cut";
        ASSERT_GE(save.size(), original.size()) << "try " << t;
        ASSERT_EQ((save.size() - original.size()) % 16, 0u) << "try " << t << ": a medal entry is cut";
        ASSERT_EQ(save.substr(save.size() - 1024),
                  std::string(original.end() - 1024, original.end()))
            << "try " << t << ": the end of the save moved or changed";
    }
    EXPECT_EQ(killedMidway, tries);
    EXPECT_GT(points, 0);
    std::printf("%d kills of Next Event; %d restore points in the history, all whole\n", killedMidway, points);
}

} // namespace
