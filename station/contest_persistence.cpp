/*
 * Moves the layout, operator name and member number between a storage stream and the owning
 * contest object. The layout travels as an array of 16-bit words through ReadStream and
 * WriteStream, the two texts through LoadFields and SaveFields. Reading and writing must keep the
 * same order and sizes, since the texts carry no lengths.
 */
#include "station/contest_persistence.h"

#include "contest/contest_module.h"
#include "contest/contest_parts.h"

const OLECHAR kStreamName[] = OLESTR("Torvane");

HRESULT STDMETHODCALLTYPE ContestPersistence::Load(IStorage* storage) {
    std::int16_t words[kLayoutWordCount];
    // Seeds the buffer with the current layout, so words that a failed read leaves untouched keep
    // their present values.
    owner->layout.ToWords(words);
    const HRESULT result = ReadStream(storage, kStreamName, words, kLayoutWordCount);
    ExchangeLayout loaded;
    loaded.FromWords(words);
    // A rejected layout does not alter the returned result.
    if (loaded.IsWithinLimits()) owner->layout = loaded;
    return result;
}

HRESULT STDMETHODCALLTYPE ContestPersistence::Save(IStorage* storage, BOOL) {
    std::int16_t words[kLayoutWordCount];
    owner->layout.ToWords(words);
    return WriteStream(storage, kStreamName, words, kLayoutWordCount);
}

HRESULT ContestPersistence::LoadFields(IStream* stream) {
    HRESULT result = stream->Read(owner->operatorName, kOperatorNameSize, nullptr);
    const HRESULT number = stream->Read(owner->memberNumber, kMemberNumberSize, nullptr);
    // Both reads are attempted; the first failure is the one reported.
    if (SUCCEEDED(result)) result = number;
    // With 16 bytes read, at most 15 characters of the name remain.
    owner->operatorName[kOperatorNameSize - 1] = '\0';
    owner->memberNumber[kMemberNumberSize - 1] = '\0';
    return result;
}

HRESULT ContestPersistence::SaveFields(IStream* stream) {
    HRESULT result = stream->Write(owner->operatorName, kOperatorNameSize, nullptr);
    const HRESULT number = stream->Write(owner->memberNumber, kMemberNumberSize, nullptr);
    if (SUCCEEDED(result)) result = number;
    return result;
}

IPersistStorage* PersistenceInterface(ContestPersistence* persistence) { return persistence; }

// Deleting null does nothing.
void DeletePersistence(ContestPersistence* persistence) { delete persistence; }
