#include "mainwindow/status_display_model.h"

#include <QStringList>
#include <array>

namespace {
std::array<QString, 8> numberedBoxes(const QString& stem)
{
    std::array<QString, 8> names;
    for (int i = 0; i < 8; ++i)
        names[i] = stem + QString::number(i + 1);
    return names;
}
}

const QString& StatusBox::signal(int n)
{
    static const auto names = numberedBoxes(QStringLiteral("Text_Signale"));
    return names.at(n - 1);
}

const QString& StatusBox::contactor(int n)
{
    static const auto names = numberedBoxes(QStringLiteral("Text_Schütze"));
    return names.at(n - 1);
}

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

void StatusDisplayModel::setText(const QString& box, const QString& written)
{
    // An emptied message line shows the standing note.
    const QString& text =
        box == StatusBox::Option3 && written.isEmpty() ? standingNote_ : written;
    // Every record writes every box: only a text that differs is marked for the view.
    const auto it = texts_.constFind(box);
    if (it == texts_.cend() ? text.isEmpty() : *it == text)
        return;
    texts_.insert(box, text);
    changedBoxes_.insert(box);
}

void StatusDisplayModel::setTextAndToolTip(const QString& box, const QString& text,
                                           const QString& tip)
{
    setText(box, text);
    tipsNow_.insert(box, tip);
}

void StatusDisplayModel::clearFields()
{
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
        changedBoxes_.insert(it.key());
    texts_.clear();
    tipsNow_.clear();
    setText(StatusBox::Option3, QString());
    changed();
}

void StatusDisplayModel::setStandingNote(StandingNote which, const QString& text)
{
    if (notes_[std::size_t(which)] == text)
        return;
    const bool showing = this->text(StatusBox::Option3) == standingNote_;
    notes_[std::size_t(which)] = text;
    // The line holds every note that stands, in their order.
    QStringList standing;
    for (const QString& note : notes_)
        if (!note.isEmpty())
            standing << note;
    standingNote_ = standing.join(NoteSeparator);
    // A new word is shown at once, over whatever message the line holds; a note taken back
    // leaves another message standing.
    if (showing || !text.isEmpty())
        setText(StatusBox::Option3, QString());
    changed();
}

void StatusDisplayModel::setMessageLine(const QString& text)
{
    setText(StatusBox::Option3, text);
    changed();
}

void StatusDisplayModel::setMessageLineStyle(BgrColour background, BgrColour foreground,
                                             bool bold)
{
    if (messageBackground == background && messageForeground == foreground && messageBold == bold)
        return;
    messageBackground = background;
    messageForeground = foreground;
    messageBold = bold;
    changed();
}

void StatusDisplayModel::setClockText(const QString& text)
{
    // Every tick shows the clock: the view hears of it only when the text moves on.
    setText(StatusBox::Zeit, text);
    if (changedBoxes_.contains(StatusBox::Zeit))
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
