#pragma once

#include "core/random_source.h"

#include <QRandomGenerator>

/// Draws from the system's random generator.
class SystemRandom final : public RandomSource
{
public:
    double next() override { return QRandomGenerator::global()->generateDouble(); }
};
