#include "tools/host_side/log_sheet_writer.h"

#include "host/guids.h"
#include "tools/host_side/append_formatted.h"
#include "tools/host_side/com_ptr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kContestNameSize = 15;  // what GetContestName writes
constexpr int kFooterSize = 200;
enum Alignment { kLeft, kRight };

// `text` in a column at least `width` wide, then two spaces.
void AppendPadded(std::string& line, std::string_view text, std::size_t width, Alignment alignment) {
    const std::size_t padding = text.size() < width ? width - text.size() : 0;
    if (alignment == kRight) line.append(padding, ' ');
    line.append(text);
    if (alignment == kLeft) line.append(padding, ' ');
    line.append(2, ' ');
}

// The host's columns of a sheet line, as Karvel prints them: number, date, time, frequency, mode.
void AppendHostColumns(std::string& line, std::string_view number, std::string_view date, std::string_view time,
                       std::string_view frequency, std::string_view mode) {
    AppendPadded(line, number, 4, kRight);
    AppendPadded(line, date, 10, kLeft);
    AppendPadded(line, time, 4, kLeft);
    AppendPadded(line, frequency, 5, kRight);
    AppendPadded(line, mode, 2, kLeft);
}
constexpr char kDupeMark[] = "DUPE";
constexpr char kOtherBandMark[] = "OTHER BAND";

// The host's mark at the end of a QSO's line: empty for a QSO that counts.
const char* StatusMark(char status) {
    switch (status) {
        case kDupeStatus: return kDupeMark;
        case kOtherBandStatus: return kOtherBandMark;
        default: return "";
    }
}

std::string Trimmed(const char* text) {
    std::string result(text);
    while (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}

// A column heading as wide as the column's text, the last character a separating space.
std::string Heading(const char* title, std::size_t width) {
    std::string heading(title != nullptr ? title : "");
    if (width == 0) return "";
    heading.resize(width - 1, ' ');
    return heading + " ";
}

class SheetWriter {
public:
    SheetWriter(IContest* contest, IContestReport* report) : contest_(contest), report_(report) {
        contest_->GetContestInfo(nullptr, &columns_, nullptr);
        report_->GetSentColumnCount(&sentCount_);
        report_->GetReceivedColumnCount(&receivedCount_);
        for (const ColumnEntry* column = columns_; column->title != nullptr; ++column, ++columnCount_)
            if (columnCount_ >= receivedCount_ && column->offset >= 0) extraColumns_.push_back(column);
    }

    // The whole sheet: every page with its QSO lines and the module's footer, then the totals.
    std::string Write(const std::deque<LoggedQso>& qsos, const std::vector<const CabrilloQso*>& sources, int& pages) {
        char name[kContestNameSize] = "", ownCall[kColumnTextSize] = "";
        report_->GetContestName(name);
        report_->FormatSentColumn(nullptr, 0, ownCall);
        const int pageCount = static_cast<int>((qsos.size() + kQsosPerPage - 1) / kQsosPerPage);
        // A line is about 100 characters: one allocation for the sheet of a long log, not a copy
        // at every doubling.
        sheet_.reserve(qsos.size() * 128 + static_cast<std::size_t>(pageCount) * 512);
        std::size_t dupes = 0, otherBand = 0;
        for (std::size_t first = 0; first < qsos.size(); first += kQsosPerPage) {
            ++pages;
            Append("%s log sheet of %s, page %d of %d\n\n", name, Trimmed(ownCall).c_str(), pages, pageCount);
            for (std::size_t i = first; i < qsos.size() && i < first + kQsosPerPage; ++i) {
                QsoRecord* record = const_cast<QsoRecord*>(&qsos[i].record);
                if (i == first) WriteHeadings(record);
                WriteLine(i + 1, *sources[i], record);
                if (record->status == kDupeStatus) ++dupes;
                if (record->status == kOtherBandStatus) ++otherBand;
                contest_->AddPageQso(record);
            }
            char footer[kFooterSize] = "";
            contest_->GetPageFooter(footer, kFooterSize);
            Append("%s\n\n", footer);
        }
        std::int32_t score = 0;
        report_->GetScore(&score);
        Append("Dupes: %zu, marked %s; they bring no points and no multiplier.\n", dupes, kDupeMark);
        if (otherBand != 0)
            Append("Other band: %zu, marked %s; off the band of the entry, they are not counted.\n", otherBand,
                   kOtherBandMark);
        Append("Score: %ld\n", static_cast<long>(score));
        return std::move(sheet_);
    }

private:
    template <typename... Arguments>
    void Append(const char* format, Arguments... arguments) {
        AppendFormatted(sheet_, format, arguments...);
    }

    // The host's own columns come first, the module's after them, a status mark last.
    void WriteHeadings(QsoRecord* record) {
        std::string line;
        AppendHostColumns(line, "#", "Date", "Time", "Freq", "Mo");
        char text[kColumnTextSize];
        for (int column = 0; column < sentCount_; ++column) {
            report_->FormatSentColumn(record, column, text);
            line += Heading(TitleOf(column), std::strlen(text));
        }
        for (int column = 0; column < receivedCount_; ++column) {
            report_->FormatReceivedColumn(record, column, text);
            line += Heading(TitleOf(column), std::strlen(text));
        }
        for (const ColumnEntry* column : extraColumns_) line += Heading(column->title, column->width);
        sheet_ += Trimmed(line.c_str());
        sheet_ += '\n';
    }

    void WriteLine(std::size_t number, const CabrilloQso& source, QsoRecord* record) {
        // The host's columns padded by hand: the C library's formatting is slow for a sheet of
        // hundreds of thousands of lines.
        std::string line;
        line.reserve(128);
        AppendHostColumns(line, std::to_string(number), source.date, source.time, source.frequency, source.mode);
        char text[kColumnTextSize];
        for (int column = 0; column < sentCount_; ++column) {
            report_->FormatSentColumn(record, column, text);
            line += text;
        }
        for (int column = 0; column < receivedCount_; ++column) {
            report_->FormatReceivedColumn(record, column, text);
            line += text;
        }
        for (const ColumnEntry* column : extraColumns_) {
            const char* field = record->exchange + column->offset;
            std::string value(field, strnlen(field, column->width));
            value.resize(static_cast<std::size_t>(column->width), ' ');  // so that a status mark lines up
            line += value;
        }
        line += StatusMark(record->status);
        sheet_ += Trimmed(line.c_str());
        sheet_ += '\n';
    }

    // The sent and received columns carry the meaning of the column table's first rows.
    const char* TitleOf(int column) const { return column < columnCount_ ? columns_[column].title : ""; }

    IContest* contest_;
    IContestReport* report_;
    const ColumnEntry* columns_ = nullptr;
    int columnCount_ = 0;
    std::int16_t sentCount_ = 0, receivedCount_ = 0;
    std::vector<const ColumnEntry*> extraColumns_;
    std::string sheet_;
};

}  // namespace

bool ComposeLogSheet(IContest* contest, const std::deque<LoggedQso>& qsos,
                     const std::vector<const CabrilloQso*>& sources, std::string& sheet, int& pages,
                     std::string& error) {
    pages = 0;
    if (sources.size() != qsos.size()) {
        error = "the log sheet needs the log line of every QSO";
        return false;
    }
    ComPtr<IContestReport> report;
    if (FAILED(contest->QueryInterface(IID_IContestReport, report.OutVoid()))) {
        error = "the module does not answer IContestReport";
        return false;
    }
    sheet = SheetWriter(contest, report.Get()).Write(qsos, sources, pages);
    return true;
}
