// The command line of a program of ours, read with CLI11: the help opens with the program's own
// one-line usage, as does every message about a wrong command line.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class UsageFormatter final : public CLI::Formatter {
public:
    explicit UsageFormatter(std::string usageLine) : usageLine_(std::move(usageLine)) {}
    std::string make_usage(const CLI::App*, std::string) const override { return usageLine_; }

private:
    std::string usageLine_;
};

// Parses the command line into what `app` describes. False when the program ends here, with
// `exitCode`: 0 after the help, 2 after a message on a wrong command line.
// `arguments` start with the program's own name.
inline bool ParseCommandLine(CLI::App& app, const char* usageLine, const std::vector<std::string>& arguments,
                             int& exitCode) {
    app.formatter(std::make_shared<UsageFormatter>(usageLine));
    app.allow_windows_style_options(false);  // a path may start with a slash
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        if (!reversed.empty()) reversed.pop_back();  // CLI11 takes them last first, without the name
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        exitCode = 0;
        return false;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s%s: %s (--help tells more)\n", usageLine, app.get_name().c_str(), error.what());
        exitCode = 2;
        return false;
    }
    return true;
}
