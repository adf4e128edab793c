// score-log: scores a contest log through the registered contest module, over COM, the way
// Karvel drives it, and prints what Karvel would show.
#include "host/contest_interfaces.h"
#include "host/guids.h"
#include "hostsim/karvcore/karvcore.h"
#include "tools/host_side/cabrillo_reader.h"
#include "tools/host_side/com_ptr.h"
#include "tools/host_side/file_identity.h"
#include "tools/host_side/host_log.h"
#include "tools/host_side/log_replay.h"
#include "tools/host_side/log_sheet_writer.h"
#include "tools/host_side/operator_setup.h"
#include "tools/host_side/replace_file.h"
#include "tools/host_side/score_display.h"
#include "tools/score-log/score_report.h"

#include <fcntl.h>
#include <io.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum ExitCode {
    kScored = 0,
    kUnusableLog = 1,  // unreadable, no QSOs, another contest's log; or the sheet cannot be written
    kUsage = 2,
    kUnusableModule = 3,  // not registered, or its setup could not be completed
};

const char kUsageText[] =
    "usage: score-log LOG [--state FILE] [--sheet FILE] [--setup] [--show-mults]\n"
    "  Scores the Cabrillo log LOG through the registered contest module, as Karvel does.\n"
    "  --state FILE   keep the operator's name and number in this structured-storage file\n"
    "  --sheet FILE   write the log sheet, 50 QSOs a page\n"
    "  --setup        open the setup dialog for you instead of filling it in from the log\n"
    "  --show-mults   open the multiplier display and keep it up until it is closed\n"
    "Exit codes: 0 scored, 1 the log cannot be used (or the sheet not written), 2 usage,\n"
    "3 the module cannot be used.\n";

struct Options {
    std::string logPath, statePath, sheetPath;
    bool setup = false, showMults = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--state" || argument == "--sheet") && i + 1 < argc) {
            (argument == "--state" ? options.statePath : options.sheetPath) = argv[++i];
        } else if (argument == "--setup") {
            options.setup = true;
        } else if (argument == "--show-mults") {
            options.showMults = true;
        } else if (argument.empty() || argument[0] == '-' || !options.logPath.empty()) {
            return false;
        } else {
            options.logPath = argument;
        }
    }
    return !options.logPath.empty();
}

// Outputs replace their files: one that names the log, or the other output, would destroy what
// the run reads or writes.
bool OutputPathsDistinct(const Options& options) {
    const struct {
        const char* option;
        const std::string& path;
    } outputs[] = {{"--state", options.statePath}, {"--sheet", options.sheetPath}};
    for (const auto& output : outputs) {
        if (output.path.empty()) continue;
        if (NamesSameFile(output.path, options.logPath)) {
            std::fprintf(stderr, "score-log: %s %s names the log itself; give another file\n", output.option,
                         output.path.c_str());
            return false;
        }
    }
    if (!options.statePath.empty() && !options.sheetPath.empty() &&
        NamesSameFile(options.statePath, options.sheetPath)) {
        std::fprintf(stderr, "score-log: --state and --sheet name one file (%s); give two\n",
                     options.sheetPath.c_str());
        return false;
    }
    return true;
}

// Unix line ends on both streams, and stdout written in large blocks: a console under Wine takes
// every write separately, so a character at a time made the report slow on a terminal.
void SetUpStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}

void ReportProblems(const std::string& path, const std::vector<CabrilloProblem>& problems) {
    for (const CabrilloProblem& problem : problems)
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), problem.line, problem.message.c_str());
}

// "Dravik Torvane" is written DRAVIK-TORVANE in a log's CONTEST tag.
std::string CabrilloContestName(const char* displayName) {
    std::string name;
    for (const char* c = displayName; *c != '\0'; ++c)
        name += *c == ' ' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return name;
}

std::string SentColumn(IContestReport* report, int column) {
    char text[kColumnTextSize] = "";
    report->FormatSentColumn(nullptr, column, text);
    std::string trimmed(text);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    return trimmed;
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
                    BandRowDisplay& display) {
    const char* displayName = "";
    contest->GetContestInfo(nullptr, nullptr, &displayName);
    const std::string contestTag = CabrilloContestName(displayName);
    if (!log.contest.empty() && log.contest != contestTag) {
        std::fprintf(stderr, "%s:%d: CONTEST is %s; this module scores %s\n", options.logPath.c_str(), log.contestLine,
                     log.contest.c_str(), contestTag.c_str());
        return kUnusableLog;
    }

    KarvcoreSetScoreDisplay(&display);  // the module's AttachHost fetches it through KARVCORE
    contest->AttachHost(&hostLog);

    const CabrilloQso& first = log.qsos.front();
    const OperatorSetup setup{options.statePath, options.setup, first.sentName, first.sentNumber};
    OperatorSetupResult operatorSetup;
    std::string error;
    std::fflush(stdout);  // what is printed so far is on the screen while a person sees the dialog
    if (!SetUpOperator(contest, setup, operatorSetup, error)) {
        std::fprintf(stderr, "score-log: operator setup: %s\n", error.c_str());
        return kUnusableModule;
    }
    ComPtr<IContestReport> report;
    ComPtr<IContestTotals> totals;
    contest->QueryInterface(IID_IContestReport, report.OutVoid());
    contest->QueryInterface(IID_IContestTotals, totals.OutVoid());
    if (!report || !totals) {
        std::fprintf(stderr, "score-log: the module does not answer IContestReport and IContestTotals\n");
        return kUnusableModule;
    }
    const std::string callSign = log.callSign.empty() ? first.sentCall : log.callSign;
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
    summary.contestName = displayName;
    summary.operatorName = SentColumn(report.Get(), 1);
    summary.operatorNumber = SentColumn(report.Get(), 2);
    summary.operatorHow = operatorSetup.how;
    summary.replay = &replay;
    summary.display = &display;
    std::int32_t multipliers = 0, points = 0, score = 0;
    totals->GetTotals(&multipliers, &points);
    report->GetScore(&score);
    summary.multipliers = multipliers;
    summary.points = points;
    summary.score = score;
    summary.hasClaimedScore = log.hasClaimedScore;
    summary.claimedScore = log.claimedScore;
    summary.badLines = log.problems.size() + replay.problems.size();
    summary.skippedXQsos = log.skippedXQsos;
    PrintReport(summary, stdout);

    if (!options.sheetPath.empty()) {
        int pages = 0;
        const auto writeSheet = [&](const std::string& temporary, std::string& writeError) {
            return WriteLogSheet(contest, hostLog.Qsos(), temporary, pages, writeError);
        };
        if (!ReplaceFileWith(options.sheetPath, writeSheet, error)) {
            std::fprintf(stderr, "score-log: log sheet: %s\n", error.c_str());
            return kUnusableLog;
        }
        std::printf("Log sheet: %s, %d pages\n", options.sheetPath.c_str(), pages);
    }
    std::fflush(stdout);

    if (options.showMults && MultDisplayRegistered()) {
        std::printf("The multiplier display is open; close its window to finish.\n");
        std::fflush(stdout);
        RunUntilWindowsClosed();
    }
    return kScored;
}

}  // namespace

int main(int argc, char** argv) {
    SetUpStandardStreams();
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    if (!OutputPathsDistinct(options)) return kUsage;

    CabrilloLog log;
    std::string error;
    if (!ReadCabrillo(options.logPath, log, error)) {
        std::fprintf(stderr, "%s: cannot read the log: %s\n", options.logPath.c_str(), error.c_str());
        return kUnusableLog;
    }
    ReportProblems(options.logPath, log.problems);
    if (log.qsos.empty()) {
        std::fprintf(stderr, "%s: no QSOs to score (%zu bad lines)\n", options.logPath.c_str(), log.problems.size());
        return kUnusableLog;
    }

    if (FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "score-log: COM could not be initialised\n");
        return kUnusableModule;
    }
    int exitCode = kUnusableModule;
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
            exitCode = ScoreWithModule(contest.Get(), options, log, hostLog, display);
        }
    }
    KarvcoreSetScoreDisplay(nullptr);
    CoUninitialize();
    return exitCode;
}
