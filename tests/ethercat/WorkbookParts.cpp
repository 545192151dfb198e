/*
 * Builds and reads in-memory zip archives with libzip, and puts together the smallest set of XML
 * parts a spreadsheet workbook needs, for use in tests. zipOf writes a map from name to content
 * into a growable buffer source and reads the finished bytes back. partOf opens such bytes
 * read-only and extracts one entry. minimalWorkbook produces the map: package relationships
 * pointing at the workbook, a workbook naming one sheet, and a sheet wrapping the given rows.
 * Shared strings and styles are added as parts, and linked from the workbook relationships, only
 * when their text is non-empty.
 */
#include "WorkbookParts.h"

#include <cstdlib>
#include <stdexcept>
#include <zip.h>

namespace cfq::test {
namespace {

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPackage = "http://schemas.openxmlformats.org/package/2006/relationships";

// The type is appended to the office-document relationships namespace, so "worksheet" becomes
// kRelationships + "/worksheet".
std::string relationship(const std::string& id, const std::string& type, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + "/" + type + "\" Target=\"" + target +
           "\"/>";
}

} // namespace

std::string zipOf(const Parts& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source that the archive writes into; zip_open_from_source takes ownership of
    // it on success.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create a zip archive");
    // Adds a reference so the buffer outlives zip_close, which would otherwise free it with the
    // archive; zip_source_free below drops this reference.
    zip_source_keep(buffer);
    for (const auto& [name, content] : parts) {
        // The archive copies the bytes when it is closed; they live until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // Names come from a std::map, so each is added once, and the overwrite flag never has an
        // earlier entry to replace.
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    // The entries are serialized into buffer only here.
    zip_close(archive);
    // Reopens the written buffer to measure it: it seeks to the end, takes the position as the
    // size, rewinds, and reads that many bytes into the string.
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

std::string partOf(const std::string& archive, const std::string& name)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the caller's bytes in place and does not free them; archive outlives it
    // because the source is released before return.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    std::string content;
    if (zip) {
        // A missing name leaves content empty, the same result as bytes that do not open as an
        // archive.
        if (zip_file_t* file = zip_fopen(zip, name.c_str(), 0)) {
            char buffer[4096];
            zip_int64_t got = 0;
            // zip_fread returns 0 at the end and -1 on error; either one stops the loop, keeping
            // what was read so far.
            while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
                content.append(buffer, static_cast<std::size_t>(got));
            zip_fclose(file);
        }
        // zip_discard closes the archive without writing and releases the source it owns.
        zip_discard(zip);
    } else {
        // A failed open never took the source, so it is freed here instead.
        zip_source_free(source);
    }
    zip_error_fini(&error);
    return content;
}

Parts minimalWorkbook(const std::string& sheetData, const std::string& sharedStrings,
                      const std::string& styles)
{
    // The ids are fixed per part (rId1 sheet, rId2 shared strings, rId3 styles), so they stay
    // distinct whichever optional parts exist; with only styles, the relationships hold rId1 and
    // rId3.
    std::string workbookRelationships = relationship("rId1", "worksheet", "worksheets/sheet1.xml");
    Parts parts;
    parts["_rels/.rels"] = "<Relationships xmlns=\"" + kPackage + "\">" +
                           relationship("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>";
    parts["xl/workbook.xml"] =
        "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelationships +
        "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    parts["xl/worksheets/sheet1.xml"] =
        "<worksheet xmlns=\"" + kMain + "\"><sheetData>" + sheetData + "</sheetData></worksheet>";
    if (!sharedStrings.empty()) {
        workbookRelationships += relationship("rId2", "sharedStrings", "sharedStrings.xml");
        parts["xl/sharedStrings.xml"] = "<sst xmlns=\"" + kMain + "\">" + sharedStrings + "</sst>";
    }
    if (!styles.empty()) {
        workbookRelationships += relationship("rId3", "styles", "styles.xml");
        parts["xl/styles.xml"] = "<styleSheet xmlns=\"" + kMain + "\">" + styles + "</styleSheet>";
    }
    // Written last so it includes the relationships added by the optional parts.
    parts["xl/_rels/workbook.xml.rels"] =
        "<Relationships xmlns=\"" + kPackage + "\">" + workbookRelationships + "</Relationships>";
    return parts;
}

} // namespace cfq::test
