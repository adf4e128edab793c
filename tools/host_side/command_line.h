// The command line of a program of ours, read with CLI11: the help opens with the program's own
// one-line usage, as does every message about a wrong command line.
#pragma once

#include "resources/version.h"
#include "tools/host_side/module_loader.h"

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
// What every program of ours takes beside its own options: its version, and where it takes the
// contest module from (module_loader.h).
inline void AddCommonOptions(CLI::App& app, ModuleSource& module) {
    app.set_version_flag("--version", app.get_name() + " " + TORVANE_VERSION, "print the version and end");
    CLI::Option* file = app.add_option_function<std::string>(
                               "--module",
                               [&module](const std::string& path) {
                                   module.kind = ModuleSource::Kind::kFile;
                                   module.file = path;
                               },
                               "score with this torvane.dll instead of the one beside the program")
                            ->type_name("FILE");
    CLI::Option* registered = app.add_flag_callback(
        "--registered", [&module] { module.kind = ModuleSource::Kind::kRegistered; },
        "create the module by its CLSID, as Karvel does: it must be registered with regsvr32");
    file->excludes(registered);
}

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
    } catch (const CLI::CallForVersion& version) {
        std::printf("%s\n", version.what());
        exitCode = 0;
        return false;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s%s: %s (--help tells more)\n", usageLine, app.get_name().c_str(), error.what());
        exitCode = 2;
        return false;
    }
    return true;
}
