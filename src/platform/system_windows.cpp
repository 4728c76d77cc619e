#include <io.h>
#include <windows.h>
// Only after windows.h.
#include <psapi.h>

#include "platform/system.h"

namespace velmar {

std::FILE* open_stream(const Path& path, FileMode mode) {
    return _wfopen(path.c_str(), mode == FileMode::read ? L"rb" : mode == FileMode::write ? L"wb" : L"r+b");
}

bool flush_to_disk(std::FILE* stream) {
    return std::fflush(stream) == 0 && _commit(_fileno(stream)) == 0;
}

// NTFS journals a rename by itself.
void flush_folder(const Path& /*folder*/) {}

Path system_drive() {
    return L"C:\\";
}

std::size_t peak_memory() {
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

}  // namespace velmar
