/*
 * Turns the command line into an Options and checks that the files it names are different ones.
 * DescribeOptions binds the options to fields of the caller's struct, so the parse itself fills it
 * and nothing is copied out afterwards. OutputPathsDistinct reads those fields, so it only has
 * meaning after a ParseOptions that returned true. Both functions report failure by returning
 * false.
 */
#include "tools/score-log/score_log_options.h"

#include "tools/host_side/command_line.h"
#include "tools/host_side/file_identity.h"

#include <cstdio>
#include <iterator>

namespace {

// Written by hand, apart from the registrations in DescribeOptions: an option added or renamed
// there has to be changed here too.
const char kUsageLine[] =
    "usage: score-log LOG [--state FILE] [--sheet FILE] [--json FILE] [--html FILE] [--setup] [--show-mults]\n"
    "                 [--all-fill-ins] [--module FILE | --registered] [--version]\n";
// These numbers repeat the values of enum ExitCode, so the two must change together.
const char kExitCodes[] =
    "Exit codes: 0 scored, 4 scored with warnings (listed at the end of the report), 1 the log cannot be\n"
    "used (or an output file not written), 2 usage, 3 the module cannot be used.";

// The app keeps references to the fields of `options`, which must therefore outlive the parse.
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
    AddCommonOptions(app, options.module);
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& arguments, Options& options, int& exitCode) {
    CLI::App app("Scores the Cabrillo log LOG through the contest module, as Karvel does.", "score-log");
    DescribeOptions(app, options);
    return ParseCommandLine(app, kUsageLine, arguments, exitCode);
}

bool OutputPathsDistinct(const Options& options) {
    // The paths are held by reference, so the table is valid only while `options` lives.
    const struct {
        const char* option;
        const std::string& path;
    } outputs[] = {{"--state", options.statePath},
                   {"--sheet", options.sheetPath},
                   {"--json", options.jsonPath},
                   {"--html", options.htmlPath}};
    // The log is compared with each named output first, since writing over it would lose the
    // input.
    for (const auto& output : outputs) {
        if (output.path.empty()) continue;
        if (NamesSameFile(output.path, options.logPath)) {
            std::fprintf(stderr, "score-log: %s %s names the log itself; give another file\n", output.option,
                         output.path.c_str());
            return false;
        }
    }
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        // Starting at i + 1 compares each pair once and no output with itself. With --json out.txt
        // --html out.txt, i = 2 and j = 3 meet and the run is refused.
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            // Two options left out both hold empty paths, which must not count as one file.
            if (outputs[i].path.empty() || outputs[j].path.empty()) continue;
            if (!NamesSameFile(outputs[i].path, outputs[j].path)) continue;
            std::fprintf(stderr, "score-log: %s and %s name one file (%s); give two\n", outputs[i].option,
                         outputs[j].option, outputs[j].path.c_str());
            return false;
        }
    }
    return true;
}
