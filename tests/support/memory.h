#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace velmar::test {

/// The most memory that `work` held at once beyond what the process held before it, by the system's count of resident
/// pages. None where that cannot be told: on a system without the count, or under a sanitizer, which keeps freed
/// memory back and shadows the rest.
std::optional<std::size_t> memory_taken_by(const std::function<void()>& work);

}  // namespace velmar::test
