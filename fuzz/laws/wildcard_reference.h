#pragma once

#include <QStringView>

/// The folder-listing pattern read the plain way, by recursion over characters: "*.*"
/// matches every name, `*` any run, `?` any one character (a pair of surrogates is one
/// character, a lone surrogate standing for a byte is one too), and letters compare by their
/// case folding. What wildcardMatches must agree with on every name and pattern.
bool referenceWildcardMatches(QStringView name, QStringView pattern);
