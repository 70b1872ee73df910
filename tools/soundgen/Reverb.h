#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace capy::soundgen {

/// A small stereo room: parallel damped combs into series all-passes. Gives the tail only.
class Reverb {
public:
    /// `room` 0…1 lengthens the tail, `damping` 0…1 darkens it.
    Reverb(double room, double damping);
    /// One stereo frame of input; returns the reverberant tail for that frame.
    std::pair<float, float> Process(float left, float right);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.0f;
        float Process(float x, float feedback, float damp);
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
        float Process(float x);
    };

    std::array<Comb, 8> combL_, combR_;
    std::array<Allpass, 4> allpassL_, allpassR_;
    float feedback_;
    float damp_;
};

} // namespace capy::soundgen
