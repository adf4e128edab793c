#include "tools/host_side/exchange_fields.h"

#include "host/qso_record.h"

#include <cstring>

const char kNoExchangeFields[] = "the module's column table has no NAME and ID/SPC fields inside the exchange buffer";

bool ExchangeField::Found() const { return offset >= 0 && width > 0 && offset + width <= kExchangeExtent; }

// strnlen stops at the width, so a full field without a NUL is still read within its bounds.
std::string ExchangeField::Read(const char* exchange) const {
    return std::string(exchange + offset, strnlen(exchange + offset, width));
}

void ExchangeField::Write(char* exchange, std::string_view text) const {
    std::memcpy(exchange + offset, text.data(), text.size());
    exchange[offset + text.size()] = '\0';
}

bool FindExchangeFields(const ColumnEntry* columns, ExchangeFields& fields) {
    for (const ColumnEntry* column = columns; column->title != nullptr; ++column)
        for (ExchangeField* field : {&fields.name, &fields.number})
            if (std::strcmp(column->title, field->title) == 0) {
                field->offset = column->offset;
                field->width = column->width;
            }
    return fields.name.Found() && fields.number.Found();
}
