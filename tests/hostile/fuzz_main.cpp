// The entry points of libFuzzer; tools/fuzz builds and runs it. VELMAR_READER names the reader.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "hostile/readers.h"

namespace {

using namespace velmar;

const test::Reader& chosen_reader() {
    const char* name = std::getenv("VELMAR_READER");
    const auto found = std::ranges::find(test::readers(), name == nullptr ? "" : name, &test::Reader::name);
    if (found == test::readers().end()) {
        for (const test::Reader& reader : test::readers()) {
            std::puts(std::string(reader.name).c_str());
        }
        std::exit(0);
    }
    return *found;
}

const Path& scratch_file() {
    static const TemporaryFolder folder;
    static const Path file = folder / "input";
    return file;
}

}  // namespace

/// Seeds the corpus, which is the first argument when that is a folder.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    const std::string seed = chosen_reader().sound_input(scratch_file());
    if (*count > 1 && folder_exists((*arguments)[1])) {
        write_file(Path((*arguments)[1]) / "sound", seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    test::accepts(chosen_reader(), {reinterpret_cast<const char*>(bytes), size}, scratch_file());
    return 0;
}
