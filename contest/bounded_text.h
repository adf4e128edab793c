// Text helpers that never read or write past a field: every copy into a QSO's exchange or one of
// our own fields goes through these.
#pragma once

// Length of `text`, looking at no more than `limit` bytes.
inline int BoundedLength(const char* text, int limit) {
    int length = 0;
    while (length < limit && text[length] != '\0') ++length;
    return length;
}

// Whether `field`, a field of `capacity` characters and the byte for its NUL, holds `text` (at
// most `capacity` characters) as a string: the same characters, then a NUL. Reads no more than
// `capacity` + 1 bytes of the field.
inline bool HoldsBoundedText(const char* field, const char* text, int capacity) {
    for (int i = 0; i <= capacity; ++i) {
        if (field[i] != text[i]) return false;
        if (text[i] == '\0') return true;
    }
    return false;
}

// Writes at most `capacity` characters of `source` and one NUL into `destination`; the bytes
// after that NUL are left as they were. Layout widths are at least 1, so capacities are never
// negative.
inline void CopyBounded(char* destination, const char* source, int capacity) {
    int length = 0;
    for (; length < capacity && source[length] != '\0'; ++length) destination[length] = source[length];
    destination[length] = '\0';
}
