// The contest's scoring rules: every counted QSO is worth one point, every distinct call sign
// counts once as a multiplier over all bands, and the score is multipliers times the points
// made on the contest's bands. A QSO on no contest band counts its multiplier, not its point.
#include "contest/bounded_text.h"
#include "contest/contest_module.h"
#include "contest/contest_parts.h"

std::int32_t ContestModule::QsoPoints(const QsoRecord*) { return 1; }

int ContestModule::BucketOf(const QsoRecord& qso) const {
    return qso.band < layout.bandCount ? qso.band : layout.bandCount;
}

std::int32_t ContestModule::InBandPoints() const {
    std::int32_t points = 0;
    for (int bucket = 0; bucket < layout.bandCount; ++bucket) points += bandPoints[bucket];
    return points;
}

std::int32_t ContestModule::ComputeScore() const {
    // Wraps as a 32-bit product would, without the undefined behaviour of signed overflow.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(multTotal) *
                                     static_cast<std::uint32_t>(InBandPoints()));
}

void ContestModule::WriteMultNumber(std::int32_t value, char* field, std::int16_t width) {
    if (width < 1) return;
    // Decimal digits from the last one back; the numbers written are running counts, never negative.
    char digits[12];
    char* first = digits + sizeof digits - 1;
    *first = '\0';
    auto rest = static_cast<std::uint32_t>(value);
    do {
        *--first = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // Only the last width-1 digits fit: the 100th multiplier shows as 00.
    const int length = static_cast<int>(digits + sizeof digits - 1 - first);
    const int keep = length < width - 1 ? length : width - 1;
    CopyBounded(field, first + (length - keep), keep);
}

void ContestModule::ReadKeyField(const QsoRecord& qso, char (&key)[kKeySlotSize]) const {
    CopyBounded(key, qso.exchange + layout.keyOffset, layout.KeyCapacity());
}

void ContestModule::ReportBandRow(int bucket, const std::int16_t (&deltas)[2]) {
    if (scoreDisplay == nullptr) return;
    scoreDisplay->AddToBandRow(bucket, 2, deltas);
    scoreDisplay->SetScore(ComputeScore());
}

HRESULT STDMETHODCALLTYPE ContestModule::AddQso(QsoRecord* qso) {
    const int bucket = BucketOf(*qso);
    std::int16_t deltas[2] = {0, 0};
    char* const multNumber = qso->exchange + layout.multNumOffset;
    multNumber[0] = '\0';
    if (!IsCounted(*qso)) return S_OK;

    // The key field holds the call sign, cut to what the field and the table can keep. A field
    // that already holds it is left alone; the comparison reads no further than the field.
    char* const keyField = qso->exchange + layout.keyOffset;
    const int capacity = layout.KeyCapacity();
    char key[kKeySlotSize];
    CopyBounded(key, qso->callSign, capacity);
    if (!HoldsBoundedText(keyField, key, capacity)) CopyBounded(keyField, key, capacity);

    const std::int32_t index = multTable.FindOrInsert(1, key);
    if (index == -1) {
        CopyBounded(keyField, "?", capacity);  // table full: no multiplier, no number
    } else if (index < multTable.keyCount) {
        if (multTable.qsoCounts[index]++ == 0) {
            ++multTotal;
            WriteMultNumber(multTotal, multNumber, layout.multNumWidth);
            deltas[1] = +1;
            if (displaySource != nullptr) NotifyDisplaySource(displaySource, index);
        }
    }

    bandPoints[bucket] += QsoPoints(qso);
    ReportBandRow(bucket, deltas);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContestModule::RemoveQso(QsoRecord* qso) {
    const int bucket = BucketOf(*qso);
    std::int16_t deltas[2] = {0, 0};
    if (!IsCounted(*qso)) return S_OK;

    char key[kKeySlotSize];
    ReadKeyField(*qso, key);
    const std::int32_t index = multTable.FindOrInsert(0, key);
    // A count never falls below 0: removing a QSO that was never added changes no multiplier.
    if (index >= 0 && index < multTable.keyCount && multTable.qsoCounts[index] > 0) {
        if (--multTable.qsoCounts[index] == 0) {
            --multTotal;
            deltas[1] = -1;
            if (displaySource != nullptr) NotifyDisplaySource(displaySource, index);
        }
    }

    bandPoints[bucket] -= QsoPoints(qso);
    ReportBandRow(bucket, deltas);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ContestModule::ResetScore() {
    for (auto& points : bandPoints) points = 0;
    multTable.Clear();
    multTotal = 0;
    pageQsos = pagePoints = pageMults = 0;
    if (scoreDisplay != nullptr) scoreDisplay->SetColumnTitle(1, "Mul");
    return S_OK;
}

HRESULT ContestModule::GetTotals(std::int32_t* multipliers, std::int32_t* points) {
    *points = InBandPoints();
    *multipliers = multTotal;
    return S_OK;
}

HRESULT ContestModule::GetQsoPoints(QsoRecord* qso, std::int32_t* points) {
    *points = QsoPoints(qso);
    return S_OK;
}
