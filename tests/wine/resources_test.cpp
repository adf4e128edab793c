// The resources inside the shipped torvane.dll, read back the way Windows reads them: strings
// through LoadStringA, and the setup dialog's template byte by byte.
#include "tests/wine/support/torvane_dll.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Both FindResourceExA lookups pass this language explicitly, so a resource stored under another
// language does not count as found. LoadStringA takes no language, which is why the string test
// looks up the block separately.
const WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// torvane.dll mapped as data (no DllMain, no KARVCORE needed) or loaded as the host loads it.
class LoadedDll {
public:
    // Exactly one branch runs, so at most one of dataModule and dll is ever set; Module() relies
    // on this to choose between them.
    explicit LoadedDll(bool asData) {
        if (asData) {
            dataModule = LoadLibraryExA("torvane.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        } else {
            dll = std::make_unique<TorvaneDll>();
        }
    }
    // Frees only the data mapping. In the other mode dataModule stays null, and the unique_ptr
    // destroys the TorvaneDll after this body.
    ~LoadedDll() {
        if (dataModule != nullptr) FreeLibrary(dataModule);
    }
    HMODULE Module() const { return dll ? dll->module : dataModule; }

private:
    HMODULE dataModule = nullptr;
    std::unique_ptr<TorvaneDll> dll;
};

// The parameter is LoadedDll's asData. The module is a fixture member, so each test loads it anew
// and keeps it until the fixture is destroyed; resource pointers stay valid throughout a test
// body.
class TorvaneResources : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ASSERT_NE(module.Module(), nullptr) << "torvane.dll not loaded, error " << GetLastError(); }
    LoadedDll module{GetParam()};
};

TEST_P(TorvaneResources, StringsHaveTheirExactTexts) {
    struct Case {
        UINT id;
        const char* text;
    };
    for (const Case& c :
         {Case{8, "Claimed QSOs: %d, points: %d, multipliers: %d this page."}, Case{19, "New Multiplier"},
          Case{113, "Dravik Torvane"}, Case{114, "Please fill in your name and number or QTH"}}) {
        SCOPED_TRACE("string " + std::to_string(c.id));
        char text[256];
        // With no zero byte left in the buffer, the comparison below passes only if LoadStringA
        // wrote the terminator itself.
        std::memset(text, '#', sizeof text);
        EXPECT_EQ(LoadStringA(module.Module(), c.id, text, sizeof text), static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(text, c.text);
        // String resources are stored in blocks of 16, numbered from 1: id 19 gives 19 / 16 + 1 =
        // block 2, while 113 and 114 share block 8.
        EXPECT_NE(FindResourceExA(module.Module(), RT_STRING, MAKEINTRESOURCEA(c.id / 16 + 1), kEnglishUs), nullptr)
            << "the string's block is English (United States)";
    }
}

// Reads a DLGTEMPLATE (not the extended form) as the dialog manager does.
class TemplateReader {
public:
    TemplateReader(const void* data, DWORD size)
        : at(static_cast<const BYTE*>(data)), end(static_cast<const BYTE*>(data) + size) {}

    // Copies with memcpy because a field may not be aligned for T. A read that does not fit yields
    // zero but still advances, so Overran() turns true and stays so; callers can read on and check
    // once at the end.
    template <class T>
    T Take() {
        T value{};
        if (end - at >= static_cast<std::ptrdiff_t>(sizeof value)) std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }
    // A name or ordinal: 0 for none, 0xFFFF and a number, or UTF-16 text, as "#number" or text.
    std::string NameOrOrdinal() {
        const WORD first = Take<WORD>();
        if (first == 0) return "";
        if (first == 0xFFFF) return "#" + std::to_string(Take<WORD>());
        // The first word is already consumed and is itself the first character. Narrowing keeps
        // the low byte of each UTF-16 unit, which is enough for ASCII texts.
        std::string text(1, static_cast<char>(first));
        for (WORD c = Take<WORD>(); c != 0 && at < end; c = Take<WORD>()) text += static_cast<char>(c);
        return text;
    }
    std::string Text() { return NameOrOrdinal(); }
    // Alignment counts from the start of the template, not from the last field: after a text
    // ending at offset 78, the next read begins at 80.
    void AlignToDword(const void* start) {
        while ((at - static_cast<const BYTE*>(start)) % 4 != 0) ++at;
    }
    bool Overran() const { return at > end; }

private:
    const BYTE* at;
    const BYTE* end;
};

// One dialog item as plain values, so that the whole list can be compared at once. The id comes
// from an unsigned WORD, so the labels' id is 65535 here, not -1.
struct Control {
    int id;
    std::string className;
    std::string text;
    short x, y, cx, cy;
    DWORD style;

    bool operator==(const Control& o) const {
        return id == o.id && className == o.className && text == o.text && x == o.x && y == o.y && cx == o.cx &&
               cy == o.cy && style == o.style;
    }
};

// Lets GoogleTest print readable controls when the vectors differ. std::dec restores the base,
// since std::hex would otherwise stick to the stream.
std::ostream& operator<<(std::ostream& out, const Control& c) {
    return out << "{id " << c.id << ", class " << c.className << ", \"" << c.text << "\", " << c.x << "," << c.y << " "
               << c.cx << "x" << c.cy << ", style 0x" << std::hex << c.style << std::dec << "}";
}

// The predefined classes that a template may name by ordinal.
std::string ClassName(const std::string& nameOrOrdinal) {
    if (nameOrOrdinal == "#128") return "button";
    if (nameOrOrdinal == "#129") return "edit";
    if (nameOrOrdinal == "#130") return "static";
    // Class names are case-insensitive in Windows, so a spelled-out "Button" must compare equal to
    // ordinal 128.
    std::string lower = nameOrOrdinal;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

TEST_P(TorvaneResources, SetupDialogTemplate) {
    HRSRC found = FindResourceExA(module.Module(), RT_DIALOG, MAKEINTRESOURCEA(104), kEnglishUs);
    ASSERT_NE(found, nullptr) << "dialog 104, English (United States)";
    const DWORD size = SizeofResource(module.Module(), found);
    const void* data = LockResource(LoadResource(module.Module(), found));
    ASSERT_NE(data, nullptr);
    TemplateReader reader(data, size);

    const DWORD style = reader.Take<DWORD>();
    // Fatal, because an extended template orders its fields differently and every later read would
    // be meaningless.
    ASSERT_NE(style, 0xFFFF0001u) << "an extended template (version 1, signature 0xFFFF)";
    // DS_SETFONT also decides the layout: only with it do the font size and face name follow the
    // title, as read below.
    EXPECT_EQ(style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT))
        << std::hex << style;
    EXPECT_EQ(reader.Take<DWORD>(), 0u) << "no extended style";
    const WORD count = reader.Take<WORD>();
    // Each declarator is initialised before the next, so these reads follow the template's field
    // order; as arguments of one call their order would not be fixed.
    const short x = reader.Take<short>(), y = reader.Take<short>(), cx = reader.Take<short>(),
                cy = reader.Take<short>();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(cx, 168);
    EXPECT_EQ(cy, 93);
    EXPECT_EQ(reader.NameOrOrdinal(), "") << "no menu";
    EXPECT_EQ(reader.NameOrOrdinal(), "") << "the standard dialog class";
    EXPECT_EQ(reader.Text(), "Dravik Torvane Setup");
    EXPECT_EQ(reader.Take<WORD>(), 8) << "font size";
    EXPECT_EQ(reader.Text(), "MS Sans Serif");

    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_UPPERCASE | ES_AUTOHSCROLL;
    const DWORD label = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
    // Listed in template order, which the vector comparison checks too; it is also the order in
    // which the Tab key visits the controls. Positions and sizes are in dialog units.
    const std::vector<Control> expected = {
        {1003, "edit", "", 86, 25, 64, 13, edit},
        {1004, "edit", "", 86, 46, 65, 13, edit},
        {IDOK, "button", "OK", 25, 71, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {IDCANCEL, "button", "Cancel", 102, 71, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {0xFFFF, "static", "Enter your name and member number/QTH.", 12, 8, 139, 11, label},
        {0xFFFF, "static", "Name:", 13, 27, 44, 15, label},
        {0xFFFF, "static", "Member Number -or- State/Province:", 13, 46, 67, 15, label},
    };
    std::vector<Control> controls;
    // Stopping on an overrun keeps a wrong count from producing thousands of zero-filled controls.
    for (WORD i = 0; i < count && !reader.Overran(); ++i) {
        // Each item starts on a DWORD boundary, but the texts before it can end on any WORD.
        reader.AlignToDword(data);
        Control c{};
        c.style = reader.Take<DWORD>();
        EXPECT_EQ(reader.Take<DWORD>(), 0u) << "control " << i << " has no extended style";
        c.x = reader.Take<short>();
        c.y = reader.Take<short>();
        c.cx = reader.Take<short>();
        c.cy = reader.Take<short>();
        c.id = reader.Take<WORD>();
        c.className = ClassName(reader.NameOrOrdinal());
        c.text = reader.Text();
        const WORD extra = reader.Take<WORD>();
        EXPECT_EQ(extra, 0) << "control " << i << " has no creation data";
        for (WORD skip = 0; skip < extra; ++skip) reader.Take<BYTE>();
        controls.push_back(c);
    }
    EXPECT_FALSE(reader.Overran()) << "the template ends early";
    EXPECT_EQ(static_cast<std::size_t>(count), expected.size());
    EXPECT_EQ(controls, expected);
}

// Runs every test in both modes, with AsData or AsLibrary in the test name.
INSTANTIATE_TEST_SUITE_P(Loads, TorvaneResources, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("AsData") : std::string("AsLibrary");
                         });

}  // namespace
