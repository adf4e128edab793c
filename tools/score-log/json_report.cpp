#include "tools/score-log/json_report.h"

#include "resources/version.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;  // the fields in the order written, as a person reads them

Json Lines(const std::vector<html::LogWarning>& warnings) {
    // Starting from an array makes an empty list print as [] and not as null.
    Json list = Json::array();
    for (const html::LogWarning& warning : warnings) list.push_back({{"line", warning.line}, {"text", warning.text}});
    return list;
}

Json Lines(const std::vector<CabrilloProblem>& problems) {
    Json list = Json::array();
    for (const CabrilloProblem& problem : problems) list.push_back({{"line", problem.line}, {"text", problem.message}});
    return list;
}

}  // namespace

std::string JsonReport(const ScoreReport& report) {
    const CabrilloLog& log = *report.log;
    const ReplayResult& replay = *report.replay;
    Json json;
    json["scored_by"] = "score-log " TORVANE_VERSION;
    json["log"] = report.logPath;
    json["contest"] = report.contestName;
    json["call"] = report.callSign;
    json["operator"] = {{"name", report.operatorName}, {"number", report.operatorNumber}, {"how", report.operatorHow}};
    json["category"] = CategoryText(report.category.category);
    json["qsos"] = report.bands.back().qsos;
    json["dupes"] = report.bands.back().dupes;
    json["other_band"] = report.bands.back().otherBand;
    json["multipliers"] = report.multipliers;
    json["points"] = report.points;
    json["score"] = report.score;
    json["claimed"] = log.hasClaimedScore ? Json(log.claimedScore) : Json(nullptr);

    Json bands = Json::array();
    for (std::size_t row = 0; row + 1 < report.bands.size(); ++row) {
        const html::BandRow& band = report.bands[row];
        bands.push_back({{"name", band.band},
                         {"qsos", band.qsos},
                         {"dupes", band.dupes},
                         {"other_band", band.otherBand},
                         {"points", band.points},
                         {"new_multipliers", band.multipliers}});
    }
    json["bands"] = bands;

    Json dupes = Json::array();
    for (const DupeQso& dupe : replay.dupeQsos)
        dupes.push_back({{"line", dupe.line},
                         {"call", dupe.call},
                         {"band", report.bands[dupe.bucket].band},
                         {"first_line", dupe.firstLine}});
    json["dupe_qsos"] = dupes;

    Json otherBand = Json::array();
    for (const OtherBandQso& qso : replay.otherBandQsos)
        otherBand.push_back({{"line", qso.line}, {"call", qso.call}, {"band", report.bands[qso.bucket].band}});
    json["other_band_qsos"] = otherBand;
    json["warnings"] = Lines(report.warnings);
    json["bad_lines"] = Lines(report.badLines);
    json["x_qso_skipped"] = log.skippedXQsos;

    Json differences = Json::array();
    for (const FillInDifference& difference : replay.differences)
        differences.push_back({{"line", difference.line},
                               {"call", difference.call},
                               {"logged", {{"name", difference.loggedName}, {"number", difference.loggedNumber}}},
                               {"filled", {{"name", difference.filledName}, {"number", difference.filledNumber}}}});
    json["fillin_differences"] = differences;

    // A log's header may hold bytes that are no UTF-8 (an operator's name in another code page).
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
