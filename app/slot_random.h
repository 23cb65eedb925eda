// The generator behind every draw of the slot engine: a 32-bit linear
// congruential generator whose draws are 0..32767. Its sequence is part of
// the behaviour (which list is reordered, and how).
#pragma once

#include <cstdint>

class SlotRandom {
public:
    // Sets the state to `seed` and discards one draw.
    void Seed(std::uint32_t seed) {
        state_ = seed;
        Draw();
    }
    std::uint32_t Draw() {
        state_ = state_ * 22695477u + 1u;
        return (state_ >> 16) & 32767u;
    }
    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = 0;
};
