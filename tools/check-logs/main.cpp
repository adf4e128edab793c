// check-logs: the sponsor's cross-check of every submitted log of the contest. Reads each *.log of
// a folder, leaves out the logs that cannot be used, matches every QSO line against the other
// logs, scores each log that takes part through the contest module with what the
// check removed handed over as not counted, and writes results.csv, a report and a page per log,
// results.html and the list of logs left out.
//
// The work is spread so that a contest of thousands of logs is checked in seconds under Wine: this
// thread does all file work (cpu_placement.h says why), the threads beside it parse the logs as
// they are read, and the scoring pipeline (scoring_pipeline.h) finds the verdicts, replays, composes
// and writes log by log.
#include "host/contest_interfaces.h"
#include "tools/check-logs/check_input.h"
#include "tools/check-logs/checked_contest.h"
#include "tools/check-logs/contest_clocks.h"
#include "tools/check-logs/cpu_placement.h"
#include "tools/check-logs/log_admission.h"
#include "tools/check-logs/log_folder.h"
#include "tools/check-logs/log_reading.h"
#include "tools/check-logs/module_replay.h"
#include "tools/check-logs/output_folder.h"
#include "tools/check-logs/parallel_for.h"
#include "tools/check-logs/phase_times.h"
#include "tools/check-logs/results_file.h"
#include "tools/check-logs/scoring_pipeline.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/command_line.h"
#include "tools/host_side/file_identity.h"
#include "tools/host_side/module_loader.h"
#include "tools/host_side/program_start.h"
#include "tools/host_side/wide_path.h"

#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

enum ExitCode {
    kChecked = 0,
    kFailed = 1,  // the log folder cannot be listed or holds no log to check, or an output cannot be written
    kUsage = 2,
    kUnusableModule = 3,  // not registered, or not usable
};

const char kUsageLine[] =
    "usage: check-logs LOGDIR --out OUTDIR [--correct-clocks] [--no-html] [--timings] [--module FILE | --registered] "
    "[--version]\n";
const char kExitCodes[] =
    "Writes OUTDIR/results.csv and results.html, OUTDIR/ubn/CALL.txt and CALL.html for every log checked\n"
    "and OUTDIR/rejected.txt; with --no-html no page (and no results.html of an earlier check).\n"
    "Exit codes: 0 checked, 1 the log folder cannot be listed or an output not written, 2 usage,\n"
    "3 the module cannot be used.";

struct Options {
    std::string logFolder, outFolder;
    bool pages = true;
    bool timings = false;
    bool correctClocks = false;
    ModuleSource module;  // the torvane.dll beside the program unless --module or --registered
};

// The reports go where no log is: OUTDIR neither LOGDIR nor inside it, nor LOGDIR inside OUTDIR,
// by the folders themselves, however the paths spell them.
bool FoldersApart(const Options& options, int& exitCode) {
    const char* clash = nullptr;
    if (options.outFolder.empty()) {
        std::fprintf(stderr, "%scheck-logs: --out is empty; give the folder for the results\n", kUsageLine);
        exitCode = kUsage;
        return false;
    }
    if (IsSameOrWithin(options.outFolder, options.logFolder))
        clash = NamesSameFile(options.outFolder, options.logFolder) ? "OUTDIR is LOGDIR" : "OUTDIR is inside LOGDIR";
    else if (IsSameOrWithin(options.logFolder, options.outFolder))
        clash = "LOGDIR is inside OUTDIR";
    if (clash == nullptr) return true;
    std::fprintf(stderr,
                 "%scheck-logs: %s (--out %s, LOGDIR %s); the results go into a folder of their own, apart "
                 "from the logs\n",
                 kUsageLine, clash, options.outFolder.c_str(), options.logFolder.c_str());
    exitCode = kUsage;
    return false;
}

// False when the program ends here, with `exitCode`: after the help, or a message on a wrong command line.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, int& exitCode) {
    CLI::App app("Cross-checks every Cabrillo log in LOGDIR and scores each through the contest module.", "check-logs");
    app.footer(kExitCodes);
    app.add_option("LOGDIR", options.logFolder, "the folder of submitted logs, every *.log, *.cbr and *.txt in it")
        ->required()
        ->type_name("");
    app.add_option("--out", options.outFolder, "the folder for the results, created when missing")
        ->required()
        ->type_name("OUTDIR");
    app.add_flag_callback(
        "--no-html", [&options] { options.pages = false; },
        "only results.csv, the reports and rejected.txt: half the files, for a quicker check");
    app.add_flag("--correct-clocks", options.correctClocks,
                 "compare each log's times with its clock offset added, as results.csv shows it");
    app.add_flag("--timings", options.timings, "print how long each phase took, on stderr");
    AddCommonOptions(app, options.module);
    if (!ParseCommandLine(app, kUsageLine, arguments, exitCode)) return false;
    return FoldersApart(options, exitCode);
}

// Each entry left out, one a line, for a message on the console: at most `shown` of them.
std::string LeftOut(const CheckedContest& contest, std::size_t shown) {
    std::string lines;
    std::size_t listed = 0;
    for (const ContestEntry& entry : contest.entries) {
        if (listed++ == shown) return lines + "  ... and " + std::to_string(contest.entries.size() - shown) + " more\n";
        lines += "  " + entry.fileName + " \xE2\x80\x94 " + entry.reason + "\n";
    }
    return lines;
}

int CheckLogs(const Options& options, const ModuleReplay& module, PhaseTimes& times) {
    std::string error;
    std::vector<ListedEntry> listed;
    OutputFolder out;
    if (!ListLogFolder(options.logFolder, listed, error) ||
        out.Open(options.outFolder, error) != OutputFolder::Opened::kReady) {
        std::fprintf(stderr, "check-logs: %s\n", error.c_str());
        return kFailed;
    }
    // The contest and its indexes are left for the process's end to take back, which comes once the
    // folder is in place: freeing their hundred thousand blocks one by one took 0.03 s under Wine.
    CheckedContest& contest = *new CheckedContest;
    contest.contestName = module.DisplayName();
    for (const BandEntry* band = module.Bands(); band->name != nullptr; ++band) contest.bandNames.push_back(band->name);
    ReadLogs(options.logFolder, listed, module, contest);
    times.Done("read",
               std::to_string(listed.size()) + " entries, " + std::to_string(QsoLinesRead(contest)) + " QSO lines");

    // From here until the reports are begun the work only computes: this thread, and the threads it
    // starts (which begin on its CPUs), keep off the file CPU meanwhile.
    KeepThisThreadOffFileCpus();
    AdmitLogs(contest.entries, CabrilloContestName(module.DisplayName()));
    ParallelFor(contest.entries.size(), [&contest](std::size_t i) {
        if (contest.entries[i].TakesPart()) MarkOtherBandLines(contest.entries[i], contest.bandNames);
    });
    const std::size_t taking = LogsTakingPart(contest);
    // A check of nothing replaces no earlier results.
    if (taking == 0) {
        std::fprintf(
            stderr, "check-logs: %s: %s; nothing written, earlier results left as they are\n%s",
            options.logFolder.c_str(),
            listed.empty()
                ? "the folder is empty"
                : ("no log can be checked, all " + std::to_string(listed.size()) + " entries are left out").c_str(),
            LeftOut(contest, 20).c_str());
        return kFailed;
    }
    // The calls are numbered beside the clock offsets, which they do not need: numbering is one
    // thread's work, the offsets every core's.
    const std::vector<const SubmittedLog*> submitted = SubmittedLogs(contest);
    NumberedCalls calls;
    std::thread numbering([&] { calls = NumberCalls(submitted); });
    FindClockOffsets(contest, options.correctClocks);
    std::size_t clocksOff = 0;
    for (const ContestEntry& entry : contest.entries) clocksOff += entry.clock.offset != 0;
    times.Done("admission, clock offsets",
               std::to_string(clocksOff) + " logs with a clock offset" + (options.correctClocks ? ", corrected" : ""));
    numbering.join();
    const CrossCheck& check = *new CrossCheck(submitted, std::move(calls));
    const std::size_t checkedLines = CheckedLines(contest);
    times.Done("cross-check indexes", std::to_string(taking) + " logs, " + std::to_string(checkedLines) + " QSO lines");

    KeepThisThreadOnStartCpus();
    if (!out.BeginReports(error)) {
        std::fprintf(stderr, "check-logs: %s\n", error.c_str());
        return kFailed;
    }
    const ScoredContest scored = ScoreAndWrite(contest, check, options.pages, out);
    if (scored.failure != ScoredContest::Failure::kNone) {
        std::fprintf(stderr, "check-logs: %s\n", scored.error.c_str());
        return scored.failure == ScoredContest::Failure::kModule ? kUnusableModule : kFailed;
    }
    times.Done("verdicts, replay, write",
               std::to_string(taking) + " contest objects in " + Seconds(scored.replaySeconds) + " on their thread, " +
                   std::to_string(taking) + (options.pages ? " reports and pages" : " reports") + " written in " +
                   Seconds(scored.writeSeconds) +
                   (options.pages ? ", results.html composed in " + Seconds(scored.resultsPageSeconds) : ""));
    if (!out.Finish(scored.resultsCsv, RejectedList(contest), error)) {
        std::fprintf(stderr, "check-logs: %s\n", error.c_str());
        return kFailed;
    }
    times.Done("results, folder in place");

    const std::string reportFolder = PathIn(options.outFolder, kReportsFolderName);
    std::string summary = "Checked " + std::to_string(taking) + " of " + std::to_string(listed.size()) +
                          " entries in " + options.logFolder + " (" + std::to_string(listed.size() - taking) +
                          " left out), " + std::to_string(checkedLines) + " QSO lines\n";
    summary += "  " + PathIn(options.outFolder, "results.csv") + (options.pages ? " and results.html\n  " : "\n  ") +
               reportFolder +
               (options.pages ? "/ (a report and a page per log checked)\n  " : "/ (a report per log checked)\n  ") +
               PathIn(options.outFolder, "rejected.txt") + "\n";
    std::fputs(summary.c_str(), stdout);
    std::fflush(stdout);  // seen before the earlier set is removed, when `out` goes
    return kChecked;
}

}  // namespace

int main() {
    Options options;
    int exitCode = kChecked;
    SetUpStandardStreams();
    if (!ParseOptions(Utf8Arguments(), options, exitCode)) return exitCode;
    ChooseModuleSource(options.module);
    TakeTheCpusTheCallerAllows();
    KeepThisThreadOnStartCpus();

    PhaseTimes times;
    if (FAILED(InitializeComForModule())) {
        std::fprintf(stderr, "check-logs: COM could not be initialised\n");
        return kUnusableModule;
    }
    {
        ModuleReplay module;
        std::string error;
        bool notRegistered = false;
        if (module.Open(error, notRegistered)) {
            times.Done("module", "the class factory and the tables");
            exitCode = CheckLogs(options, module, times);
        } else {
            std::fprintf(stderr, "check-logs: %s\n", error.c_str());
            exitCode = kUnusableModule;
        }
    }
    CoUninitialize();
    if (options.timings) std::fprintf(stderr, "check-logs: %s\n%s", CpuPlacementText().c_str(), times.Text().c_str());
    return exitCode;
}
