// Sorvik: the updater the launcher starts with administrator rights. It runs
// without a window and writes its progress on standard output, which the
// launcher shows. It reads only the machine-wide settings (/etc/velmora) and
// trusts only the built-in key or the machine-wide one: nothing a user can
// change decides what is installed as root.
//
//   Sorvik                   fetch, verify and install every newer program
//   Sorvik --from-launcher   the same, but install only after the launcher,
//                            having closed the programs, answers "INSTALL"
#include "launcher/engine/curl_fetch.h"
#include "launcher/engine/update_source.h"
#include "launcher/engine/updater.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace velmora::launcher;

int main(int argc, char** argv) {
    // A launcher that goes away must not end an installation half-way.
    std::signal(SIGPIPE, SIG_IGN);
    bool from_launcher = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kUpdaterLauncherArgument) == 0) {
            from_launcher = true;
        } else {
            std::cerr << "usage: Sorvik [" << kUpdaterLauncherArgument << "]\n";
            return 2;
        }
    }
    std::error_code ec;
    fs::path program_dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) {
        std::cout << velmora::fill(kOwnFolderMissing, {ec.message()}) << std::endl;
        return 1;
    }
    const UpdateSource source = machine_update_source();
    if (!source.error.empty()) {
        std::cout << source.error << std::endl;
        std::cout << kNothingInstalled << std::endl;
        return 1;
    }
    auto fetch = [](const std::string& url, std::uint64_t max) { return curl_fetch(url, max); };
    return run_updater(program_dir, source.host, source.key, fetch, from_launcher, std::cin, std::cout);
}
