/*
 * Zip archives are written by Python's zipfile module and checked, listed and extracted by the
 * unzip program, each run as a child process through the command helpers.
 */
#include "support/archives.h"

#include "support/command.h"

namespace velmar::test {

void make_zip(const Path& archive, const std::vector<std::pair<std::string, std::string>>& members) {
    std::string input;
    // Each member travels as name, size and bytes, so hi in a.txt is sent as a.txt, 2, hi. The
    // size lets the bytes hold line feeds, which a name cannot.
    for (const auto& [name, bytes] : members) {
        input.append(name).append("\n").append(std::to_string(bytes.size())).append("\n").append(bytes);
    }
    run_python(R"(
import sys, zipfile
source = sys.stdin.buffer
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as archive:
    while name := source.readline():
        archive.writestr(name[:-1].decode(), source.read(int(source.readline())))
)",
               {to_text(archive)}, input);
}

Strings unzip_names(const Path& archive) {
    run_command({"unzip", "-tqq", to_text(archive)});
    return lines_of(run_command({"env", "LC_ALL=C.UTF-8", "unzip", "-Z1", to_text(archive)}));
}

std::string unzip(const Path& archive, const std::string& member) {
    return run_command({"env", "LC_ALL=C.UTF-8", "unzip", "-p", to_text(archive), member});
}

}  // namespace velmar::test
