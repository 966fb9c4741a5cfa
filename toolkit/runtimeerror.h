#pragma once

#include <QString>

#include <stdexcept>

namespace toolkit {

/// Exit status of a program ended by a run-time error.
inline constexpr int kRuntimeErrorStatus = 1;

/// The toolkit's run-time error: a failed toolkit call, described for the player.
class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(const QString &message);

    /// The description, as the report shows it.
    QString message() const;
};

/// Raises the run-time error with the given description.
[[noreturn]] void raiseRuntimeError(const QString &message);

/// Reports an error on stderr, and in a message box where a display is, then ends the program.
[[noreturn]] void reportAndExit(const QString &message);

/// Runs an operation; a run-time error or any other exception it throws is reported and ends the
/// program, so that no exception ever reaches the event loop.
template <typename Operation> void guarded(Operation &&operation) noexcept
{
    try {
        operation();
    } catch (const RuntimeError &error) {
        reportAndExit(error.message());
    } catch (const std::exception &error) {
        reportAndExit(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportAndExit(QStringLiteral("fallo desconocido"));
    }
}

} // namespace toolkit
