#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>

namespace velmar::samples {

/// Chance that falls the same way with every compiler, which the standard's distributions do not promise.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    /// Both ends included.
    int between(int low, int high) {
        return low + static_cast<int>(engine_() % static_cast<std::uint64_t>(high - low + 1));
    }
    std::string number(int low, int high) { return std::to_string(between(low, high)); }
    bool percent(int chance) { return between(1, 100) <= chance; }

    template <typename List>
    const auto& among(const List& list) {
        return std::data(list)[between(0, static_cast<int>(std::size(list)) - 1)];
    }
    const char* one_of(std::initializer_list<const char*> texts) { return among(texts); }

private:
    std::mt19937_64 engine_;
};

}  // namespace velmar::samples
