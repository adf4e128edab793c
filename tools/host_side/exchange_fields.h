// The exchange columns the host fills in for the operator: the received NAME and ID/SPC, found by
// their titles in the module's column table. Both must lie inside the exchange buffer.
#pragma once

#include "host/table_rows.h"

#include <cstddef>
#include <string>
#include <string_view>

// A column's place in the exchange buffer.
struct ExchangeField {
    const char* title = "";
    int offset = -1, width = 0;

    bool Found() const;
    // Whether `text` and its NUL fit.
    bool Holds(const std::string& text) const { return text.size() < static_cast<std::size_t>(width); }
    // Characters the field holds, its NUL not counted.
    std::size_t Capacity() const { return static_cast<std::size_t>(width - 1); }
    std::string Read(const char* exchange) const;
    // The text and its NUL, as the operator would type it into the field.
    void Write(char* exchange, std::string_view text) const;
};

struct ExchangeFields {
    ExchangeField name{"NAME"}, number{"ID/SPC"};
};

// Why a module's columns cannot be used, for the message.
extern const char kNoExchangeFields[];

// The last column of each title wins, as the host reads the table. False unless both are found
// inside the exchange buffer.
bool FindExchangeFields(const ColumnEntry* columns, ExchangeFields& fields);
