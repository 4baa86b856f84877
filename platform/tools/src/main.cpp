// qova-device: the simulated device's command line. Installs the built
// bundles, starts abilities, publishes command events and prints every event,
// lifecycle step and request as it happens.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device_shell.h"

namespace {

using QOVA::Platform::DeviceShell;
using QOVA::Platform::EXIT_BAD_INPUT;
using QOVA::Platform::ShellOptions;

// The caller picks the stream: asked-for help goes to stdout, while help after a mistake goes to
// stderr and so stays out of the event output. The shell's own command list fills the final %s.
void PrintUsage(FILE *to)
{
    std::fprintf(to,
        "usage: qova-device [--bundles DIR] [--timeout SECONDS] [--log] [--sleep real|instant]\n"
        "                   [-e COMMAND]... [-f FILE | -]\n"
        "Runs commands on a fresh simulated device: those given with -e, in order, else those of FILE\n"
        "(or of standard input, '-'). Stops at the first command that fails.\n"
        "  --bundles DIR      where the built bundles' manifests are (default: the build tree's)\n"
        "  --timeout SECONDS  deadline of every wait that sets none (default 10; at most three decimals)\n"
        "  --log              also print the log lines of the bundles and the platform\n"
        "  --sleep MODE       the bundles' sleeps: real (default) or instant (recorded, not waited)\n"
        "Exit status: 0 done, 1 a command failed, 2 bad input.\n\n%s",
        DeviceShell::Usage());
}

// Hands back the exit status, so that main can report and leave in one return statement.
int BadUsage(const std::string &message)
{
    std::fprintf(stderr, "qova-device: %s\n", message.c_str());
    PrintUsage(stderr);
    return EXIT_BAD_INPUT;
}

// A command file that cannot be opened or read is bad input.
int CannotRead(const std::string &source, int error)
{
    // The error code is a parameter because it has two sources: errno after a failed open, and the
    // out parameter of ReadCommandLine after a failed read.
    std::fprintf(stderr, "qova-device: cannot read '%s': %s\n", source.c_str(), std::strerror(error));
    return EXIT_BAD_INPUT;
}

}  // namespace

int main(int argc, char **argv)
{
    ShellOptions options;
    std::vector<std::string> commands;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i onto it, so the loop's own ++i then steps past it.
        // With "--timeout 5" at i = 1, it returns "5" with i = 2, and parsing goes on at 3. It
        // gives null when the option is last. The next argument is taken whatever it looks like:
        // "-e --log" makes "--log" a command.
        auto value = [&]() -> const char * { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "-h" || arg == "--help") {
            PrintUsage(stdout);
            return 0;
        } else if (arg == "--bundles") {
            const char *v = value();
            if (v == nullptr) {
                return BadUsage("--bundles needs a directory");
            }
            options.bundleDirectory = v;
        } else if (arg == "--timeout") {
            const char *v = value();
            // The null test must come first, so that ParseSeconds is called only with text.
            if (v == nullptr || !QOVA::Platform::ParseSeconds(v, options.timeout)) {
                return BadUsage("--timeout needs seconds above 0, with at most three decimals");
            }
        } else if (arg == "--log") {
            options.showLog = true;
        } else if (arg == "--sleep") {
            const char *v = value();
            if (v == nullptr || (std::strcmp(v, "real") != 0 && std::strcmp(v, "instant") != 0)) {
                return BadUsage("--sleep needs real or instant");
            }
            options.instantSleeps = std::strcmp(v, "instant") == 0;
        } else if (arg == "-e") {
            const char *v = value();
            if (v == nullptr) {
                return BadUsage("-e needs a command");
            }
            commands.push_back(v);
        } else if (arg == "-f") {
            const char *v = value();
            if (v == nullptr) {
                return BadUsage("-f needs a file");
            }
            file = v;
        } else if (arg == "-") {
            file = "-";
        } else {
            return BadUsage("unknown option '" + arg + "'");
        }
    }
    // Checked once all arguments are read, so the order of -e and -f makes no difference.
    if (!commands.empty() && !file.empty()) {
        return BadUsage("give commands with -e or in a file, not both");
    }
    if (commands.empty() && file.empty()) {
        file = "-";
    }

    // Stays null only when the commands come from -e, and that path reads no stream.
    FILE *in = nullptr;
    const std::string source = file == "-" ? std::string("standard input") : file;
    if (!file.empty()) {
        in = file == "-" ? stdin : std::fopen(file.c_str(), "r");
        if (in == nullptr) {
            // The open comes before the shell is made, so an unreadable file ends the run before
            // any device exists.
            return CannotRead(source, errno);
        }
    }

    DeviceShell shell(options, stdout);
    int status = 0;
    if (!commands.empty()) {
        // A non-zero status ends the loop and becomes the exit status. Labels count from 1.
        for (size_t i = 0; i < commands.size() && status == 0; ++i) {
            status = shell.RunLine(commands[i], "command " + std::to_string(i + 1));
        }
    } else {
        std::string line;
        int error = 0;
        for (int number = 1; status == 0; ++number) {
            QOVA::Platform::ReadResult read = QOVA::Platform::ReadCommandLine(in, line, error);
            if (read == QOVA::Platform::ReadResult::END) {
                break;
            }
            if (read == QOVA::Platform::ReadResult::ERROR) {
                // Sets the status instead of returning, so that the file is still closed and the
                // shell still finished below.
                status = CannotRead(source, error);
                break;
            }
            status = shell.RunLine(line, (file == "-" ? std::string("line ") : file + ":") + std::to_string(number));
        }
        if (in != stdin) {
            std::fclose(in);
        }
    }
    // Reached after a failed command too; the status already set is kept.
    shell.Finish();
    return status;
}
