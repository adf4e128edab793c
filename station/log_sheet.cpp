// The contest's parts of the printed log sheet: name, score, the fixed-width exchange columns
// sent and received, and a footer with the claimed totals of each page.
#include "contest/bounded_text.h"
#include "contest/contest_module.h"
#include "contest/contest_tables.h"
#include "platform/module_instance.h"
#include "resources/strings.h"

#include <algorithm>

namespace {
constexpr std::int16_t kColumnCount = 3;
constexpr int kFooterSize = 200;
constexpr int kNameColumnWidth = 10;
constexpr int kNumberColumnWidth = 4;
// Call, name, number: each always the same width, one space after it.
const char* const kColumnFormats[kColumnCount] = {"%-13.13s ", "%-10.10s ", "%-4.4s "};

void FormatColumn(std::int32_t column, const char* const (&sources)[kColumnCount], char* text) {
    const auto number = static_cast<std::int16_t>(column);
    text[0] = '\0';
    if (number >= 0 && number < kColumnCount) wsprintfA(text, kColumnFormats[number], sources[number]);
}
}  // namespace

HRESULT ContestModule::GetContestName(char* text) {
    std::memcpy(text, contestDisplayName, sizeof TEXT_CONTEST_NAME);
    return S_OK;
}

HRESULT ContestModule::GetScore(std::int32_t* score) {
    *score = ComputeScore();
    return S_OK;
}

HRESULT ContestModule::GetSentColumnCount(std::int16_t* count) {
    *count = kColumnCount;
    return S_OK;
}

HRESULT ContestModule::GetReceivedColumnCount(std::int16_t* count) {
    *count = kColumnCount;
    return S_OK;
}

HRESULT ContestModule::FormatSentColumn(QsoRecord*, std::int32_t column, char* text) {
    const char* const sources[kColumnCount] = {ownCall, operatorName, memberNumber};
    FormatColumn(column, sources, text);
    return S_OK;
}

HRESULT ContestModule::FormatReceivedColumn(QsoRecord* qso, std::int32_t column, char* text) {
    // The host's fields need not end in a NUL where a stored layout puts them: each is read into a
    // text of ours, no further than its field and no further than its column shows.
    char call[kCallSignSize], name[kNameColumnWidth + 1], number[kNumberColumnWidth + 1];
    CopyBounded(call, qso->callSign, kCallSignSize - 1);
    CopyBounded(name, qso->exchange + layout.nameOffset, std::min<int>(layout.nameWidth, kNameColumnWidth));
    CopyBounded(number, qso->exchange + layout.idSpcOffset, std::min<int>(layout.idSpcWidth, kNumberColumnWidth));
    const char* const sources[kColumnCount] = {call, name, number};
    FormatColumn(column, sources, text);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContestModule::AddPageQso(QsoRecord* qso) {
    if (!IsCounted(*qso)) return S_OK;
    ++pageQsos;
    const char first = qso->exchange[layout.multNumOffset];
    if (first >= '0' && first <= '9') ++pageMults;
    pagePoints += QsoPoints(qso);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContestModule::GetPageFooter(char* text, std::uint32_t size) {
    char format[kFooterSize];
    if (LoadStringA(moduleInstance, IDS_PAGE_FOOTER, format, kFooterSize) > 0 && format[0] != '\0') {
        char line[kFooterSize];
        wsprintfA(line, format, pageQsos, pagePoints, pageMults);
        if (size != 0) {
            // The text cut to size-1 characters, then NULs to the end of the caller's buffer.
            const std::size_t length = std::min<std::size_t>(std::strlen(line), size - 1);
            std::memcpy(text, line, length);
            std::memset(text + length, 0, size - length);
        }
    }
    pageQsos = pagePoints = pageMults = 0;
    return S_OK;
}

HRESULT ContestModule::ProduceTextForm(std::uint32_t, std::uint32_t) { return S_OK; }
HRESULT ContestModule::ProduceRtfForm(std::uint32_t, std::uint32_t) { return S_OK; }
