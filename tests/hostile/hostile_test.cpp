#include <gtest/gtest.h>

#include "hostile/readers.h"

namespace velmar::test {
namespace {

// A reader passes by not crashing and by throwing nothing but Error; the sanitizer build sees the rest.
class Hostile : public testing::TestWithParam<Reader> {
protected:
    const TemporaryFolder folder;
    const Path file = folder / "input";
};

TEST_P(Hostile, InputIsReadOrRefused) {
    const std::string sound = GetParam().sound_input(file);
    ASSERT_TRUE(accepts(GetParam(), sound, file));

    const std::size_t step = sound.size() / 400 + 1;
    for (std::size_t at = 0; at < sound.size(); at += step) {
        accepts(GetParam(), sound.substr(0, at), file);
        accepts(GetParam(), std::string(sound).replace(at, 1, 1, '\xFF'), file);
    }
    for (const Path& found : files_in(to_path(VELMAR_FOUND_FOLDER) / GetParam().name)) {
        SCOPED_TRACE(found);
        accepts(GetParam(), read_file(found), file);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, Hostile, testing::ValuesIn(readers().begin(), readers().end()),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace velmar::test
