#pragma once

#include <cstdint>
#include <string>

// A small deterministic generator (splitmix64), so the same symbol gives the same prices on
// every platform and every run.
class CSimRandom {
public:
    explicit CSimRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        return Mix(m_state);
    }
    // In [0, 1).
    double NextUnit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // In [low, high].
    long long NextInRange(long long low, long long high)
    {
        return low + static_cast<long long>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }

    static std::uint64_t Mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static std::uint64_t Hash(const std::string& text)
    {
        std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
        for (char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        }
        return hash;
    }

private:
    std::uint64_t m_state;
};
