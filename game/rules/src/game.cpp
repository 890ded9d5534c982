/*
 * Supplies seeded random draws, a game-over notice told once per raised flag, and rounding; both
 * kinds of draw advance the same state, so their order matters.
 */
#include "kk/rules/game.h"

#include <cmath>

namespace kk::rules {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void SeededRandom::seed(std::uint64_t value) {
    for (std::uint64_t& s : s_)
        s = splitmix64(value);
}

std::uint64_t SeededRandom::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::int32_t SeededRandom::Random(std::int32_t n) {
    if (n < 1)
        return 0;
    // Rejection keeps every value equally likely.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    // The largest multiple of range within UINT64_MAX: for n = 10 the remainder is 5, so the top
    // six values are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t v;
    do {
        v = next();
    } while (v >= limit);
    return static_cast<std::int32_t>(v % range);
}

double SeededRandom::Random() {
    // Keeping 53 bits makes the conversion exact, so the result stays below 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

void Game::raiseGameOver() {
    gameOverRaised = true;
}

void Game::tellGameOver() {
    if (!gameOverRaised || gameOverTold)
        return;
    // Set before the call, so a shell calling back in is not told twice.
    gameOverTold = true;
    ports.shell.gameOver();
}

std::int32_t roundHalfEven(double v) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

} // namespace kk::rules
