// A contest object whose multiplier table is one of the baselines: the module's scoring and
// entry-check rules over another table, as an IContest, so that the benchmark harness drives it
// through the same interface calls as the module, with the same score display and host log.
// The rules are those of AddQso and CheckEntry: the key field made to hold the first ten
// characters of the call, "?" and no multiplier once 1000 keys are held, a count per key, the
// running number written for a new multiplier, the band row and score sent to the display; the
// fill-in from an earlier QSO and the look-up of the entry check. Only the table differs; no
// multiplier display is opened in the benchmarks, for the module either.
#pragma once

#include "platform/module_instance.h"

#include "contest/bounded_text.h"
#include "contest/contest_module.h"
#include "contest/contest_module_base.h"
#include "contest/contest_tables.h"
#include "host/guids.h"
#include "module/module_state.h"
#include "resources/strings.h"

template <class Table>
class BaselineContest final : public ContestModuleBase {
public:
    static constexpr std::uint32_t kNoLogSearch = 2;    // CheckEntry flag bit: do not search the host's log
    static constexpr std::uint32_t kCallSignEntry = 1;  // the whole flags value: copy the call, give the message

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        *ppv = nullptr;
        if (!SameGuid(riid, IID_IUnknown) && !SameGuid(riid, IID_IContest)) return E_NOINTERFACE;
        *ppv = static_cast<IContest*>(this);
        AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetContestInfo(const BandEntry** bands, const ColumnEntry** columns,
                                             const char** displayName) override {
        if (bands != nullptr) *bands = bandTable;
        if (columns != nullptr) *columns = columnTable;
        if (displayName != nullptr) *displayName = contestDisplayName;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE AddQso(QsoRecord* qso) override {
        const int bucket = qso->band < layout_.bandCount ? qso->band : layout_.bandCount;
        std::int16_t deltas[2] = {0, 0};
        char* const multNumber = qso->exchange + layout_.multNumOffset;
        multNumber[0] = '\0';
        if (!IsCounted(*qso)) return S_OK;

        char* const keyField = qso->exchange + layout_.keyOffset;
        const int capacity = layout_.KeyCapacity();
        char key[kKeySlotSize];
        CopyBounded(key, qso->callSign, capacity);
        if (!HoldsBoundedText(keyField, key, capacity)) CopyBounded(keyField, key, capacity);

        // An empty key is never stored and never fills the table, as with FindOrInsert.
        if (key[0] != '\0') {
            std::int32_t* const count = table_.Insert(key);
            if (count == nullptr) {
                CopyBounded(keyField, "?", capacity);
            } else if ((*count)++ == 0) {
                ++multTotal_;
                ContestModule::WriteMultNumber(multTotal_, multNumber, layout_.multNumWidth);
                deltas[1] = +1;
            }
        }

        bandPoints_[bucket] += ContestModule::QsoPoints(qso);
        if (scoreDisplay != nullptr) {
            scoreDisplay->AddToBandRow(bucket, 2, deltas);
            scoreDisplay->SetScore(Score());
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE RemoveQso(QsoRecord*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE ResetScore() override {
        for (auto& points : bandPoints_) points = 0;
        table_.Clear();
        multTotal_ = 0;
        if (scoreDisplay != nullptr) scoreDisplay->SetColumnTitle(1, "Mul");
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CheckEntry(QsoRecord* qso, std::int32_t fieldOffset, std::int32_t* verdict,
                                         std::uint32_t flags, char* message) override {
        std::int32_t result = -1;
        QsoRecord* earlier = nullptr;
        if ((flags & kNoLogSearch) == 0 && hostLog != nullptr) {
            for (int band = 0; band < layout_.bandCount; ++band) {
                std::int32_t index = -1;
                if (hostLog->FindCallOnBand(qso, band, 0, &index) != S_OK) continue;
                if (index >= 0) hostLog->GetQso(static_cast<std::uint16_t>(index), &earlier);
                break;
            }
        }

        char* const exchange = qso->exchange;
        char* const keyField = exchange + layout_.keyOffset;
        bool checkMultiplier = false;
        if (qso->callSign[0] == '\0') {
            result = 0;
            keyField[0] = '\0';
        } else if (fieldOffset == kCallSignColumnOffset) {
            if (earlier != nullptr && keyField[0] == '\0') {
                CopyBounded(exchange + layout_.nameOffset, earlier->exchange + layout_.nameOffset,
                            layout_.nameWidth - 1);
                CopyBounded(exchange + layout_.idSpcOffset, earlier->exchange + layout_.idSpcOffset,
                            layout_.idSpcWidth - 1);
            }
            if (flags == kCallSignEntry) {
                CopyBounded(keyField, qso->callSign, layout_.KeyCapacity());
                checkMultiplier = true;
            }
        } else if (fieldOffset == layout_.keyOffset) {
            checkMultiplier = true;
        }

        if (checkMultiplier) {
            char key[kKeySlotSize];
            CopyBounded(key, keyField, layout_.KeyCapacity());
            const std::int32_t* const count = key[0] != '\0' ? table_.Find(key) : nullptr;
            const bool isNew = count == nullptr || *count == 0;
            result = isNew ? 1 : 0;
            if (isNew && flags == kCallSignEntry)
                LoadStringA(moduleInstance, IDS_NEW_MULTIPLIER, message, kCheckMessageSize);
        }
        *verdict = result;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE ShowMultDisplay(std::uint32_t) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Slot10(std::int32_t* value) override {
        *value = 1;
        return S_OK;
    }

private:
    // As the module's: the multipliers times the points on the contest's bands, wrapping.
    std::int32_t Score() const {
        std::int32_t points = 0;
        for (int bucket = 0; bucket < layout_.bandCount; ++bucket) points += bandPoints_[bucket];
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(multTotal_) * static_cast<std::uint32_t>(points));
    }

    const ExchangeLayout layout_;
    std::int32_t bandPoints_[kBucketCount] = {};
    std::int32_t multTotal_ = 0;
    Table table_;
};
