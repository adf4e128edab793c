// Save and Load through real ole32 structured storage: compound files on disk as a user's log
// file holds them, read back by a new object. The files are kept (docfile_*.stg) for the
// independent reader in docfile_reader_test.sh.
#include "tests/wine/support/docfile.h"
#include "host/contest_interfaces.h"
#include "host/guids.h"
#include "tests/support/default_stream.h"
#include "tests/support/hresult.h"
#include "tests/wine/support/test_files.h"
#include "tests/wine/support/torvane_dll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kStream[] = L"Torvane";

class DocfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dll.Loaded());
        factory = dll.Factory();
        ASSERT_NE(factory, nullptr);
    }
    void TearDown() override {
        if (factory != nullptr) factory->Release();
        EXPECT_HR(S_OK, dll.canUnloadNow()) << "an object was not released";
    }

    // A new ContestModule as the host sees it for saving, or NULL.
    IPersistStorage* NewContest() {
        void* persistence = nullptr;
        EXPECT_HR(S_OK, factory->CreateInstance(nullptr, IID_IPersistStorage, &persistence));
        return static_cast<IPersistStorage*>(persistence);
    }

    // Sent column `column` of the log sheet, which shows the operator data.
    static std::string SentColumn(IPersistStorage* contest, std::int32_t column) {
        IContestReport* report = nullptr;
        if (FAILED(contest->QueryInterface(IID_IContestReport, reinterpret_cast<void**>(&report)))) return "(none)";
        QsoRecord qso = {};
        char text[64] = "";
        report->FormatSentColumn(&qso, column, text);
        report->Release();
        return text;
    }

    TorvaneDll dll;
    IClassFactory* factory = nullptr;
};

TEST_F(DocfileTest, SaveOfANewObjectWritesTheDefaultStreamAndClass) {
    struct Mode {
        const char* file;
        DWORD mode;
    };
    // Transacted: only Save's own Commit brings the stream into the file.
    const Mode modes[] = {{"docfile_defaults_direct.stg", 0}, {"docfile_defaults_transacted.stg", STGM_TRANSACTED}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.file);
        const std::string path = TestFilePath(mode.file);
        HRESULT result = S_OK;
        IStorage* file = CreateDocfile(path, mode.mode, &result);
        ASSERT_NE(file, nullptr) << Hr{result} << " " << path;
        IPersistStorage* contest = NewContest();
        ASSERT_NE(contest, nullptr);
        EXPECT_HR(S_OK, contest->Save(file, TRUE));
        EXPECT_EQ(file->Release(), 0u) << "Save kept a reference on the storage";
        EXPECT_EQ(contest->Release(), 0u);

        file = OpenDocfile(path, &result);
        ASSERT_NE(file, nullptr) << Hr{result};
        EXPECT_EQ(ElementNames(file), std::vector<std::wstring>{kStream});
        EXPECT_EQ(ReadStreamBytes(file, kStream, &result), DefaultStreamWith("", "")) << Hr{result};
        EXPECT_TRUE(IsEqualCLSID(StorageClass(file), CLSID_TorvaneContest));
        file->Release();
    }
}

TEST_F(DocfileTest, OperatorDataTravelsWithTheFile) {
    // Operator data as a stream written by hand, loaded into a first object.
    const Bytes stored = DefaultStreamWith("SAM", "567");
    IStorage* handWritten = CreateMemoryDocfile();
    ASSERT_NE(handWritten, nullptr);
    ASSERT_TRUE(WriteStreamBytes(handWritten, kStream, stored));
    IPersistStorage* first = NewContest();
    ASSERT_NE(first, nullptr);
    EXPECT_HR(S_OK, first->Load(handWritten));
    handWritten->Release();

    // Saved into a log file, and the file closed.
    const std::string path = TestFilePath("docfile_operator.stg");
    IStorage* file = CreateDocfile(path, STGM_TRANSACTED);
    ASSERT_NE(file, nullptr);
    EXPECT_HR(S_OK, first->Save(file, FALSE));
    file->Release();
    first->Release();

    // A second object loads the reopened file and shows the same data on the log sheet.
    HRESULT result = S_OK;
    file = OpenDocfile(path, &result);
    ASSERT_NE(file, nullptr) << Hr{result};
    EXPECT_EQ(ReadStreamBytes(file, kStream), stored);
    IPersistStorage* second = NewContest();
    ASSERT_NE(second, nullptr);
    EXPECT_HR(S_OK, second->Load(file));
    file->Release();
    EXPECT_EQ(SentColumn(second, 1), "SAM        ");
    EXPECT_EQ(SentColumn(second, 2), "567  ");

    // And saves it again unchanged.
    IStorage* copy = CreateMemoryDocfile();
    ASSERT_NE(copy, nullptr);
    EXPECT_HR(S_OK, second->Save(copy, TRUE));
    EXPECT_EQ(ReadStreamBytes(copy, kStream), stored);
    copy->Release();
    second->Release();
}

TEST_F(DocfileTest, LoadOfAFileWithoutTheStreamFailsAndChangesNothing) {
    const std::string path = TestFilePath("docfile_empty.stg");
    IStorage* file = CreateDocfile(path, 0);
    ASSERT_NE(file, nullptr);
    file->Release();
    file = OpenDocfile(path);
    ASSERT_NE(file, nullptr);

    IPersistStorage* contest = NewContest();
    ASSERT_NE(contest, nullptr);
    EXPECT_HR(STG_E_FILENOTFOUND, contest->Load(file));
    file->Release();
    IStorage* copy = CreateMemoryDocfile();
    ASSERT_NE(copy, nullptr);
    EXPECT_HR(S_OK, contest->Save(copy, TRUE));
    EXPECT_EQ(ReadStreamBytes(copy, kStream), DefaultStreamWith("", ""));
    copy->Release();
    contest->Release();
}

}  // namespace
