/*
 * Dispatches the tool's command line. runCli finds the command by the first argument and answers
 * --help for the tool or for the command. It then sorts the remaining arguments into known flags
 * and positional arguments, checks their count against the command's usage words and runs the
 * command with English texts. Usage lines, argument counts and help all come from the same
 * CliCommand strings split into words.
 */
#include "cli/Cli.h"

#include "i18n/TextTable.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace cfq::cli {
namespace {

bool isHelp(const std::string& argument)
{
    return argument == "--help" || argument == "-h";
}

bool isOption(const std::string& argument)
{
    // A lone "-" counts as an argument, not an option.
    return argument.size() > 1 && argument.front() == '-';
}

std::vector<std::string> wordsOf(std::string_view text)
{
    // Splits at any whitespace, so "--strict" is one word and "PROJECT_DIR" counts as one
    // argument.
    std::istringstream words{std::string(text)};
    return {std::istream_iterator<std::string>(words), {}};
}

// The command's flags in brackets, then its arguments.
std::string synopsisOf(const CliCommand& command)
{
    // For check this gives "check [--strict] PROJECT_DIR".
    std::string synopsis(command.name);
    for (const std::string& flag : wordsOf(command.flags))
        synopsis += " [" + flag + "]";
    return synopsis + " " + std::string(command.arguments);
}

std::string usageLine(const CliCommand& command)
{
    return std::string(kToolName) + " " + synopsisOf(command);
}

void printToolHelp(std::span<const CliCommand> commands, std::ostream& out)
{
    out << "Usage: " << kToolName << " COMMAND ARGUMENTS...\n"
        << "Builds the outputs of a CFQ4410 configuration project without the configurator's windows.\n\n"
        << "Commands:\n";
    std::size_t width = 0;
    for (const CliCommand& command : commands)
        width = std::max(width, synopsisOf(command).size());
    for (const CliCommand& command : commands) {
        const std::string synopsis = synopsisOf(command);
        // width is the length of the longest synopsis, so the summaries start in one column with
        // at least two blanks before them.
        out << "  " << synopsis << std::string(width - synopsis.size() + 2, ' ') << command.summary << '\n';
    }
    out << "\nRun \"" << kToolName << " COMMAND --help\" for the details of a command.\n"
        << "Exit status: 0 success, 1 data or validation error, 2 wrong usage.\n";
}

void printCommandHelp(const CliCommand& command, std::ostream& out)
{
    out << "Usage: " << usageLine(command) << "\n"
        << command.summary << "\n\n"
        << command.description << '\n';
}

const CliCommand* findCommand(std::span<const CliCommand> commands, const std::string& name)
{
    for (const CliCommand& command : commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

} // namespace

ExitCode usageError(std::ostream& err, const std::string& message, std::string_view commandName)
{
    // With an empty command name this points at "cfq4410-cli --help", else at "cfq4410-cli NAME
    // --help".
    err << kToolName << ": " << message << "\n"
        << "Run \"" << kToolName << (commandName.empty() ? "" : " ") << commandName
        << " --help\" for help.\n";
    return kUsageError;
}

std::size_t argumentCount(const CliCommand& command)
{
    return wordsOf(command.arguments).size();
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           std::span<const CliCommand> commands)
{
    if (arguments.empty())
        return usageError(err, "no command given", "");
    if (isHelp(arguments.front())) {
        printToolHelp(commands, out);
        return kSuccess;
    }
    const CliCommand* command = findCommand(commands, arguments.front());
    if (!command)
        return usageError(err, "unknown command \"" + arguments.front() + "\"", "");

    // Help anywhere after the command wins over unknown options and a wrong argument count.
    if (std::any_of(arguments.begin() + 1, arguments.end(), isHelp)) {
        printCommandHelp(*command, out);
        return kSuccess;
    }
    const std::vector<std::string> knownFlags = wordsOf(command->flags);
    std::vector<std::string> rest;
    std::vector<std::string> flags;
    for (auto argument = arguments.begin() + 1; argument != arguments.end(); ++argument) {
        // Anything that starts with "-" must be one of the command's flags; flags are taken out of
        // the arguments wherever they stand.
        if (!isOption(*argument))
            rest.push_back(*argument);
        else if (std::find(knownFlags.begin(), knownFlags.end(), *argument) != knownFlags.end())
            flags.push_back(*argument);
        else
            return usageError(err, "unknown option \"" + *argument + "\"", command->name);
    }
    // The count is compared only after the flags are taken out, so "check --strict DIR" counts as
    // one argument.
    if (rest.size() != argumentCount(*command))
        return usageError(err, "wrong number of arguments; usage: " + usageLine(*command), command->name);

    TextTable texts;
    // Commands always report in the English texts.
    texts.resetToEnglish();
    CliIo io{out, err, texts, std::move(flags)};
    return command->run(rest, io);
}

} // namespace cfq::cli
