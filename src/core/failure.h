#pragma once

#include <QString>

#include <stdexcept>

/// A failure the program raises itself; its description is what the error report shows.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString& description)
        : std::runtime_error(description.toStdString())
    {}
};

/// A dialog that could not be shown, with the platform's error number.
class DialogFailure : public Failure
{
public:
    /// The open-file dialog's result did not fit in its buffer.
    static constexpr int kBufferTooSmall = 20476;

    DialogFailure(int code, const QString& description)
        : Failure(description)
        , m_code(code)
    {}
    int code() const { return m_code; }

private:
    int m_code;
};

/// The text that describes a failure caught as an exception.
QString describeFailure(const std::exception& failure);
