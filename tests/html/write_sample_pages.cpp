// Writes the sample reports into a folder, as the programs will write theirs: two score-log
// pages, results.html, and under ubn/ the pages of the stations of a small contest. For the
// browser test, and to look at.
//   html_sample_pages OUTDIR
#include "tests/html/sample_reports.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
bool Write(const std::filesystem::path& path, const std::string& contents) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    if (!out) std::fprintf(stderr, "html_sample_pages: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: html_sample_pages OUTDIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // What an earlier run left, a page of a log no longer in the sample, say, goes first.
    std::error_code error;
    std::filesystem::remove_all(folder, error);

    bool written = Write(folder / "score-log.html", html::ScoreLogPageHtml(sample::FullLog()));
    written =
        Write(folder / "score-log-short.html", html::ScoreLogPageHtml(sample::ShortLogWithWrongClaim())) && written;
    const html::ResultsPage results = sample::CheckedLogs();
    written = Write(folder / results.resultsFileName, html::ResultsPageHtml(results)) && written;
    const std::vector<html::CallPage> stations = sample::StationPages();
    for (const html::CallPage& station : stations)
        written = Write(folder / station.pageHref, html::CallPageHtml(station)) && written;
    if (written) std::printf("html_sample_pages: %zu pages in %s\n", stations.size() + 3, folder.string().c_str());
    return written ? 0 : 1;
}
