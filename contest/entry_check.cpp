// The check Karvel makes while a QSO is typed: fill in the name and number from an earlier QSO
// with the same call, and tell whether the call would be a new multiplier.
#include "contest/bounded_text.h"
#include "contest/contest_module.h"
#include "platform/module_instance.h"
#include "resources/strings.h"

namespace {
// Copies a field of the earlier QSO into the same field of the new one, within the field's width.
void FillIn(char* exchange, const char* earlier, std::int16_t offset, std::int16_t width) {
    CopyBounded(exchange + offset, earlier + offset, width - 1);
}
}  // namespace

HRESULT STDMETHODCALLTYPE ContestModule::CheckEntry(QsoRecord* qso, std::int32_t fieldOffset, std::int32_t* verdict,
                                                    std::uint32_t flags, char* message) {
    std::int32_t result = -1;
    QsoRecord* earlier = nullptr;

    if ((flags & kCheckNoLogSearch) == 0 && hostLog != nullptr) {
        for (int band = 0; band < layout.bandCount; ++band) {
            std::int32_t index = -1;  // an S_OK that wrote no index reads as no record
            if (hostLog->FindCallOnBand(qso, band, 0, &index) != S_OK) continue;
            if (index >= 0) hostLog->GetQso(static_cast<std::uint16_t>(index), &earlier);
            break;
        }
    }

    char* const exchange = qso->exchange;
    char* const keyField = exchange + layout.keyOffset;
    bool checkMultiplier = false;

    if (qso->callSign[0] == '\0') {
        // An empty call is never a multiplier, whatever field or flags the check concerns.
        result = 0;
        keyField[0] = '\0';
    } else if (fieldOffset == kCallSignColumnOffset) {
        if (earlier != nullptr && keyField[0] == '\0') {
            FillIn(exchange, earlier->exchange, layout.nameOffset, layout.nameWidth);
            FillIn(exchange, earlier->exchange, layout.idSpcOffset, layout.idSpcWidth);
        }
        if (flags == kCheckCallSign) {
            CopyBounded(keyField, qso->callSign, layout.KeyCapacity());
            checkMultiplier = true;
        }
    } else if (fieldOffset == layout.keyOffset) {
        checkMultiplier = true;
    }

    if (checkMultiplier) {
        char key[kKeySlotSize];
        CopyBounded(key, keyField, layout.KeyCapacity());
        const std::int32_t index = multTable.FindOrInsert(0, key);
        // A key absent from the table reads count 0 at keyCount, as does one whose QSOs were removed.
        const bool isNew = index >= 0 && multTable.qsoCounts[index] == 0;
        result = isNew ? 1 : 0;
        if (isNew && flags == kCheckCallSign)
            LoadStringA(moduleInstance, IDS_NEW_MULTIPLIER, message, kCheckMessageSize);
    }

    *verdict = result;
    return S_OK;
}
