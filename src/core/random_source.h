#pragma once

/// Numbers for the occasional draws the program makes.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    /// A number in [0, 1).
    virtual double next() = 0;
};
