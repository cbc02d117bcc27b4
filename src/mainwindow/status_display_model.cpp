#include "mainwindow/status_display_model.h"

QString StatusBox::signal(int n) { return QStringLiteral("Text_Signale%1").arg(n); }
QString StatusBox::contactor(int n) { return QStringLiteral("Text_Schütze%1").arg(n); }

const QStringList& StatusBox::all()
{
    static const QStringList boxes = [] {
        QStringList l{Seriennummer, Version, Zeit};
        for (int i = 1; i <= 8; ++i)
            l << signal(i);
        for (int i = 1; i <= 8; ++i)
            l << contactor(i);
        l << Strecke << Bremsweg << Korrektur << fDrehfeld << UNenn << INenn << PMotor << vSoll
          << vIst << Drehzahl << fSchlupf << UZK << fTakt << cosphi << Zustand << Störung
          << Option3;
        return l;
    }();
    return boxes;
}

void StatusDisplayModel::setTextAndToolTip(const QString& box, const QString& text,
                                           const QString& tip)
{
    texts_.insert(box, text);
    tipsNow_.insert(box, tip);
}

void StatusDisplayModel::clearFields()
{
    texts_.clear();
    tipsNow_.clear();
    changed();
}

void StatusDisplayModel::setMessageLine(const QString& text)
{
    texts_.insert(StatusBox::Option3, text);
    changed();
}

void StatusDisplayModel::setMessageLineStyle(BgrColour background, BgrColour foreground,
                                             bool bold)
{
    messageBackground = background;
    messageForeground = foreground;
    messageBold = bold;
    changed();
}

void StatusDisplayModel::setClockText(const QString& text)
{
    texts_.insert(StatusBox::Zeit, text);
    changed();
}

void StatusDisplayModel::showProgress(int value)
{
    progressValue = value;
    progressVisible = true;
    messageLineVisible = false;
    changed();
}

void StatusDisplayModel::hideProgress()
{
    progressVisible = false;
    messageLineVisible = true;
    changed();
}
