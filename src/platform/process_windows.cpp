#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include "platform/process.h"

namespace velmar {
namespace {

bool stop_if_running(DWORD id, const Path& program) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id);
    if (process == nullptr) {
        return false;
    }
    std::wstring image(32'768, L'\0');
    auto size = static_cast<DWORD>(image.size());
    std::error_code ignored;
    const bool stopped = QueryFullProcessImageNameW(process, 0, image.data(), &size) &&
                         equivalent(Path(image.substr(0, size)), program, ignored) && TerminateProcess(process, 0);
    CloseHandle(process);
    return stopped;
}

}  // namespace

int stop_program(const Path& program) {
    const Path file = program.has_extension() ? program : Path(program).replace_extension(L".exe");
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        count += stop_if_running(entry.th32ProcessID, file) ? 1 : 0;
    }
    CloseHandle(snapshot);
    return count;
}

}  // namespace velmar
