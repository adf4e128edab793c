// score-log: scores a contest log through the registered contest module, over COM, the way
// Karvel drives it, and prints what Karvel would show.
#include "host/contest_interfaces.h"
#include "host/guids.h"
#include "hostsim/karvcore/karvcore.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/com_ptr.h"
#include "tools/host_side/command_line.h"
#include "tools/host_side/file_identity.h"
#include "tools/host_side/host_log.h"
#include "tools/host_side/host_score.h"
#include "tools/host_side/log_file.h"
#include "tools/host_side/log_replay.h"
#include "tools/host_side/log_sheet_writer.h"
#include "tools/host_side/message_text.h"
#include "tools/host_side/operator_setup.h"
#include "tools/host_side/program_start.h"
#include "tools/host_side/score_display.h"
#include "tools/host_side/wide_path.h"
#include "tools/score-log/html_report.h"
#include "tools/score-log/json_report.h"
#include "tools/score-log/log_warnings.h"
#include "tools/score-log/run_outputs.h"
#include "tools/score-log/score_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum ExitCode {
    kScored = 0,
    kUnusableLog = 1,  // unreadable, no QSOs, another contest's log; or an output file cannot be written
    kUsage = 2,
    kUnusableModule = 3,      // not registered, or its setup could not be completed
    kScoredWithWarnings = 4,  // scored, but the report ends in warnings
};

const char kUsageLine[] =
    "usage: score-log LOG [--state FILE] [--sheet FILE] [--json FILE] [--html FILE] [--setup] [--show-mults]\n"
    "                 [--all-fill-ins]\n";
const char kExitCodes[] =
    "Exit codes: 0 scored, 4 scored with warnings (listed at the end of the report), 1 the log cannot be\n"
    "used (or an output file not written), 2 usage, 3 the module cannot be used.";

struct Options {
    std::string logPath, statePath, sheetPath, jsonPath, htmlPath;
    bool setup = false, showMults = false, allDifferences = false;
};

void DescribeOptions(CLI::App& app, Options& options) {
    app.footer(kExitCodes);
    app.add_option("LOG", options.logPath, "the Cabrillo log to score")->required()->type_name("");
    app.add_option("--state", options.statePath, "keep the operator's name and number in this structured-storage file")
        ->type_name("FILE");
    app.add_option("--sheet", options.sheetPath, "write the log sheet, 50 QSOs a page")->type_name("FILE");
    app.add_option("--json", options.jsonPath, "write the whole report as JSON")->type_name("FILE");
    app.add_option("--html", options.htmlPath, "write the report as one HTML page, with charts of the contest")
        ->type_name("FILE");
    app.add_flag("--setup", options.setup, "open the setup dialog for you instead of filling it in from the log");
    app.add_flag("--show-mults", options.showMults, "open the multiplier display and keep it up until it is closed");
    app.add_flag("--all-fill-ins", options.allDifferences, "list every fill-in difference, not the first few");
}

// False when the program ends here, with `exitCode`: after the help, or a message on a wrong command line.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, int& exitCode) {
    CLI::App app("Scores the Cabrillo log LOG through the registered contest module, as Karvel does.", "score-log");
    DescribeOptions(app, options);
    return ParseCommandLine(app, kUsageLine, arguments, exitCode);
}

// Outputs replace their files: one that names the log, or the other output, would destroy what
// the run reads or writes.
bool OutputPathsDistinct(const Options& options) {
    const struct {
        const char* option;
        const std::string& path;
    } outputs[] = {{"--state", options.statePath},
                   {"--sheet", options.sheetPath},
                   {"--json", options.jsonPath},
                   {"--html", options.htmlPath}};
    for (const auto& output : outputs) {
        if (output.path.empty()) continue;
        if (NamesSameFile(output.path, options.logPath)) {
            std::fprintf(stderr, "score-log: %s %s names the log itself; give another file\n", output.option,
                         output.path.c_str());
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            if (outputs[i].path.empty() || outputs[j].path.empty()) continue;
            if (!NamesSameFile(outputs[i].path, outputs[j].path)) continue;
            std::fprintf(stderr, "score-log: %s and %s name one file (%s); give two\n", outputs[i].option,
                         outputs[j].option, outputs[j].path.c_str());
            return false;
        }
    }
    return true;
}

// Unix line ends on both streams, and stdout written in large blocks: a console under Wine takes
// every write separately, so a character at a time made the report slow on a terminal.
void SetUpOutput() {
    SetUpStandardStreams();
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}

void ReportProblems(const std::string& path, const std::vector<CabrilloProblem>& problems) {
    for (const CabrilloProblem& problem : problems)
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), problem.line, problem.message.c_str());
}

BOOL CALLBACK FindVisibleWindowOfProcess(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// Keeps the multiplier display working until the person closes its window.
void RunUntilWindowsClosed() {
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        bool open = false;
        EnumWindows(FindVisibleWindowOfProcess, reinterpret_cast<LPARAM>(&open));
        if (!open) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 250, QS_ALLINPUT);
    }
}

bool MultDisplayRegistered() {
    CLSID server{};
    return SUCCEEDED(CLSIDFromProgID(L"karvel.multdisp", &server));
}

// Everything after the log is read, with COM initialised and the module created. The host log
// and the display outlive the module, which holds on to both.
int ScoreWithModule(IContest* contest, const Options& options, const CabrilloLog& log, HostLog& hostLog,
                    BandRowDisplay& display, OutputSet& outputs) {
    const char* displayName = "";
    contest->GetContestInfo(nullptr, nullptr, &displayName);
    const std::string contestTag = CabrilloContestName(displayName);
    if (!log.contest.empty() && log.contest != contestTag) {
        std::fprintf(stderr, "%s:%d: CONTEST is %s; this module scores %s\n", options.logPath.c_str(), log.contestLine,
                     ShortField(log.contest).c_str(), contestTag.c_str());
        return kUnusableLog;
    }

    KarvcoreSetScoreDisplay(&display);  // the module's AttachHost fetches it through KARVCORE
    contest->AttachHost(&hostLog);

    const CabrilloQso& first = log.qsos.front();
    const StageStateFile stageState = [&](std::wstring& temporary, std::string& stageError) {
        return outputs.StageFile(options.statePath, temporary, stageError);
    };
    const OperatorSetup setup{options.statePath, stageState, options.setup, std::string(first.sentName),
                              std::string(first.sentNumber)};
    OperatorSetupResult operatorSetup;
    std::string error;
    std::fflush(stdout);  // what is printed so far is on the screen while a person sees the dialog
    const SetupOutcome setupOutcome = SetUpOperator(contest, setup, operatorSetup, error);
    if (setupOutcome != SetupOutcome::kDone) {
        std::fprintf(stderr, "score-log: operator setup: %s\n", error.c_str());
        return setupOutcome == SetupOutcome::kStateFileUnusable ? kUnusableLog : kUnusableModule;
    }
    ComPtr<IContestReport> report;
    ComPtr<IContestTotals> totals;
    contest->QueryInterface(IID_IContestReport, report.OutVoid());
    contest->QueryInterface(IID_IContestTotals, totals.OutVoid());
    if (!report || !totals) {
        std::fprintf(stderr, "score-log: the module does not answer IContestReport and IContestTotals\n");
        return kUnusableModule;
    }
    const std::string callSign = log.callSign.empty() ? std::string(first.sentCall) : log.callSign;
    report->SetOwnCall(callSign.c_str());

    if (options.showMults) {
        if (MultDisplayRegistered())
            contest->ShowMultDisplay(0);
        else
            std::fprintf(stderr, "score-log: no multiplier display server (karvel.multdisp) is registered\n");
    }

    contest->ResetScore();
    ReplayResult replay;
    if (!ReplayLog(contest, log, hostLog, replay, error)) {
        std::fprintf(stderr, "score-log: %s\n", error.c_str());
        return kUnusableModule;
    }
    ReportProblems(options.logPath, replay.problems);

    ScoreReport summary;
    summary.logPath = options.logPath;
    summary.callSign = callSign;
    summary.operatorFullName = log.name;
    summary.categories = log.categories;
    summary.contestName = displayName;
    summary.operatorName = operatorSetup.name;
    summary.operatorNumber = operatorSetup.number;
    summary.operatorHow = operatorSetup.how;
    summary.replay = &replay;
    summary.bands = BandRows(replay, display.Column(BandRowDisplay::kNewMultipliersColumn, replay.qsos.size()));
    std::int32_t multipliers = 0, points = 0, score = 0;
    totals->GetTotals(&multipliers, &points);
    report->GetScore(&score);
    summary.multipliers = multipliers;
    summary.points = points;
    summary.score = ScoreShown(multipliers, points, score);
    summary.claimedScoreLine = log.claimedScoreLine;
    summary.claimedScoreText = log.claimedScoreText;
    summary.hasClaimedScore = log.hasClaimedScore;
    summary.claimedScore = log.claimedScore;
    summary.badLines = log.problems;
    summary.badLines.insert(summary.badLines.end(), replay.problems.begin(), replay.problems.end());
    std::stable_sort(summary.badLines.begin(), summary.badLines.end(),
                     [](const CabrilloProblem& a, const CabrilloProblem& b) { return a.line < b.line; });
    summary.skippedXQsos = log.skippedXQsos;
    summary.allDifferences = options.allDifferences;
    const ScoredOperator scoredOperator{summary.operatorName, summary.operatorNumber, operatorSetup.fromStateFile,
                                        options.statePath};
    summary.warnings = CollectWarnings(log, replay, multipliers, summary.score, score, scoredOperator);
    PrintReport(summary, stdout);

    // The outputs asked for on the command line: composed only then, and switched in together.
    std::vector<std::string> written;
    int pages = 0;
    std::string sheet;
    // `what` opens the line naming the file; `inMessage` names it in a message.
    const auto stage = [&](const std::string& path, const char* what, const char* inMessage, auto compose) {
        if (path.empty()) return true;
        std::string contents;
        if (!compose(contents) || !outputs.StageContents(path, contents, error)) {
            error = inMessage + (": " + error);
            return false;
        }
        written.push_back(std::string(what) + ": " + path);
        return true;
    };
    const bool staged =
        stage(options.sheetPath, "Log sheet", "log sheet",
              [&](std::string& contents) {
                  return ComposeLogSheet(contest, hostLog.Qsos(), replay.sources, contents, pages, error);
              }) &&
        stage(options.jsonPath, "JSON report", "JSON report",
              [&](std::string& contents) { return (contents = JsonReport(summary), true); }) &&
        stage(options.htmlPath, "HTML report", "HTML report",
              [&](std::string& contents) { return (contents = HtmlReport(summary), true); });
    if (!staged || !outputs.Switch(error)) {
        std::fprintf(stderr, "score-log: %s; no output replaced\n", error.c_str());
        return kUnusableLog;
    }
    for (std::string& line : written) {
        if (line.rfind("Log sheet: ", 0) == 0) line += ", " + std::to_string(pages) + " pages";
        std::printf("%s\n", line.c_str());
    }
    PrintWarnings(summary, stdout);
    std::fflush(stdout);

    if (options.showMults && MultDisplayRegistered()) {
        std::printf("The multiplier display is open; close its window to finish.\n");
        std::fflush(stdout);
        RunUntilWindowsClosed();
    }
    return summary.warnings.empty() ? kScored : kScoredWithWarnings;
}

}  // namespace

int main() {
    SetUpOutput();
    Options options;
    int exitCode = kScored;
    if (!ParseOptions(Utf8Arguments(), options, exitCode)) return exitCode;
    if (!OutputPathsDistinct(options)) return kUsage;

    // Before anything else: a switch of these outputs that an earlier run left cut off is completed.
    std::string error;
    RunOutputs outputs({options.statePath, options.sheetPath, options.jsonPath, options.htmlPath});
    if (!outputs.Begin(error)) {
        std::fprintf(stderr, "score-log: %s\n", error.c_str());
        return kUnusableLog;
    }
    CabrilloLog log;
    std::vector<char> bytes;
    if (!ReadLogFile(Wide(options.logPath), bytes, error)) {
        std::fprintf(stderr, "%s: cannot read the log: %s\n", options.logPath.c_str(), error.c_str());
        return kUnusableLog;
    }
    ParseCabrillo(std::move(bytes), log);
    ReportProblems(options.logPath, log.problems);
    if (log.qsos.empty()) {
        std::fprintf(stderr, "%s: no QSOs to score (%zu bad lines)\n", options.logPath.c_str(), log.problems.size());
        return kUnusableLog;
    }

    if (FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "score-log: COM could not be initialised\n");
        return kUnusableModule;
    }
    exitCode = kUnusableModule;
    HostLog hostLog;
    BandRowDisplay display;
    {
        ComPtr<IContest> contest;
        const HRESULT created =
            CoCreateInstance(CLSID_TorvaneContest, nullptr, CLSCTX_INPROC_SERVER, IID_IContest, contest.OutVoid());
        if (created == REGDB_E_CLASSNOTREG) {
            std::fprintf(stderr,
                         "score-log: the contest module is not registered (0x%08lX); register it with "
                         "regsvr32 torvane.dll\n",
                         static_cast<unsigned long>(created));
        } else if (FAILED(created) || !contest) {
            std::fprintf(stderr, "score-log: the contest module could not be created (0x%08lX)\n",
                         static_cast<unsigned long>(created));
        } else {
            exitCode = ScoreWithModule(contest.Get(), options, log, hostLog, display, outputs.Set());
        }
    }
    KarvcoreSetScoreDisplay(nullptr);
    CoUninitialize();
    return exitCode;
}
