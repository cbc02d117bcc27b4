#pragma once
// Every message box of the program goes through a Reporter: the program shows a QMessageBox,
// tests record the box and answer it from a script.
#include <QString>
#include <stdexcept>

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual MsgResult show(const QString& text, const QString& title,
                           MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) = 0;
};

// Run-time error numbers the program reports (the conventional numbering).
namespace ErrorNumber {
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int FileNotFound = 53;
constexpr int PermissionDenied = 70;
constexpr int PathNotFound = 76;
constexpr int DeviceIo = 57;
constexpr int InvalidPortNumber = 8002;
constexpr int PortOpenFailed = 8012;
}

// A failure carrying an error number and its description, caught by the procedure that
// reports it.
class AppError : public std::runtime_error {
public:
    AppError(int number, QString description);
    int number() const { return number_; }
    const QString& description() const { return description_; }

    static AppError overflow();
    static AppError subscriptOutOfRange();
    static AppError fromErrno(int errnoValue, int number);

private:
    int number_;
    QString description_;
};

// The failure report's text: context phrase, CR LF, error number, CR LF, description.
QString failureText(const QString& contextPhrase, int number, const QString& description);
inline QString failureText(const QString& contextPhrase, const AppError& e)
{
    return failureText(contextPhrase, e.number(), e.description());
}
