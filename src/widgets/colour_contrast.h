#pragma once

class QColor;

/// The contrast ratio of two colours, 1 to 21, as readability guidelines measure it: text
/// reads well on its ground from 4.5.
double contrastRatio(const QColor& a, const QColor& b);
