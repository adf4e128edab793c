#include "tools/host_side/log_sheet_writer.h"

#include "host/guids.h"
#include "tools/host_side/com_ptr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kContestNameSize = 15;  // what GetContestName writes
constexpr int kFooterSize = 200;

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
    SheetWriter(IContest* contest, IContestReport* report, FILE* file)
        : contest_(contest), report_(report), file_(file) {
        contest_->GetContestInfo(&bands_, &columns_, nullptr);
        report_->GetSentColumnCount(&sentCount_);
        report_->GetReceivedColumnCount(&receivedCount_);
        for (const ColumnEntry* column = columns_; column->title != nullptr; ++column, ++columnCount_)
            if (columnCount_ >= receivedCount_ && column->offset >= 0) extraColumns_.push_back(column);
        for (const BandEntry* band = bands_; band->name != nullptr; ++band) ++bandCount_;
    }

    void Write(const std::deque<LoggedQso>& qsos, int& pages) {
        char name[kContestNameSize] = "", ownCall[kColumnTextSize] = "";
        report_->GetContestName(name);
        report_->FormatSentColumn(nullptr, 0, ownCall);
        const int pageCount = static_cast<int>((qsos.size() + kQsosPerPage - 1) / kQsosPerPage);
        for (std::size_t first = 0; first < qsos.size(); first += kQsosPerPage) {
            ++pages;
            std::fprintf(file_, "%s log sheet of %s, page %d of %d\n\n", name, Trimmed(ownCall).c_str(), pages,
                         pageCount);
            for (std::size_t i = first; i < qsos.size() && i < first + kQsosPerPage; ++i) {
                QsoRecord* record = const_cast<QsoRecord*>(&qsos[i].record);
                if (i == first) WriteHeadings(record);
                WriteLine(i + 1, record);
                contest_->AddPageQso(record);
            }
            char footer[kFooterSize] = "";
            contest_->GetPageFooter(footer, kFooterSize);
            std::fprintf(file_, "%s\n\n", footer);
        }
        std::int32_t score = 0;
        report_->GetScore(&score);
        std::fprintf(file_, "Claimed score: %ld\n", static_cast<long>(score));
    }

private:
    void WriteHeadings(QsoRecord* record) {
        std::string line = "   #  Band  ";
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
        std::fprintf(file_, "%s\n", Trimmed(line.c_str()).c_str());
    }

    void WriteLine(std::size_t number, QsoRecord* record) {
        const char* band = record->band < bandCount_ ? bands_[record->band].name : "--";
        std::fprintf(file_, "%4u  %-4s  ", static_cast<unsigned>(number), band);
        std::string line;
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
            line += std::string(field, strnlen(field, column->width));
        }
        std::fprintf(file_, "%s\n", Trimmed(line.c_str()).c_str());
    }

    // The sent and received columns carry the meaning of the column table's first rows.
    const char* TitleOf(int column) const { return column < columnCount_ ? columns_[column].title : ""; }

    IContest* contest_;
    IContestReport* report_;
    FILE* file_;
    const BandEntry* bands_ = nullptr;
    const ColumnEntry* columns_ = nullptr;
    unsigned bandCount_ = 0;
    int columnCount_ = 0;
    std::int16_t sentCount_ = 0, receivedCount_ = 0;
    std::vector<const ColumnEntry*> extraColumns_;
};

}  // namespace

bool WriteLogSheet(IContest* contest, const std::deque<LoggedQso>& qsos, const std::string& path, int& pages,
                   std::string& error) {
    pages = 0;
    ComPtr<IContestReport> report;
    if (FAILED(contest->QueryInterface(IID_IContestReport, report.OutVoid()))) {
        error = "the module does not answer IContestReport";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = path + ": cannot write (" + std::strerror(errno) + ")";
        return false;
    }
    SheetWriter(contest, report.Get(), file).Write(qsos, pages);
    if (std::fclose(file) != 0) {
        error = path + ": cannot write (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}
