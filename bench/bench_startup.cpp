// Start-up work: the text table with a language file that sets all 5400
// entries, and the creation of the main window (offscreen).
#include "SilentMessages.h"
#include "app/AppState.h"
#include "app/MainWindow.h"
#include "i18n/Language.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path benchFolder()
{
    // The lambda runs once, so the files are written only on the first call and later calls return
    // the same path.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "cfq-bench-startup";
        std::filesystem::create_directories(path / "LANGUAGE");
        std::ofstream file(path / "LANGUAGE" / "Full.lng");
        for (int index = 0; index < cfq::kTextTableSize; ++index)
            file << "STR" << index << " = Translated text number " << index << " /#/ remark\r\n";
        std::ofstream settings(path / "Mavrel.xml");
        // The settings name Full as the last language, matching the file written above.
        settings << "<Conf_Settings><lastlang><language>Full</language></lastlang></Conf_Settings>";
        return path;
    }();
    return folder;
}

void TextTableWithFullLanguageFile(benchmark::State& loop)
{
    cfq::AppState state;
    state.folders.Language_Dir = benchFolder() / "LANGUAGE";
    for (auto _ : loop) {
        // The name is set again in every iteration so each load starts from the same choice.
        state.options.Language_Name = "Full";
        cfq::loadLanguage(state.Text_Table, state.folders.Language_Dir, state.options.Language_Name);
        // Reads entry 5399, the last of the 5400 entries, so the load cannot be optimised away.
        benchmark::DoNotOptimize(state.Text_Table[5399]);
    }
}
BENCHMARK(TextTableWithFullLanguageFile)->Unit(benchmark::kMillisecond);

void MainWindowCreation(benchmark::State& loop)
{
    SilentMessages messages;
    for (auto _ : loop) {
        // A fresh record in every iteration means each window is built from the start and
        // destroyed at the end of the iteration.
        cfq::AppState state;
        cfq::MainWindow window(state, cfq::Services{messages, [](const std::string&) {}}, benchFolder());
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(MainWindowCreation)->Unit(benchmark::kMillisecond);

} // namespace
