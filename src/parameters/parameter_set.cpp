/*
 * Keeps the held image and the page variables in step. Parameter_einlesen tests a reply, adopts it
 * as the image and decodes it through decodeImage, which runs the table decoders, the derived
 * values, the language and the serial texts, then refreshes every page. Parameter_wiederherstellen
 * decodes the held image again. Parameter_übernehmen validates the model, encodes it into a copy
 * of the image with the language, the serial number and the check byte, adopts that copy and wraps
 * it in the 516-byte write frame.
 */
#include "parameters/parameter_set.h"

#include "common/app_context.h"
#include "common/language.h"
#include "common/link_busy.h"
#include "common/win1252.h"
#include "parameters/derived_values.h"
#include "parameters/field_table.h"

namespace {
constexpr int LanguageByte = 193;
constexpr int SerialFirst = 212;
constexpr int SerialLast = 219;

QString readText(const ParameterImage& img, int first, int last)
{
    QByteArray bytes;
    for (int i = first; i <= last; ++i)
        bytes.append(char(img.at(i)));
    return Win1252::decode(bytes);
}

void writeText(ParameterImage& img, const QString& text, int first, int last)
{
    const QByteArray bytes = Win1252::encode(text);
    for (int i = first; i <= last; ++i) {
        const int k = i - first;
        // Longer texts are cut and shorter ones padded with blanks (32); "AB" in 212..219 gives A,
        // B and six blanks.
        img.set(i, k < bytes.size() ? std::uint8_t(bytes[k]) : 32);
    }
}

QString withoutTrailingBlanks(QString s)
{
    // Only trailing blanks go, so the box shows the serial number without its padding while
    // SerialNumberRead keeps all eight characters.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}
}

std::uint8_t takeWriteFrameMarker(WriteConfirmState& confirm)
{
    // A nonzero WriteSerialNumber yields "*" once and is cleared, so the following frames carry "
    // " again.
    if (confirm.WriteSerialNumber == 0)
        return ' ';
    confirm.WriteSerialNumber = 0;
    return '*';
}

EncoderInputs Drehgeber_Anzeige(std::int64_t encoderTracks, std::int64_t sensorlessKv)
{
    // Tracks 1 or 2 give closed loop only. Otherwise a nonzero Kv or any other track value gives
    // all the sensorless inputs; tracks 0 with Kv 0 gives closed loop and Kv but not the other
    // sensorless inputs.
    if (encoderTracks == 1 || encoderTracks == 2)
        return {.closedLoop = true, .sensorlessKv = false, .sensorlessOthers = false};
    if (sensorlessKv != 0 || encoderTracks != 0)
        return {.closedLoop = false, .sensorlessKv = true, .sensorlessOthers = true};
    return {.closedLoop = true, .sensorlessKv = true, .sensorlessOthers = false};
}

ParameterSet::ParameterSet(AppContext& ctx, const ParameterClients& clients)
    : ctx_(ctx), clients_(clients), changes_(ctx.state, clients)
{
}

std::optional<QString> ParameterSet::statusText() const
{
    return english(ctx_.state) ? QStringLiteral("parameter") : QStringLiteral("Parameter");
}

void ParameterSet::applyLanguage()
{
    // The language follows byte 193 of the image just decoded; packing writes LanguageCode back to
    // that byte.
    ctx_.state.sw.LanguageCode = image_.at(LanguageByte);
    if (english(ctx_.state))
        clients_.language->Konfig_Englisch();
    else
        clients_.language->Konfig_Deutsch();  // any code but 1 shows German; the byte is kept
}

void ParameterSet::applyEncoderInputs()
{
    const EncoderInputs inputs = Drehgeber_Anzeige(model_.value(Var::ParEncoderTracks),
                                                   model_.value(Var::ParSensorlessKv));
    for (ParameterPages* pages : clients_.pages)
        pages->setEncoderInputs(inputs);
}

void ParameterSet::decodeImage(LoadKind kind)
{
    decodeAll(model_, image_, kind);
    recomputeDerived(model_);
    applyLanguage();
    const QString serial = readText(image_, SerialFirst, SerialLast);
    model_.setText(Var::SerialNumberRead, serial);
    model_.setText(Var::SerialNumberBox, withoutTrailingBlanks(serial));
    // Only a read shows the serial number in the status fields and seeds the edit field, and that
    // only while it is empty, so a typed serial survives later reads and restores.
    if (kind == LoadKind::Read) {
        if (model_.text(Var::SerialNumberEdit).isEmpty())
            model_.setText(Var::SerialNumberEdit, serial);
        clients_.status->showStatusSerialNumber(serial);
    }
    refreshPages();
}

void ParameterSet::refreshPages()
{
    for (ParameterPages* pages : clients_.pages)
        pages->refreshFromModel();
    applyEncoderInputs();
}

void ParameterSet::Parameter_einlesen(const QByteArray& reply)
{
    // The image starts after the reply's two header bytes; a reply shorter than 514 bytes is
    // refused even if its zero-padded image sums to 0.
    const ParameterImage candidate = ParameterImage::fromBytes(reply, 2);
    lastLoadAccepted_ = reply.size() >= ParamReplySize && candidate.sumValid();
    if (!lastLoadAccepted_) {
        // The set is refused before it reaches the image: pages, variables and flags stay.
        clients_.status->setParameterField(statusText(), ParameterColour::Failed,
                                           ParameterColour::Text);
        ctx_.state.req.raise(Request::ReadParams);
        return;
    }
    image_ = candidate;
    // accepted_ stays true once set, while lastLoadAccepted_ reflects only this call.
    accepted_ = true;
    clients_.status->setParameterField(statusText(), ParameterColour::Loaded, ParameterColour::Text);
    ctx_.state.sw.ParamsLoaded = true;
    try {
        // A decode error leaves the new image in place and ParamsLoaded set, but it skips
        // changes_.loaded() and the green field.
        decodeImage(LoadKind::Read);
    } catch (const AppError& e) {
        ctx_.reporter.show(failureText(QStringLiteral("Parameter einlesen"), e, english(ctx_.state)),
                           QStringLiteral("Modul Parameter aktualisieren"));
        return;
    }
    changes_.loaded();
    clients_.status->setParameterFieldBack(ParameterColour::Loaded);
}

void ParameterSet::Parameter_wiederherstellen()
{
    try {
        decodeImage(LoadKind::Restore);
    } catch (const AppError& e) {
        ctx_.reporter.show(failureText(QStringLiteral("Parameter wiederherstellen"), e, english(ctx_.state)),
                           QStringLiteral("Modul Parameter aktualisieren"));
        return;
    }
    ChangeTracker::restored(ctx_.state.sw);
}

void ParameterSet::takeStatusPulses(const QByteArray& statusRecord)
{
    // A record shorter than 22 bytes leaves the earlier pulses, since bytes 18..21 must all be
    // present.
    if (statusRecord.size() < 22)
        return;
    std::array<std::uint8_t, 4> p{};
    for (int i = 0; i < 4; ++i)
        p[std::size_t(i)] = std::uint8_t(statusRecord[18 + i]);
    statusPulses_ = p;
}

std::optional<QByteArray> ParameterSet::Parameter_übernehmen()
{
    ProgramState& st = ctx_.state;
    const bool en = english(st);
    if (!accepted_) {
        ctx_.reporter.show(
            en ? QStringLiteral("No parameter set loaded - nothing sent !")
               : QStringLiteral("Kein Parametersatz geladen - nichts gesendet !"),
            en ? QStringLiteral("Data transfer:") : QStringLiteral("Datenübertragung:"));
        return std::nullopt;
    }
    const PackInputs in{.statusPulses = statusPulses_, .languageCode = st.sw.LanguageCode};
    if (auto failure = validateAll(model_, in)) {
        ctx_.reporter.show(failureText(QStringLiteral("Parameter übernehmen"),
                                       failure->error.number(),
                                       failure->error.description(english(ctx_.state)) + QStringLiteral(" (")
                                           + failure->field + QLatin1Char(')')),
                           QStringLiteral("Modul Parameter übernehmen"));
        return std::nullopt;
    }
    // The link is held only after validation passed, so a refused pack leaves it free.
    LinkBusy::hold(st.sw);  // the frame's sending frees the link
    // Encoding works on a copy, so image_ only takes the new bytes once encoding, language, serial
    // number and check byte are all in place.
    ParameterImage work = image_;
    encodeAll(model_, work, in);
    work.set(LanguageByte, st.sw.LanguageCode);
    const QString serial = model_.text(Var::SerialNumberBox);
    // The box text, without trailing blanks, becomes the read serial number; writeText pads it
    // back to eight bytes.
    model_.setText(Var::SerialNumberRead, serial);
    writeText(work, serial, SerialFirst, SerialLast);
    work.setCheckByte();
    image_ = work;

    QByteArray frame(WriteFrameSize, '\0');
    st.confirm.SentSequenceNumber = st.confirm.NextSequenceNumber;
    // Only a status record that arrives after this frame may confirm it.
    st.confirm.StatusSinceWrite = false;
    // Clearing the buffered status bytes drops anything received before this frame.
    st.buf.StatusRecordBuffer.clear();
    // Frame layout: "Ap", the sequence number, the marker, then the 512 image bytes at 4..515, 516
    // bytes in all.
    frame[0] = 'A';
    frame[1] = 'p';
    frame[2] = char(st.confirm.NextSequenceNumber);
    frame[3] = char(takeWriteFrameMarker(st.confirm));
    frame.replace(4, ParameterImage::Size, image_.toByteArray());
    return frame;
}
