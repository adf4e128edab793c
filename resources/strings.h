// The module's string table: every user-visible text, written once. The resource script and
// the native build's string loader both read this header.
#pragma once

#define IDS_PAGE_FOOTER 8
#define IDS_NEW_MULTIPLIER 19
#define IDS_CONTEST_NAME 113
#define IDS_SETUP_INCOMPLETE 114

#define TEXT_PAGE_FOOTER "Claimed QSOs: %d, points: %d, multipliers: %d this page."
#define TEXT_NEW_MULTIPLIER "New Multiplier"
#define TEXT_CONTEST_NAME "Dravik Torvane"
#define TEXT_SETUP_INCOMPLETE "Please fill in your name and number or QTH"

#ifndef RC_INVOKED
struct StringTableEntry {
    unsigned id;
    const char* text;
};
inline constexpr StringTableEntry kStringTable[] = {
    {IDS_PAGE_FOOTER, TEXT_PAGE_FOOTER},
    {IDS_NEW_MULTIPLIER, TEXT_NEW_MULTIPLIER},
    {IDS_CONTEST_NAME, TEXT_CONTEST_NAME},
    {IDS_SETUP_INCOMPLETE, TEXT_SETUP_INCOMPLETE},
};
#endif

// Dialog 104, the operator setup.
#define IDD_SETUP 104
#define IDC_OPERATOR_NAME 1003
#define IDC_MEMBER_NUMBER 1004
#define TEXT_SETUP_CAPTION "Dravik Torvane Setup"
#define TEXT_SETUP_HEADING "Enter your name and member number/QTH."
#define TEXT_SETUP_NAME_LABEL "Name:"
#define TEXT_SETUP_NUMBER_LABEL "Member Number -or- State/Province:"
