#pragma once

#include <span>
#include <string>

#include "platform/files.h"

// The readers of outside data, each behind one call, for the fuzzer and for the tests that replay what it found.
namespace velmar::test {

struct Reader {
    std::string_view name;
    /// An input that the reader accepts. `file` is free for its use.
    std::string (*sound_input)(const Path& file);
    /// May throw Error, and nothing else.
    void (*read)(std::string_view bytes, const Path& file);
};
std::span<const Reader> readers();

/// Whether the reader took the bytes.
bool accepts(const Reader& reader, std::string_view bytes, const Path& file);

}  // namespace velmar::test
