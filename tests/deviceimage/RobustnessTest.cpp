/*
 * Runs 150 rounds, each writing random parameter, variable and group documents into a fresh
 * ProjectFolder. Both compile() and esiFileText() run on every round, whether or not the other
 * succeeds. A compile failure must carry an error text, and a success must give a 2048-byte bank1
 * and a bank2 between its fixed part and 128 KiB. ESI text must parse back as XML and hold only
 * valid UTF-8 without control characters other than tab, LF or CR. The fixed seed makes every run
 * draw the same documents.
 */
#include "base/Utf8.h"
#include "esi/EsiFile.h"
#include "files/Xml.h"
#include "support/ProjectFixture.h"

#include <gtest/gtest.h>
#include <random>

namespace cfq::test {
namespace {

// Documents of the right shape with hostile values, then cut or damaged at
// random: the compiler and the generator must answer every one with images,
// a file or an error, and what they produce must stay within its bounds.
class DocumentFuzzer
{
  public:
    // The Mersenne Twister is seeded here, so the same seed always replays the same sequence of
    // documents.
    explicit DocumentFuzzer(unsigned seed) : m_random(seed) {}

    std::string parameters()
    {
        std::string text = "<Par_Gen>";
        for (const char* name :
             {"EtherCAT_Slave_Name", "EtherCAT_Slave_Node_Address", "EtherCAT_Slave_Revision_Number",
              "EtherCAT_Slave_Eeprom_Config", "SERIAL_BAUDRATE", "SERIAL_STOPBITS", "Ethernet_IP1",
              "Eth_Conn_Device_Name", "Eth_Conn_Enable_DNS", "Ethernet_EN_GAT"}) {
            // Each element is present with chance 3 in 4. The root is followed by a trailing
            // comment before any damage is applied.
            if (chance(4))
                text += std::string("<") + name + ">" + escaped(value()) + "</" + name + ">";
        }
        return damaged(text + "</Par_Gen><!--SW_VERSION = 1.001-->");
    }

    std::string variables()
    {
        std::string text = "<EtherCAT_Slave><EtherCAT_Slave_Variables>";
        for (const char* direction : {"EtherCAT_Slave_To_Master", "EtherCAT_Master_To_Slave"}) {
            text += std::string("<") + direction + ">";
            // pick(300) gives 0 to 299 rows per direction, which can exceed the 256 entries each
            // bank2 table holds.
            const int rows = pick(300);
            for (int i = 0; i < rows; ++i) {
                text += "<row";
                for (const char* name :
                     {"Enable", "Type", "Length", "Name", "InitValue", "Position", "BitStart"}) {
                    // Each attribute appears with chance 4 in 5. An Enable value is "Y" two times
                    // in three, so many rows are actually enabled and reach the table builder.
                    if (chance(5))
                        text += std::string(" ") + name + "=\"" +
                                escaped(std::string(name) == "Enable" && chance(3) ? "Y" : value()) + "\"";
                }
                text += "/>";
            }
            text += std::string("</") + direction + ">";
        }
        return damaged(text + "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
    }

    std::string groups()
    {
        std::string text = "<G>";
        for (const char* direction : {"Slave_to_Master", "Master_to_Slave"}) {
            text += std::string("<") + direction + ">";
            // Up to 19 rows per direction, with both the name and the count drawn from the same
            // value pool.
            for (int i = pick(20); i > 0; --i)
                text += "<row Group_Name=\"" + escaped(value()) + "\" Num_Variables=\"" + escaped(value()) +
                        "\"/>";
            text += std::string("</") + direction + ">";
        }
        return damaged(text + "</G>");
    }

  private:
    // bound must be at least 1, because the distribution needs its lower limit not above its upper
    // one. Callers keep to this through size() + 1 or a non-empty check.
    int pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    // True unless the draw is 0, so the probability is (outOf − 1) / outOf.
    bool chance(int outOf) { return pick(outOf) != 0; }

    std::string value()
    {
        // The pool mixes empty text, flag letters, integer and hex boundaries, huge and tiny
        // floats, type names with wrong case, hex byte strings, XML special characters, raw
        // non-ASCII bytes and very long strings.
        static const std::vector<std::string> pool = {"",
                                                      "Y",
                                                      "N",
                                                      "0",
                                                      "1",
                                                      "-1",
                                                      "7",
                                                      "255",
                                                      "256",
                                                      "2147483648",
                                                      "-2147483649",
                                                      "$FFFFFFFF",
                                                      "0x7FFFFFFFFFFFFFFF",
                                                      "99999999999999999999",
                                                      "1.5",
                                                      "1e40",
                                                      "-1e-50",
                                                      "abc",
                                                      "Bool",
                                                      "Int8",
                                                      "Int16",
                                                      "Int32",
                                                      "UInt8",
                                                      "UInt16",
                                                      "UInt32",
                                                      "Float32",
                                                      "String",
                                                      "Array",
                                                      "ARRAY",
                                                      "zz0A",
                                                      "0A0B0C",
                                                      "800F00CC8813ff00000000800000FFFF",
                                                      "&<>\"'",
                                                      "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                                      "\xFF\xFE",
                                                      std::string(1000, 'n'),
                                                      std::string(70, '9')};
        return pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
    }

    // Escapes &, < and the double quote, which is enough for values placed in element text or
    // double-quoted attributes. Other characters, including invalid bytes, pass through unchanged.
    static std::string escaped(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '"')
                out += "&quot;";
            else
                out += c;
        }
        return out;
    }

    // Most documents stay whole; the others are cut short or get stray bytes.
    std::string damaged(std::string text)
    {
        // Draw 0 truncates and draw 1 overwrites bytes, while draws 2 to 5 leave the text whole,
        // so about two thirds of documents stay intact.
        switch (pick(6)) {
        case 0:
            // The new length is 0 to size inclusive, so the text may become empty or stay whole.
            text.resize(static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1)));
            break;
        case 1:
            // Writes 1 to 8 random bytes at random positions, which may repeat. The empty check
            // keeps pick's bound positive.
            for (int flips = pick(8) + 1; flips > 0 && !text.empty(); --flips)
                text[static_cast<std::size_t>(pick(static_cast<int>(text.size())))] =
                    static_cast<char>(pick(256));
            break;
        default:
            break;
        }
        return text;
    }

    std::mt19937 m_random;
};

// Rejects any invalid UTF-8 sequence and any code point below 0x20 except tab, LF and CR. The loop
// advances only by c.length, so decodeUtf8 must report at least 1 for every position.
bool isCleanXmlText(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = decodeUtf8(text, i);
        if (!c.valid ||
            (c.codePoint < 0x20 && c.codePoint != '\t' && c.codePoint != '\n' && c.codePoint != '\r'))
            return false;
        i += c.length;
    }
    return true;
}

TEST(Robustness, RandomAndDamagedDocumentsNeverBreakTheOutputs)
{
    // A fixed seed makes any failure reproducible, and the round number is printed alongside each
    // check.
    DocumentFuzzer fuzzer(20240611);
    int compiled = 0;
    int generated = 0;
    for (int round = 0; round < 150; ++round) {
        ProjectFolder project;
        project.writeDocument("ParGen.xml", fuzzer.parameters());
        project.writeDocument("EtherCAT_Slave.xml", fuzzer.variables());
        project.writeDocument("EtherCAT_Slave_Group.xml", fuzzer.groups());

        const auto images = project.compile();
        if (images.ok()) {
            ++compiled;
            EXPECT_EQ(images.value().bank1.size(), 2048u);
            EXPECT_GE(images.value().bank2.size(), 16557u);
            EXPECT_LE(images.value().bank2.size(), 131072u);
        } else {
            EXPECT_FALSE(images.error().empty());
        }

        // Runs on every round, independent of the compile result, so the ESI writer also sees
        // documents the compiler rejected.
        const auto esi = esiFileText(project.documents());
        if (esi.ok()) {
            ++generated;
            const auto parsed = xml::parse(esi.value(), "ESI");
            EXPECT_TRUE(parsed.ok()) << round;
            EXPECT_TRUE(isCleanXmlText(esi.value())) << round;
        }
    }
    // Guards against a fuzzer that damages so much that neither builder ever produces output,
    // which would make the bound checks above pass vacuously.
    EXPECT_GT(compiled, 10) << "the fuzzer must also reach the image builder";
    EXPECT_GT(generated, 10) << "the fuzzer must also reach the ESI writer";
}

} // namespace
} // namespace cfq::test
