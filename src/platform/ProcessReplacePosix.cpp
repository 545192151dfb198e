/*
 * Builds an argv of the program's path followed by the arguments, ends it with null and execs the
 * program; execv returns only on failure, with the reason in errno.
 */
#include "platform/ProcessReplace.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cfq {

std::string replaceProcessWith(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments)
{
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return program.string() + ": " + std::strerror(errno);
}

} // namespace cfq
