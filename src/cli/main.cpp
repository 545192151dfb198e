/*
 * Entry point of the command-line tool: runs the full command table on the standard streams.
 */
#include "cli/Cli.h"
#include "cli/CommandTable.h"
#include "platform/CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    return cfq::cli::runCli(cfq::programArguments(argc, argv), std::cout, std::cerr,
                            cfq::cli::commandTable());
}
