/*
 * Gives tests a freshly created folder under the system's temporary folder, with a random name,
 * and removes it with its content on destruction. writeFile and readFile move whole files in
 * binary mode.
 */
#include "TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace cfq::test {
namespace {

std::string randomName()
{
    // sizeof counts the terminating null, so the highest index picked is sizeof - 2.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Seeded once per thread from random_device, so each thread draws its own sequence.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = "cfq-test-";
    for (int i = 0; i < 8; ++i)
        name.push_back(kLetters[pick(generator)]);
    return name;
}

} // namespace

// create_directory reports whether it made the folder, so a name that
// another test took meanwhile is drawn again.
TempDir::TempDir()
{
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // Tries up to 100 names before giving up with an exception.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / randomName();
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Owner permissions are restored first so content that was made unwritable can still be
    // removed. Errors are collected, not thrown, so the destructor never throws.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace cfq::test
