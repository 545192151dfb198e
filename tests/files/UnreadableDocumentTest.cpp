/*
 * Tests saveEditorDocument, which saves a document that failed to load only after the user agrees
 * to replace it. If the user agrees, the unreadable file is moved aside to the first free name,
 * ParGen.xml.unreadable, then .2, .3 and so on. The save then runs through the given callback, and
 * a warning names where the old file went. A failed save reports its error and puts the old file
 * back. A No answer leaves the file untouched, and the function returns whether the new document
 * was written.
 */
#include "files/UnreadableDocument.h"

#include "support/CaseNames.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace cfq {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::writeFile;
using Kind = test::RecordingMessages::Kind;
using Shown = test::RecordingMessages::Shown;

// The question text, and the prefix of the warning that is followed by the kept file's path.
const UnreadableTexts kTexts{"Replace?", "Kept as "};

struct SaveCase
{
    const char* name;
    bool loadFailed;
    // Answers queued for the question, in order; empty where no question is expected.
    std::vector<bool> answers;
    std::vector<const char*> asideBefore; // names taken already
    bool saveFails;
    bool saved;
    const char* keptAs; // the name the old file gets, empty for none
};

class EditorSave : public testing::TestWithParam<SaveCase>
{
};

TEST_P(EditorSave, AsksBeforeReplacingAnUnreadableDocumentAndKeepsIt)
{
    const SaveCase& c = GetParam();
    test::TempDir dir;
    const fs::path file = dir / "ParGen.xml";
    // Text that cannot parse as XML, standing for the document that failed to load.
    writeFile(file, "<Par_Gen><unclosed>");
    for (const char* taken : c.asideBefore)
        writeFile(dir / taken, "earlier");
    test::RecordingMessages messages;
    for (const bool answer : c.answers)
        messages.answerQuestion(answer);
    // Stands in for the editor's own save: it writes a readable document, or fails without
    // touching the file.
    const auto save = [&] {
        if (c.saveFails)
            return Status::failure("Cannot write \"" + file.string() + "\": disk full");
        writeFile(file, "<Par_Gen/>");
        return Status();
    };

    EXPECT_EQ(saveEditorDocument(file, c.loadFailed, save, messages, kTexts), c.saved);

    // The expected messages in order: the question if loading failed, then the save error, then
    // the warning naming the kept copy.
    std::vector<Shown> expected;
    if (c.loadFailed)
        expected.push_back({Kind::Question, "Replace?"});
    if (c.saveFails)
        expected.push_back({Kind::Error, "Cannot write \"" + file.string() + "\": disk full"});
    // keptAs is an empty C string when no copy is kept, so its first character decides.
    if (*c.keptAs)
        expected.push_back({Kind::Warning, "Kept as " + (dir / c.keptAs).string()});
    EXPECT_EQ(messages.takeShown(), expected);
    EXPECT_EQ(readFile(file), c.saved ? "<Par_Gen/>" : "<Par_Gen><unclosed>");
    if (*c.keptAs) {
        EXPECT_EQ(readFile(dir / c.keptAs), "<Par_Gen><unclosed>");
    }
    for (const char* taken : c.asideBefore)
        EXPECT_EQ(readFile(dir / taken), "earlier");
    const auto files = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
    // The document, the names taken beforehand and the kept copy: four files for
    // a_kept_file_is_never_overwritten. A failed save leaves only one, so the aside copy was moved
    // back rather than left beside it.
    EXPECT_EQ(files, 1 + static_cast<long>(c.asideBefore.size()) + (*c.keptAs ? 1 : 0));
}

// Names each instance after its case for cfq::test::DescribedCase.
std::string describe(const SaveCase& c)
{
    return c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorSave,
    testing::Values(
        SaveCase{"readable_document_is_saved_without_asking", false, {}, {}, false, true, ""},
        SaveCase{"no_keeps_the_dialog_and_the_file", true, {false}, {}, false, false, ""},
        SaveCase{"yes_keeps_the_old_file_beside_it", true, {true}, {}, false, true, "ParGen.xml.unreadable"},
        SaveCase{"a_kept_file_is_never_overwritten",
                 true,
                 {true},
                 {"ParGen.xml.unreadable", "ParGen.xml.unreadable.2"},
                 false,
                 true,
                 "ParGen.xml.unreadable.3"},
        SaveCase{"a_failed_save_puts_the_old_file_back", true, {true}, {}, true, false, ""}),
    cfq::test::DescribedCase());

// loadFailed is true but the file does not exist, so there is nothing to replace and no question
// is asked.
TEST(EditorSave, ADocumentThatVanishedIsSavedWithoutAsking)
{
    test::TempDir dir;
    test::RecordingMessages messages;
    const fs::path file = dir / "EtherCAT_Slave.xml";
    const auto save = [&] {
        writeFile(file, "new");
        return Status();
    };
    EXPECT_TRUE(saveEditorDocument(file, true, save, messages, kTexts));
    EXPECT_TRUE(messages.takeShown().empty());
    EXPECT_EQ(readFile(file), "new");
}

} // namespace
} // namespace cfq
