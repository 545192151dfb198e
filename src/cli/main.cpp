#include "cli/Cli.h"
#include "cli/CommandTable.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return cfq::cli::runCli(arguments, std::cout, std::cerr, cfq::cli::commandTable());
}
