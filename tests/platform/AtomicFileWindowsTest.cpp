#include "platform/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <windows.h>

// The save on Windows: a reader holding the document open, and what a new
// document is.
namespace cfq {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::TempDir;
using test::writeFile;

std::size_t filesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class OpenReader
{
  public:
    OpenReader(const fs::path& file, DWORD sharing)
        : m_handle(CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~OpenReader() { CloseHandle(m_handle); }
    OpenReader(const OpenReader&) = delete;
    OpenReader& operator=(const OpenReader&) = delete;

    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    std::string read() const
    {
        char buffer[64];
        DWORD got = 0;
        SetFilePointer(m_handle, 0, nullptr, FILE_BEGIN);
        ReadFile(m_handle, buffer, sizeof buffer, &got, nullptr);
        return std::string(buffer, got);
    }

  private:
    HANDLE m_handle;
};

// A document held open by another program (an editor, a virus scanner)
// cannot be replaced while it is open, whether or not the reader lets others
// delete it: the save fails naming the file, the reader and the file keep the
// old bytes, and no temporary file is left.
TEST(AtomicSaveOnWindows, ADocumentHeldOpenByAReaderIsKeptWholeAndTheFailureNamed)
{
    for (const DWORD sharing :
         {DWORD(FILE_SHARE_READ), DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)}) {
        TempDir dir;
        const fs::path file = dir / "ParGen.xml";
        writeFile(file, "old");
        {
            const OpenReader reader(file, sharing);
            ASSERT_TRUE(reader.isOpen());
            const Status saved = writeFileAtomically(file, "new");
            ASSERT_FALSE(saved.ok()) << sharing;
            EXPECT_NE(saved.error().find("ParGen.xml"), std::string::npos) << saved.error();
            EXPECT_EQ(reader.read(), "old");
        }
        EXPECT_EQ(readFile(file), "old") << sharing;
        EXPECT_EQ(filesIn(dir.path()), 1u) << "no temporary file is left behind";
        ASSERT_TRUE(writeFileAtomically(file, "new").ok()) << "once the reader is gone the save goes through";
        EXPECT_EQ(readFile(file), "new");
    }
}

TEST(AtomicSaveOnWindows, ANewDocumentIsAnOrdinaryWritableFile)
{
    TempDir dir;
    const fs::path file = dir / "Mavrel.xml";
    ASSERT_TRUE(writeFileAtomically(file, "settings").ok());
    const DWORD attributes = GetFileAttributesW(file.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY), 0u);
    EXPECT_EQ(readFile(file), "settings");
}

} // namespace
} // namespace cfq
